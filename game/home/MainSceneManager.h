#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/HomeScreen.h"
#include "game/home/LoginAwardPanel.h"
#include "game/home/LogoutIncomePanel.h"
#include "game/home/RewardPopup.h"

namespace engine {
class Image;
class Label;
class Node;
class Sprite;
}  // namespace engine

// The home screen, the hub between pictures: four panels (catalogue, gallery, maker,
// settings) behind a tab bar, the coin labels, the reward pop-up, the offline-income panel,
// the tutorial invitation and the entries to the sign-in and the help pages.
class MainSceneManager : public engine::Component, public HomeScreen {
public:
    static constexpr int kTabs = 4;
    static constexpr int kMakerTab = 2;
    static constexpr int kCreationId = -1;  // the hand-over id of a player's own picture
    static constexpr float kTabSeconds = 0.2f;
    // The coin counter switches to ten-thousands from here on.
    static constexpr std::int64_t kCoinTextShortFrom = 10000;

    static MainSceneManager* instance;
    static MainSceneManager* GetInstance() { return instance; }
    // Both true when the process starts.
    static inline bool isEnter = true;
    static inline bool isOpenLoginAward = true;

    // The coin counter's text: the plain amount below 10000, ten-thousands from there.
    static std::string CoinCounterText(std::int64_t coin);

    ~MainSceneManager() override;
    void Awake() override;
    void OnDestroy() override;

    // --- coins and tabs
    void RefreshCoin();
    void RefreshBottom(int selected);

    // --- reward pop-up
    void OpenReward();
    void CloseReward();
    void OnGetCoin(std::int64_t count) override;
    void OnGetTexture(std::shared_ptr<engine::Sprite> texture) override;
    // False when the picture is missing from the packed resources.
    bool UnlockTexture(const std::string& t_path, const std::string& t_name) override;

    // --- the catalogue's unlock dialog
    void OpenUnlockPanel(int route, int level) override;
    int UnlockRoute() const override { return unlock_texture_type; }
    int UnlockLevel() const override { return unlock_texture_level; }
    std::shared_ptr<engine::Sprite> CoinIcon() const { return login.CoinIcon(); }

    // --- offline income
    void OnGetLogoutIncome();
    void OnGetLogoutIncomeM();

    // --- sign-in
    void InitLoginAward() { login.InitLoginAward(); }
    void OpenLoginAward();
    void OnLoginAwardOpen() { login.OnLoginAwardOpen(); }
    void OnLoginAwardClose() { login.OnLoginAwardClose(); }
    void OnGetLoginAward() { login.OnGetLoginAward(reward); }

    // --- tutorial and help
    void OpenTeachScene();
    void OnInsButtonClick();

    // --- leaving the game: the back key with nothing open; the services may ask instead
    void OnBackKey();
    void AskToQuit();

    // The home screen's parts with operations of their own.
    RewardPopup reward;
    LogoutIncomePanel logout;
    LoginAwardPanel login;

private:
    std::vector<engine::Node*> Panels() const { return {main_ui, gallery_ui, produce_ui, option_ui}; }
    void FindParts();
    void PrepareTopBar();
    void PrepareTabBar();
    // Shows the tab's panel at once; the panel when it was not shown yet, else null.
    engine::Node* SelectTab(int selected);
    void Arrive();
    void GreetOrCloseBanner();
    void ShowAdButtons();
    void OpenLoginAwardIfDue();
    void PayLogoutIncome(std::int64_t amount);

    engine::Node* main_ui = nullptr;
    engine::Node* gallery_ui = nullptr;
    engine::Node* produce_ui = nullptr;
    engine::Node* option_ui = nullptr;
    std::vector<engine::Image*> bottom_list;
    int current_selected = 0;
    bool texture_gray = true;  // how a tab that is not selected looks: its image in grey
    engine::Label* coin_text = nullptr;
    engine::Label* income_text = nullptr;
    engine::Label* top_coin_text = nullptr;
    engine::Label* unlock_coin_text = nullptr;
    engine::Node* unlock_panel = nullptr;
    int unlock_texture_type = 0;
    int unlock_texture_level = 0;
    engine::Node* ins_panel = nullptr;
    int progress_subscription_ = 0;
};

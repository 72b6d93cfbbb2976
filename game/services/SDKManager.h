#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "game/services/MessageReceiver.h"
#include "game/services/ServiceMode.h"

class AndroidActivity;

// The one way the game asks for ads, reports analytics events and reads its remote switches.
// Lives on a persistent root node named "SDKManager" (the activity sends its results there).
class SDKManager : public engine::Component, public MessageReceiver {
public:
    using AD_CALLBACK = std::function<void()>;

    static constexpr int BANNER_HEIGHT = 220;

    // The back-end: the --services flag, read at each call (desktop when it is not given).
    static void SetMode(ServiceMode mode);
    // Makes the persistent facade node; the facade initialises its back-end at once.
    static SDKManager& CreatePersistent();
    static SDKManager* GetInstance() { return instance; }
    // Set while a screen with its own way back (the tutorial) is open: that screen answers
    // the back key, and the facade passes it to no dialog or screen.
    static inline bool back_key_taken = false;
    // The one place the game ends at the player's wish (a confirmed leave question): the
    // desktop's frame loop stops; the browser build decides here what its page does instead.
    static void ExitGame();

    ServiceMode Mode() const;

    void InitSDK();
    void ShowVideo(const std::string& id, AD_CALLBACK on_successed, AD_CALLBACK on_failed);
    void ShowBanner();
    void CloseBanner();
    void ShowPage();
    bool GetSwitch();
    bool GetShareSwitch();
    int GetBannerOffset() const { return BannerOffset; }
    int GetPageProbability() const { return 30; }
    // The interstitial draw: a uniform 1..100, and an interstitial when below the probability.
    void DrawPage();
    void DrawPage(int draw);
    void SetEvent(const std::string& eventId);
    // The player asked to leave (the back key on the home screen with nothing open). The
    // activity is told "quit" and decides itself; the native SDK shows its exit dialog when
    // it has one; otherwise `askPlayer` puts the game's own question.
    void LeaveGame(const std::function<void()>& askPlayer);

    void OnShowVideoSuccessed();
    void OnShowVideoFailed();
    bool ReceiveMessage(const std::string& method) override;

    void Awake() override { InitSDK(); }
    void Update() override;
    void OnDestroy() override;

    int BannerOffset = 0;

private:
    void InitNative();
    void ShowNativeVideo(AD_CALLBACK on_successed);
    bool Answer(const char* method, bool fallback);
    AndroidActivity& Activity() const;  // throws when there is none

    static SDKManager* instance;
    static std::optional<ServiceMode> s_mode;

    AndroidActivity* currActivity = nullptr;
    AD_CALLBACK ON_VIDEO_SUCCESSED;
    AD_CALLBACK ON_VIDEO_FAILED;
};

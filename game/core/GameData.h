#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/config/Config_Income.h"
#include "game/core/GalleryIncome.h"
#include "game/core/ScreenHandOver.h"

// The player's progress, held for the whole process and written to the preference store
// key by key at every change (nothing waits for the game to exit: a killed process keeps
// everything up to its last change). It also carries the fields through which one screen
// hands its selection to the next, which are never stored.
class GameData {
    // What a fresh process holds; grouped so that a test can bring all of it back at once.
    struct Fields {
        // What the store keeps; a change that cannot be stored whole puts this back.
        struct Progress {
            int64_t coin = 100;
            int64_t gun_count = 5;
            int64_t auto_count = 20;
            std::vector<int> finished_list;
            int login_date = 0;
            int login_index = 0;
            int gallery_level = 0;
            int gallery_unlock_count = 0;
            std::vector<int> gallery_show;
            int64_t lougout_time = 0;
            int64_t logout_time_length = 0;
            bool isVibrate = true;
            bool isBgm = true;
            bool isAudio = true;
        } progress;

        GalleryIncome income;
        int today = 0;
        bool isInit = false;

        ScreenHandOver handover;
    };
    static Fields fields_;
    friend class ProgressBatch;

public:
    static constexpr int kGalleryLevels = 10;
    static constexpr int kFramesPerLevel = 9;
    static constexpr int kSlotCount = kGalleryLevels * kFramesPerLevel;
    static constexpr int kOpenFramesPerLevel = 3;
    static constexpr int kSignInClosed = 99999999;  // login_date once all seven days are collected

    // Persisted; change them only through the operations below.
    static inline int64_t& coin = fields_.progress.coin;
    static inline int64_t& gun_count = fields_.progress.gun_count;
    static inline int64_t& auto_count = fields_.progress.auto_count;
    static inline std::vector<int>& finished_list = fields_.progress.finished_list;  // picture ids, in finishing order
    static inline int& login_date = fields_.progress.login_date;                     // yyyyMMdd of the last sign-in
    static inline int& login_index = fields_.progress.login_index;                   // next sign-in day, 1..8
    static inline int& gallery_level = fields_.progress.gallery_level;
    static inline int& gallery_unlock_count = fields_.progress.gallery_unlock_count;  // 1 + frames bought so far
    // 9 slots per level: -1 locked, 0 open and empty, otherwise the id of the hung picture.
    static inline std::vector<int>& gallery_show = fields_.progress.gallery_show;
    // The latest Unix second the game was seen running: offline time counts only from it, so
    // a clock set back and forward again never pays the same time twice.
    static inline int64_t& lougout_time = fields_.progress.lougout_time;
    static inline int64_t& logout_time_length = fields_.progress.logout_time_length;  // offline seconds not yet paid
    static inline bool& isVibrate = fields_.progress.isVibrate;
    static inline bool& isBgm = fields_.progress.isBgm;
    static inline bool& isAudio = fields_.progress.isAudio;

    // Derived, never stored (GalleryIncome): worked out by GetIncome, paid by AddOnlineIncome.
    static int gallery_login_income() { return fields_.income.LoginIncome(); }
    static int gallery_logout_income() { return fields_.income.LogoutIncome(); }
    static int64_t online_income_coin() { return fields_.income.OnlinePaid(); }  // paid by the tick this run
    static const Config_IncomeManager* income_data_manager() { return fields_.income.Table(); }
    static inline int& today = fields_.today;  // yyyyMMdd, taken at load
    static inline bool& isInit = fields_.isInit;

    // Screen hand-over, never stored (ScreenHandOver).
    static inline std::string& texture_path = fields_.handover.texture_path;
    static inline std::optional<std::string>& texture_name = fields_.handover.texture_name;
    static inline int& texture_id = fields_.handover.texture_id;
    static inline std::optional<std::string>& unlock_name = fields_.handover.unlock_name;
    static inline std::optional<std::string>& unlock_path = fields_.handover.unlock_path;
    static inline engine::Node*& unlock = fields_.handover.unlock;
    static inline bool& is_has_a = fields_.handover.is_has_a;

    // Loads the whole progress once per process and starts the device bridge with it; the
    // content tables must be loaded first.
    static void IintGame();
    static void GetOption();

    static void SetVibrate();
    static void SetBgm();
    static void SetAudio();
    static void AddGun(int64_t count);
    static void AddAuto(int64_t count);
    static void UseGun();
    static void UseAuto();
    // No lower bound: callers compare the price with coin before spending. The total stops at
    // the ends of 64 bits.
    static void SetCoin(int64_t count);
    static void SetFinishList(int id);
    // The device vibration request; the unit is the device tools class's (milliseconds on desktop).
    static void OnVibrate(int seconds);
    static void ChangeGalleryShow(int index, int id);
    static void GetIncome();
    static void AddOnlineIncome(int64_t coins) { fields_.income.AddOnlinePaid(coins); }
    static void UnlockCount();
    static void GalleryLevelUp();
    static void SetLoginIndex();
    static void RefreshLogoutTime();
    static void GetLogoutAward();

    // Forgets the player's whole progress and loads it again as a first start would; what the
    // run itself decided (the ads switch) stays.
    static void StartOver();

    // Tests stand in for a new process with this; the game never goes back to these values.
    static void ResetForTesting();

private:
    static void EraseOlderData();
    static void LoadTools();
    static void LoadSignIn();
    static void LoadFinishedList();
    static void LoadCoins();
    static void LoadGallery();
    static std::vector<int> ReadGalleryShow();
    static std::vector<int> ParseStoredSlots(const std::string& text);
    static int DefaultSlot(int index);
    static void LoadOfflineTime();

    static void LoadSwitch(bool& on, const std::string& key);
    static void FlipSwitch(bool& on, const std::string& key);
    static void StoreGalleryShow();
    static int64_t NowInSeconds();
};

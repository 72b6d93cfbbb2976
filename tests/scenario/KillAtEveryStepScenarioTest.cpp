#include <gtest/gtest.h>

#include <signal.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "scenario/GameProcess.h"
#include "support/AllOrNothing.h"
#include "support/ScopedDataDir.h"

namespace {

namespace fs = std::filesystem;

constexpr long kClock = 1700000000;
constexpr int kSignInClosed = 99999999;
// Food/food_001, picture 21, earns online and offline.
const std::string kOneHungPicture = [] {
    std::string slots = "21,0,0";
    for (int i = 3; i < 90; ++i) slots += ",-1";
    return slots;
}();

// One change of the progress that touches several keys, as the player makes it through the
// real executable: `lead` brings the game to the moment before it, `act` makes it. `batch`
// names its commit, whose steps the game can be killed at (PIXELCOLOR_KILL_AT).
struct Operation {
    const char* batch;
    std::function<void()> seed;  // writes the store the game starts on
    std::string lead, act;
    std::vector<std::string> args;
};

// Kills the game at every step of every multi-key change: after each write inside its
// commit, right after the commit, and (for the reset) after the first file is deleted. After
// every kill the store must hold the whole change or none of it, and the store must open.
class KillAtEveryStepScenarioTest : public ::testing::Test {
protected:
    test::ScopedDataDir dir;
    const fs::path seedData = dir.path() / "seed";
    const fs::path data = dir.path() / "data";

    static void Store(const fs::path& folder, const std::function<void()>& writes) {
        engine::Prefs::Open(folder / "prefs.db");
        writes();
        engine::Prefs::Close();
    }
    static std::string StoreOf(const fs::path& folder) {
        engine::Prefs::Open(folder / "prefs.db");
        std::string text = test::StoreText();
        engine::Prefs::Close();
        return text;
    }
    static void Player(long coins, int loginDate = kSignInClosed) {
        engine::Prefs::SetInt("20200309A", 0);
        engine::Prefs::SetInt("teach", 1);
        engine::Prefs::SetInt("login_date", loginDate);
        engine::Prefs::SetString("coin", std::to_string(coins));
    }

    // A run on a fresh copy of the seed folder; `killAt` names the step to die at, or none.
    test::GameRun Run(const Operation& op, const std::string& lines, const std::string& killAt = "") {
        fs::remove_all(data);
        fs::copy(seedData, data, fs::copy_options::recursive);
        const fs::path script = dir.path() / "script.txt";
        std::ofstream(script) << lines;
        std::vector<std::string> args{"--headless", "--data-dir",           data.string(), "--seed",       "1",
                                      "--clock",    std::to_string(kClock), "--script",    script.string()};
        args.insert(args.end(), op.args.begin(), op.args.end());
        if (!killAt.empty()) ::setenv("PIXELCOLOR_KILL_AT", killAt.c_str(), 1);
        test::GameRun run = test::RunGame(args, dir.path());
        ::unsetenv("PIXELCOLOR_KILL_AT");
        return run;
    }

    struct Trials {
        int kills = 0;
        int whole = 0;  // kills after which the store held the whole change
        int none = 0;   // ... none of it
        int partial = 0;
    };

    Trials KillAtEveryStep(const Operation& op, const std::function<void(const std::string&)>& checkFolder = {}) {
        SCOPED_TRACE(op.batch);
        fs::remove_all(seedData);
        fs::create_directories(seedData);
        Store(seedData, op.seed);
        const auto lead = Run(op, op.lead);
        EXPECT_EQ(lead.exitCode, 0) << lead.err;
        const std::string before = StoreOf(data);
        const auto whole = Run(op, op.lead + op.act);
        EXPECT_EQ(whole.exitCode, 0) << whole.err;
        const std::string after = StoreOf(data);
        EXPECT_NE(before, after) << "the change stores nothing";

        Trials trials;
        std::vector<std::string> steps{"commit"};
        if (std::string(op.batch) == "reset") steps.push_back("deleted");
        for (int write = 1;; ++write) {
            const std::string step = std::string(op.batch) + "/" + std::to_string(write);
            const auto run = Run(op, op.lead + op.act, step);
            if (run.exitCode == 0) break;  // the change has fewer writes
            // Anything but the kill (a script line refused) would come back the same every time.
            if (!KilledAt(step, run)) break;
            Check(step, run, before, after, trials, checkFolder);
        }
        for (const std::string& last : steps) {
            const std::string step = std::string(op.batch) + "/" + last;
            const auto run = Run(op, op.lead + op.act, step);
            if (!KilledAt(step, run)) continue;
            Check(step, run, before, after, trials, checkFolder);
            EXPECT_EQ(StoreOf(data), after) << "killed once committed, the change is kept";
        }
        EXPECT_EQ(trials.partial, 0);
        std::cout << "[ kills    ] " << op.batch << ": " << trials.kills << " kills, store whole after " << trials.whole
                  << ", untouched after " << trials.none << ", partial after " << trials.partial << std::endl;
        return trials;
    }

    // Only the game's own kill point shows what a kill at `step` leaves: an end by SIGKILL
    // from elsewhere (the system short of memory, a timeout) lands at some other moment.
    static bool KilledAt(const std::string& step, const test::GameRun& run) {
        if (run.exitCode == 128 + SIGKILL && run.err.find("kill point: " + step + "\n") != std::string::npos)
            return true;
        ADD_FAILURE() << step << " ended with " << run.exitCode << ", not by its kill point: " << run.err;
        return false;
    }

    void Check(const std::string& step, const test::GameRun& killed, const std::string& before,
               const std::string& after, Trials& trials, const std::function<void(const std::string&)>& checkFolder) {
        ++trials.kills;
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
                << step << ": the store opens undamaged";
        const std::string kept = StoreOf(data);
        if (kept == after) ++trials.whole;
        else if (kept == before) ++trials.none;
        else {
            ++trials.partial;
            ADD_FAILURE() << "killed at " << step << " the store holds part of the change:\n"
                          << kept << "\nbefore:\n"
                          << before << "\nafter:\n"
                          << after << "\nthe killed run said:\n"
                          << killed.err;
        }
        if (checkFolder) checkFolder(step);
    }
};

TEST_F(KillAtEveryStepScenarioTest, GalleryPurchasesAreKeptWholeOrNotAtAll) {
    const auto seed = [] { Player(1000000); };
    KillAtEveryStep({"frame purchase",
                     seed,
                     "wait 2.5\ntapnode btn_hc\nwait 0.5\ntapnode wall_one/frame_4\nwait 0.5\n",
                     "tapnode lock_panel/Image/btn_unlock\nwait 0.6\n",
                     {}});
    KillAtEveryStep({"gallery level purchase",
                     seed,
                     "wait 2.5\ntapnode btn_hc\nwait 0.5\ntapnode GalleryPanel/right\nwait 1\ntapnode "
                     "unlock_two/Button\nwait 0.5\n",
                     "tapnode lock_panel/Image/btn_unlock\nwait 0.6\n",
                     {}});
}

TEST_F(KillAtEveryStepScenarioTest, ToolAndPicturePurchasesAreKeptWholeOrNotAtAll) {
    const auto seed = [] { Player(1000000); };
    KillAtEveryStep({"tool purchase",
                     seed,
                     "wait 0.5\ntapnode btn_gun/btn_add\nwait 0.5\n",
                     "tapnode BuyItemPanel/bg/btn_buy\nwait 0.5\n",
                     {"--open", "Food/food_001"}});
    // animal_011 is coin-locked, the eleventh of the first row: the row slides it into sight.
    std::string slide = "wait 2.5\n";
    for (int step : {800, 800, 800, 800, 460}) {
        slide += "down 1000 1500\nmove 985 1500\nmove " + std::to_string(985 - step) + " 1500\nwait 1\nup\n";
    }
    KillAtEveryStep({"picture purchase",
                     seed,
                     slide + "tapnode animal_011/thumbnail\nwait 0.5\n",
                     "tapnode UnlockPanel/Image/btn_buy\nwait 0.5\n",
                     {}});
}

TEST_F(KillAtEveryStepScenarioTest, IncomeAndItsClaimAreKeptWholeOrNotAtAll) {
    const auto hung = [](long lastRun) {
        return [lastRun] {
            Player(100);
            engine::Prefs::SetString("gallery_show", kOneHungPicture);
            engine::Prefs::SetInt("lougout_time", lastRun);
        };
    };
    KillAtEveryStep(
        {"offline claim", hung(kClock - 3600), "wait 2.5\n", "tapnode LogoutIncome/btn_get\nwait 0.5\n", {}});
    KillAtEveryStep({"income tick", hung(kClock - 30), "wait 2.5\n", "wait 4\n", {}});
}

TEST_F(KillAtEveryStepScenarioTest, EverySignInDayIsKeptWholeOrNotAtAll) {
    for (int day : {1, 3, 7}) {
        SCOPED_TRACE("day " + std::to_string(day));
        KillAtEveryStep({"sign-in",
                         [day] {
                             Player(100, day > 1 ? 20231101 : 0);
                             engine::Prefs::SetInt("login_index", day);
                         },
                         "wait 2.5\n",
                         "tapnode LoginAward/bg/btn_get_award\nwait 0.5\n",
                         {}});
    }
}

// After a kill anywhere in the reset no picture the store still names has lost its file,
// and a picture someone else put in the data folder is never touched.
TEST_F(KillAtEveryStepScenarioTest, TheResetForgetsEverythingBeforeItDeletesAnyFile) {
    const std::string creation = (data / "Photo_2026-12-23-10-00-00-000.png").string();
    const auto seed = [&] {
        Player(5000);
        engine::Prefs::SetString("gallery_show", kOneHungPicture);
        engine::Prefs::SetString("produce", creation + ";");
        engine::Prefs::SetString(creation, "0,0:");
        std::ofstream(seedData / "Photo_2026-12-23-10-00-00-000.png") << "png";
        std::ofstream(seedData / "share.jpg") << "jpg";
        std::ofstream(seedData / "holiday.png") << "someone else's";
    };
    KillAtEveryStep({"reset",
                     seed,
                     "wait 2.5\ntapnode bottom/btn_sz\nwait 0.3\ntapnode OptionPanel/btn_reset\nwait 0.3\n",
                     "tapnode ConfirmDialog/box/btn_confirm\nwait 0.5\n",
                     {}},
                    [&](const std::string& step) {
                        engine::Prefs::Open(data / "prefs.db");
                        const bool named = engine::Prefs::HasKey(creation);
                        engine::Prefs::Close();
                        if (named) {
                            EXPECT_TRUE(fs::exists(creation)) << step << ": progress names a deleted picture";
                        }
                        EXPECT_TRUE(fs::exists(data / "holiday.png")) << step;
                    });
}

}  // namespace

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"
#include "scenario/GameProcess.h"
#include "support/ScopedDataDir.h"

namespace {

namespace fs = std::filesystem;

class DataFolderScenarioTest : public ::testing::Test {
protected:
    test::ScopedDataDir dir;
    const fs::path data = dir.path() / "data";

    test::GameRun Start(const std::string& script, const fs::path& workDir) {
        fs::create_directories(workDir);
        const auto file = workDir / "script.txt";
        std::ofstream(file) << script;
        return test::RunGame(
            {"--headless", "--data-dir", data.string(), "--clock", "1700000000", "--script", file.string()}, workDir);
    }
    test::GameRun PrintPrefs() { return test::RunGame({"--print-prefs", "--data-dir", data.string()}, dir.path()); }

    // Every file of the data folder with its bytes.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(data, ec))
            files[e.path().filename().string()] = test::ReadFile(e.path());
        return files;
    }
};

TEST_F(DataFolderScenarioTest, PrintPrefsInspectsWithoutChangingAnything) {
    struct Case {
        const char* name;
        bool played;   // a game ran on the folder first
        bool damaged;  // then its store was overwritten with noise
        int exitCode;
        const char* output;  // on stdout, or the reason on stderr
    };
    for (const Case& c : {Case{"missing folder", false, false, 2, "no preference store at"},
                          Case{"damaged store", true, true, 2, "cannot read the preference store"},
                          Case{"healthy store", true, false, 0, "{\"20200309A\": 0, \"logout_time_length\": 0}\n"}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        if (c.played) {
            ASSERT_EQ(Start("wait 0.1\n", dir.path() / "first").exitCode, 0);
        }
        if (c.damaged) {
            std::ofstream junk(data / "prefs.db", std::ios::binary | std::ios::trunc);
            std::mt19937 bytes(5);
            for (int i = 0; i < 4096; ++i) junk.put(static_cast<char>(bytes()));
        }
        const auto before = Snapshot();
        const auto run = PrintPrefs();
        EXPECT_EQ(run.exitCode, c.exitCode);
        if (c.exitCode == 0) EXPECT_EQ(run.out, c.output);
        else EXPECT_NE(run.err.find(c.output), std::string::npos) << run.err;
        EXPECT_EQ(fs::exists(data), c.played) << "the folder is not made";
        EXPECT_EQ(Snapshot(), before) << "no file appears, moves or changes";
    }
}

TEST_F(DataFolderScenarioTest, ASecondCopyOnTheSameFolderDoesNotStart) {
    // The first copy reads its script from a pipe: it holds the folder until the test closes it.
    fs::create_directories(dir.path() / "first");
    const auto pipe = dir.path() / "first" / "script";
    test::MakePipe(pipe);
    test::RunningGame first({"--headless", "--data-dir", data.string(), "--script", pipe.string()},
                            dir.path() / "first");
    std::ofstream feed(pipe);  // open once the first copy is reading its script, after it took the folder
    feed << "wait 0.1\n" << std::flush;

    const auto second = Start("wait 0.1\n", dir.path() / "second");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("another copy of the game is already using the data folder " + data.string()),
              std::string::npos)
        << second.err;

    feed.close();
    EXPECT_EQ(first.Wait().exitCode, 0);
    EXPECT_EQ(Start("wait 0.1\n", dir.path() / "third").exitCode, 0)
        << "once the first copy has ended the folder is free";
}

// A hand-edited or damaged store may hold any bytes in a key or a text: the output is still
// one valid JSON object, with the bytes that are not UTF-8 replaced and NUL kept.
TEST_F(DataFolderScenarioTest, PrintPrefsWritesValidJsonWhateverTheStoredBytes) {
    engine::Prefs::Open(data / "prefs.db");
    engine::Prefs::SetString("key\xff", std::string("\0\xc3\xa9\xe5\x83\x01\"\n", 8));
    engine::Prefs::SetInt("n", -7);
    engine::Prefs::Close();
    const auto run = PrintPrefs();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "{\"key\\ufffd\": \"\\u0000\xc3\xa9\\ufffd\\ufffd\\u0001\\\"\\n\", \"n\": -7}\n");
}

}  // namespace

namespace {

// A store edited by hand, every key at once: the game plays on through the home screen, its
// pop-ups, the gallery and an income tick (the sanitizer build stops at any undefined
// behaviour, so a clean exit is the proof).
TEST(HostileStoreScenarioTest, EveryKeyHugeNegativeOrOfTheWrongKindPlaysOn) {
    const std::vector<std::string> ints{"gun",           "auto",
                                        "login_date",    "login_index",
                                        "gallery_level", "gallery_unlock_count",
                                        "lougout_time",  "logout_time_length",
                                        "isVibrate",     "isBgm",
                                        "isAudio",       "teach"};
    const std::vector<std::string> texts{"coin", "finished_list", "gallery_show", "produce"};
    const struct {
        const char* why;
        const char* asInt;
        const char* asText;
    } variants[] = {
        // A hung picture (21) earns, so the income tick adds to the most coins there are.
        {"huge", "9223372036854775807", "'21,9223372036854775807'"},
        {"negative", "-9223372036854775808", "'21,-9223372036854775808,-1,-2'"},
        {"beyond 32 bits", "4294967295", "'21,4294967295,2147483648'"},
        {"of the other kind", "'x'", "12"},
        {"neither kind", "x'00ff'", "1.5"},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.why);
        test::ScopedDataDir dir;
        engine::Prefs::Open(dir.path() / "data" / "prefs.db");
        engine::Prefs::SetInt("20200309A", 0);
        engine::SqliteError error;
        for (const auto& key : ints) {
            const std::string sql = "INSERT INTO prefs VALUES('" + key + "', " + v.asInt + ")";
            ASSERT_TRUE(engine::Prefs::InUse()->database().Exec(sql.c_str(), error)) << error.Text();
        }
        for (const auto& key : texts) {
            const std::string sql = "INSERT INTO prefs VALUES('" + key + "', " + v.asText + ")";
            ASSERT_TRUE(engine::Prefs::InUse()->database().Exec(sql.c_str(), error)) << error.Text();
        }
        if (std::string(v.asInt).front() != '\'') engine::Prefs::SetString("coin", v.asInt);
        engine::Prefs::Close();
        const auto script = dir.path() / "script.txt";
        std::ofstream(script) << "wait 2.5\ntapnode bottom/btn_hc\nwait 7\ntapnode bottom/btn_sz\nwait 0.5\n";
        const auto run = test::RunGame({"--headless", "--data-dir", (dir.path() / "data").string(), "--clock",
                                        "1700000000", "--script", script.string()},
                                       dir.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
    }
}

}  // namespace

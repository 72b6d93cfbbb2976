// The creations list read back as outside input: what a damaged store, a hand edit or an old
// fault can leave under "produce", and what the maker makes of it.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "MakerFixture.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/maker/CreationList.h"
#include "game/maker/CreationListReader.h"

namespace maker_test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Paths = std::vector<std::string>;

std::string Stored() { return engine::Prefs::GetString(CreationList::kKey, "<none>"); }

// Runs one statement on the store's file beside the game's own connection, as a tool would.
void Sql(const fs::path& file, const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// What a store entry holds, as SQLite sees it: its kind and its value written out.
std::string Raw(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT typeof(value) || ':' || quote(value) FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string raw = "<none>";
    if (sqlite3_step(stmt) == SQLITE_ROW) raw = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return raw;
}

class HostileListTest : public MakerTest {
protected:
    std::string Creation(const std::string& name) { return WriteCreation(name, engine::RgbImage(64, 64)); }
    std::string Folder() const { return engine::Paths::Data().string(); }
    void CloseMaker() const { engine::SceneManager::Get().Clear(); }
};

// Each list names the two creations a and b among entries that must never show or be
// deleted; deleting every entry that is not shown must leave both files.
TEST_F(HostileListTest, OnlyEntriesNamingACreationOfTheDataFolderAreShownAndNothingElseIsDeleted) {
    const std::string a = Creation("Photo_a"), b = Creation("Photo_b");
    const std::string folder = Folder();
    const struct {
        const char* what;
        std::string text;
        Paths shown;
    } cases[] = {
        {"a NUL after a creation's name", a + ";" + a + "\0.png;"s + b + ";", {a, b}},
        {"a NUL standing for another creation", b + ";" + a + "\0/../Photo_b.png;"s, {b}},
        {"a NUL alone", "\0;"s + a + ";", {a}},
        {"a backslash", folder + "/x\\..\\Photo_a.png;" + b + ";", {b}},
        {"a folder of the data folder", folder + "/Photo_a.png/;" + a + ";", {a}},
        {"repeated entries", a + ";" + b + ";" + a + ";" + a + ";", {a, b}},
        {"bytes that are not UTF-8", folder + "/Photo_\xff\xfe\x01.png;" + a + ";", {a}},
        {"the data folder itself", folder + ";" + folder + "/;" + a + ";", {a}},
        {"a relative climb", "../" + fs::path(a).filename().string() + ";" + b + ";", {b}},
    };
    for (const auto& c : cases) {
        engine::Prefs::SetString(CreationList::kKey, c.text);
        engine::LogCapture log;
        ProduceScroller& maker = OpenMaker();
        const Paths listed = Listed();
        const Paths shown(listed.begin() + 1, listed.end());
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_LE(log.Count("creations list:"), 1) << c.what << ": one line for a bad list";
        for (const std::string_view entry : CreationList::Split(c.text).paths)
            if (std::find(shown.begin(), shown.end(), entry) == shown.end()) maker.DeletePhoto(std::string(entry));
        EXPECT_TRUE(fs::exists(a) && fs::exists(b)) << c.what;
        CloseMaker();
    }
}

// A tool or an old build may have stored the list as a blob or a number: the entry is kept
// as it was, the creations are found by their files, and the next save writes over nothing.
TEST_F(HostileListTest, AListOfAnotherKindIsMovedAsideAndItsCreationsAreFoundByTheirFiles) {
    const std::string first = Creation("Photo_2023-01-02-03-04-05-006");
    const std::string second = Creation("Photo_2023-01-02-03-04-05-006 2");
    const struct {
        const char* what;
        std::string value;  // as SQL
        std::string raw;    // what is kept, as SQLite writes it out
    } cases[] = {
        {"a blob", "CAST('" + first + ";' AS BLOB)", ""},
        {"a blob with a NUL", "x'41004200'", "blob:X'41004200'"},
        {"an integer", "42", "integer:42"},
        {"a real", "2.5", "real:2.5"},
    };
    int moved = 0;
    for (const auto& c : cases) {
        Sql(data_.prefsFile(), "INSERT OR REPLACE INTO prefs(key, value) VALUES('produce', " + c.value + ")");
        const std::string raw = Raw(data_.prefsFile(), "produce");
        ProduceScroller& maker = OpenMaker();
        EXPECT_EQ(Listed(), (Paths{"camera", first, second})) << c.what;
        const std::string aside = ++moved == 1 ? "produce.kept" : "produce.kept-" + std::to_string(moved);
        EXPECT_EQ(Raw(data_.prefsFile(), aside), raw) << c.what;
        if (!c.raw.empty()) {
            EXPECT_EQ(raw, c.raw) << c.what;
        }
        const std::string saved = SaveOne(maker);
        EXPECT_EQ(Stored(), first + ";" + second + ";" + saved + ";") << c.what;
        EXPECT_EQ(Raw(data_.prefsFile(), aside), raw) << c.what << ": the save writes over nothing";
        maker.DeletePhoto(saved);
        CloseMaker();
    }
}

// A list grown by a fault to megabytes: the tab reads a bounded part, logs it in a line or
// two, and the rest stays stored as it was.
TEST_F(HostileListTest, AHugeListIsReadInPartLoggedOnceAndKept) {
    const std::string a = Creation("Photo_a");
    std::string text = a + ";";
    for (int i = 0; text.size() < 10'000'000; ++i) text += "/elsewhere/Photo_" + std::to_string(i) + ".png;";
    engine::Prefs::SetString(CreationList::kKey, text + "unfinished");
    engine::LogCapture log;
    ProduceScroller& maker = OpenMaker();
    EXPECT_EQ(Listed(), (Paths{"camera", a}));
    EXPECT_LE(log.Count("creations list"), 2);
    const std::string saved = SaveOne(maker);
    const std::string stored = Stored();
    EXPECT_TRUE(stored.starts_with(a + ";" + saved + ";")) << stored.substr(0, 200);
    EXPECT_EQ(stored.size(), text.size() + saved.size() + 1) << "every entry is kept, the unfinished one dropped";
    EXPECT_TRUE(stored.ends_with(text.substr(text.size() - 1000)));
}

// What a run that ended between writing a creation and storing the list leaves behind.
TEST_F(HostileListTest, ACreationFileNoEntryNamesJoinsTheList) {
    const std::string listed = Creation("Photo_2023-01-02-03-04-05-006");
    const std::string unlisted = Creation("Photo_2023-05-06-07-08-09-010");
    const std::string stranger = Creation("Photo_holiday");  // not a name the maker gives
    const std::string damaged = Folder() + "/Photo_2023-05-06-07-08-09-011.png";
    std::ofstream(damaged) << "not a picture";
    const std::string unfinished = engine::AtomicFile::TemporaryFor(Folder() + "/Photo_2023-05-06-07-08-09-012.png");
    std::ofstream(unfinished) << "half a picture";
    const std::string linked = Folder() + "/Photo_2023-05-06-07-08-09-013.png";
    fs::create_symlink(stranger, linked);
    engine::Prefs::SetString(CreationList::kKey, listed + ";");

    OpenMaker();
    EXPECT_EQ(Listed(), (Paths{"camera", listed, unlisted}));
    EXPECT_EQ(Stored(), listed + ";" + unlisted + ";") << "stored at once";
    EXPECT_NE(Cell("Photo_2023-05-06-07-08-09-010"), nullptr);
    EXPECT_FALSE(fs::exists(unfinished));
    EXPECT_TRUE(fs::exists(damaged) && fs::exists(stranger)) << "what is not adopted is left alone";
    CloseMaker();
    // A deleted creation stays deleted: it is not found again.
    ProduceScroller& again = OpenMaker();
    again.DeletePhoto(unlisted);
    CloseMaker();
    OpenMaker();
    EXPECT_EQ(Listed(), (Paths{"camera", listed}));
}

}  // namespace
}  // namespace maker_test

/*
 * Holds the catalogue to the tables it is built from: its rows and cells, their marks and
 * thumbnails, what a tap or a drag does, and the place kept from one home screen to the next.
 * Tests of the screen open it through the fixture, scroll, and read the nodes back; tests of
 * thumbnails mostly ask ThumbnailCache directly and compare pixels with the source picture. Prefs
 * links the two: a record under a picture's name unlocks it and colours its cells, so it has to be
 * written before the home screen is opened or the thumbnail fetched.
 */
#include <optional>
#include <set>

#include "CatalogueFixture.h"
#include "engine/input/Input.h"
#include "engine/layout/Layouts.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollArea.h"
#include "game/catalogue/ClassifyScroller.h"
#include "game/catalogue/ScrollViewLayers.h"
#include "game/catalogue/TextureCellManager.h"
#include "game/catalogue/ThumbnailCache.h"
#include "game/core/GameData.h"
#include "game/home/MainSceneManager.h"
#include "game/picture/ColorKey.h"
#include "game/picture/TextureItem.h"

namespace catalogue_test {
namespace {

using engine::Vec2;

// These helpers read a cell's child nodes, so the tests judge what is shown and not what the cell
// believes it shows.
class CatalogueTest : public CatalogueFixture {
protected:
    // Entry 0 stands for star2, so level 3 reads true, true, false, false. The first star is left
    // out, as it does not depend on the level.
    static std::vector<bool> StarsShown(const TextureCell& cell) {
        std::vector<bool> shown;
        for (const char* star : {"star2", "star3", "star4", "star5"})
            shown.push_back(cell.node().Find(star)->activeSelf());
        return shown;
    }
    static bool Locked(const TextureCell& cell) { return cell.node().Find("lock")->activeSelf(); }
    // A reference to the image's own pointer: it changes with the cell's next picture, so compare
    // it at once or copy it.
    static const std::shared_ptr<engine::Sprite>& Thumbnail(const TextureCell& cell) {
        return cell.node().Find("thumbnail")->GetComponent<engine::Image>()->sprite;
    }
    static int Index(const engine::RecyclingListView& list, const engine::Node& cell) {
        for (int i = 0;; ++i)
            if (list.CellAt(i) == &cell) return i;
    }
};

// Each row is scrolled to the top and given a frame, as the list has views only for rows near the
// visible part. The tables are the measure throughout, so new categories need no change here.
TEST_F(CatalogueTest, EveryCategoryOfTheTablesIsARowInTheirOrderWithItsNameAndCount) {
    OpenHome();
    auto& list = *Node("MainUIManager/ClassifyScroller").GetComponent<engine::RecyclingListView>();
    int row = 0;
    std::set<engine::Node*> views;
    for (const Config_ClassifyData& category : ConfigManager::classify_dict) {
        List().SetOffset({0, row * ClassifyScroller::kRowSize});
        engine::AdvanceFrames(1);
        engine::Node* view = list.CellAt(row);
        ASSERT_NE(view, nullptr) << "row " << row;
        const Config_Classify* record = ConfigManager::classify->GetData(category.id);
        // The path in the tables ends in a slash and the view's name does not: "Animals" against
        // "Animals/".
        EXPECT_EQ(view->name() + "/", record->path);
        EXPECT_EQ(view->Find("ClassifyName")->GetComponent<engine::Label>()->text, record->classify);
        EXPECT_EQ(view->Find("count")->GetComponent<engine::Label>()->text,
                  std::to_string(category.texture_list.size()) + "幅");
        // A set of pointers counts different views: one that is reused for a later row adds
        // nothing.
        views.insert(view);
        ++row;
    }
    EXPECT_EQ(row, static_cast<int>(ConfigManager::classify_dict.size()));
    EXPECT_LE(views.size(), 6u) << "rows out of sight are reused, not made anew";
}

// The row moves on by one cell at a time, and after each step every index is asked for. That
// checks the neighbours in sight too, including views that have just changed from one picture to
// another.
TEST_F(CatalogueTest, ARowScrolledToItsEndShowsEveryPictureWithItsOwnMarksInFewViews) {
    OpenHome();
    const Config_ClassifyData& category = *ConfigManager::classify_dict.begin();
    engine::ScrollArea& row = Row(ConfigManager::classify->GetData(category.id)->path);
    auto& list = *row.node().GetComponent<engine::RecyclingListView>();
    std::set<engine::Node*> views;
    for (size_t i = 0; i < category.texture_list.size(); ++i) {
        row.SetOffset({static_cast<float>(i) * TextureCellManager::kCellSize, 0});
        engine::AdvanceFrames(1);
        for (int shown = 0; shown < static_cast<int>(category.texture_list.size()); ++shown) {
            engine::Node* view = list.CellAt(shown);
            // No view means that the picture is out of sight at this offset; a later or earlier
            // step covers it.
            if (!view) continue;
            views.insert(view);
            const Config_Texture& picture = category.texture_list[static_cast<size_t>(shown)];
            const auto& cell = *view->GetComponent<TextureCell>();
            ASSERT_EQ(view->name(), picture.name) << "a reused view takes its new picture's name";
            EXPECT_EQ(cell.node().name(), picture.name);
            // This equality holds for pictures without a record. With one, a picture the tables
            // lock is shown open.
            EXPECT_EQ(Locked(cell), picture.ilock != 0) << picture.name;
            EXPECT_EQ(StarsShown(cell)[0], picture.level >= 2) << picture.name;
            EXPECT_NE(Thumbnail(cell), nullptr) << picture.name;
        }
    }
    EXPECT_LE(views.size(), 5u) << "only the cells in sight exist";
}

// Three visits to the home screen: a locked picture without a record, the same one with a record,
// and a free one without. Each tap is judged by the scene it leads to and by what it leaves in
// GameData.
TEST_F(CatalogueTest, ALockedPictureOpensOnceItHasARecordAndAFreeOneAlways) {
    const Config_Texture& coins = FirstPicture([](const Config_Texture& p) { return p.ilock == 2; });
    const Config_Texture& free = FirstPicture([](const Config_Texture& p) { return p.ilock == 0; });
    MainSceneManager& home = OpenHome();

    TextureCell& locked = Show(coins);
    EXPECT_TRUE(Locked(locked));
    TapOn(*locked.node().Find("thumbnail"));
    EXPECT_TRUE(Ui("UnlockPanel").activeSelf()) << "a locked picture opens the unlock dialog";
    // The dialog is handed the lock node of the very cell that was tapped, hence the comparison of
    // pointers.
    EXPECT_EQ(GameData::unlock, locked.node().Find("lock"));
    EXPECT_EQ(GameData::unlock_name, coins.name);
    EXPECT_EQ(GameData::unlock_path, FolderOf(coins));
    // The route is the picture's ilock, 2 for the one chosen above.
    EXPECT_EQ(home.UnlockRoute(), 2);
    EXPECT_EQ(home.UnlockLevel(), coins.level);
    EXPECT_EQ(engine::SceneManager::Get().currentScene(), kHomeScene);
    EXPECT_EQ(Played("button"), 1);

    // An unlock writes an empty record: the next home screen shows the picture open.
    engine::Prefs::SetString(coins.name, "");
    OpenHome();
    // Looked up anew, since the earlier cell belongs to the previous home screen.
    TextureCell& opened = Show(coins);
    EXPECT_FALSE(Locked(opened));
    TapOn(*opened.node().Find("thumbnail"));
    EXPECT_EQ(engine::SceneManager::Get().currentScene(), kBoardScene);
    EXPECT_EQ(GameData::texture_name, coins.name);
    EXPECT_EQ(GameData::texture_path, FolderOf(coins));
    EXPECT_EQ(GameData::texture_id, coins.id);

    // With a record the picture would open for that reason, and the test would prove nothing about
    // free ones.
    ASSERT_FALSE(engine::Prefs::HasKey(free.name));
    // The last tap left the board's scene current. Opening home again brings the cells back and
    // makes the scene check below depend on the new tap.
    OpenHome();
    TextureCell& never = Show(free);
    EXPECT_FALSE(Locked(never)) << "no record needed";
    TapOn(*never.node().Find("thumbnail"));
    EXPECT_EQ(engine::SceneManager::Get().currentScene(), kBoardScene);
    EXPECT_EQ(GameData::texture_id, free.id);
}

// One cell takes all the levels in turn, so their order matters. Level 1 after 5 has to switch
// four stars off, 0 comes after 6 with all of them on, and 9 after 0 with all of them off. A cell
// that ignored a level off the scale would keep the marks before it and fail.
TEST_F(CatalogueTest, StarMarksFollowTheLevelAndAReusedViewRewritesThem) {
    OpenHome();
    engine::Node* cellNode = engine::Layouts::Instantiate("prefabs/catalogue/texture_cell", &Node("MainUIManager"));
    ASSERT_NE(cellNode, nullptr) << engine::Layouts::lastError();
    auto& cell = *cellNode->GetComponent<TextureCell>();
    // A copy, so that changing the level leaves the tables as they are for other tests.
    Config_Texture picture = FirstPicture([](const Config_Texture&) { return true; });
    struct Case {
        int level;
        std::vector<bool> shown;  // star2 .. star5
    };
    for (const Case& c : {Case{5, {true, true, true, true}}, Case{1, {false, false, false, false}},
                          Case{2, {true, false, false, false}}, Case{3, {true, true, false, false}},
                          Case{4, {true, true, true, false}}, Case{6, {true, true, true, true}},
                          // Off the scale: the nearest end, never what the view showed before.
                          Case{0, {false, false, false, false}}, Case{9, {true, true, true, true}}}) {
        picture.level = c.level;
        cell.SetData(picture);
        EXPECT_EQ(StarsShown(cell), c.shown) << "level " << c.level;
    }
    EXPECT_TRUE(cellNode->Find("star1")->activeSelf()) << "every picture has its first star";
}

TEST_F(CatalogueTest, AThumbnailShowsPaintedCellsInColourTheRestGreyAndTransparentWhite) {
    // The full colour picture is passed over because it would show no grey, whatever its record
    // says.
    const Config_Texture& picture =
        FirstPicture([](const Config_Texture& p) { return p.id != ThumbnailCache::kFullColourPicture; });
    const std::string folder = FolderOf(picture);
    const auto source = engine::Resources::LoadBitmap("Textures/" + folder + picture.name);
    ASSERT_TRUE(source);
    // Half the picture's visible cells painted: every other one.
    std::string record;
    std::set<std::pair<int, int>> painted;
    bool paint = true;
    bool anyTransparent = false;
    for (int y = 0; y < source->height(); ++y)
        for (int x = 0; x < source->width(); ++x) {
            if (source->GetPixel(x, y).a == 0) {
                anyTransparent = true;
                continue;
            }
            if (paint) {
                // Keys are joined with a colon after each: the cells x 3, y 0 and x 7, y 12 would
                // give "0,3:12,7:".
                record += TextureItem::ProgressKey(x, y) + ":";
                painted.insert({x, y});
            }
            // Reached only for visible cells, so the transparent ones do not upset the
            // alternation: the first, third and fifth visible cells are painted.
            paint = !paint;
        }
    // Without a transparent cell the white case below would never be tried.
    ASSERT_TRUE(anyTransparent) << "the picture should have a background to show";
    engine::Prefs::SetString(picture.name, record);

    const auto thumbnail = ThumbnailCache::Get(folder, picture);
    ASSERT_TRUE(thumbnail);
    const engine::Bitmap& shown = *thumbnail->bitmap();
    ASSERT_EQ(shown.width(), source->width());
    // Point filtering keeps each cell a sharp square when the small bitmap is drawn larger.
    EXPECT_TRUE(shown.pointFilter);
    for (int y = 0; y < source->height(); ++y)
        for (int x = 0; x < source->width(); ++x) {
            const engine::Color c = source->GetPixel(x, y);
            const float g = ColorKey::Gray(c);
            // Transparency is asked first and gives opaque white. A painted cell keeps its source
            // colour, and an unpainted one has its grey in all three channels with full alpha.
            const engine::Color expected = c.a == 0                ? engine::Color::White()
                                           : painted.count({x, y}) ? c
                                                                   : engine::Color(g, g, g, 1);
            ASSERT_EQ(shown.GetPixel(x, y), expected) << x << "," << y;
        }
}

// A key is the row and then the column, so "12,7" is x 7, y 12. Leading zeros, a sign, trailing
// text, a missing number or a third one are refused, which leaves each cell a single spelling.
TEST_F(CatalogueTest, OnlyKeysWrittenAsTheBoardWritesThemNameACell) {
    struct Case {
        const char* key;
        std::optional<ThumbnailCache::Cell> cell;
    };
    for (const Case& c : {Case{"0,3", ThumbnailCache::Cell{3, 0}}, Case{"12,7", ThumbnailCache::Cell{7, 12}},
                          Case{"01,3", std::nullopt}, Case{"1,03", std::nullopt}, Case{"-1,3", std::nullopt},
                          Case{"1,3x", std::nullopt}, Case{"3", std::nullopt}, Case{",", std::nullopt},
                          Case{"", std::nullopt}, Case{"1,2,3", std::nullopt}}) {
        const auto cell = ThumbnailCache::CellOf(c.key);
        EXPECT_EQ(cell.has_value(), c.cell.has_value()) << c.key;
        // If only one side has a cell, the line above has already failed; this keeps the empty one
        // from being read.
        if (cell && c.cell) {
            EXPECT_TRUE(cell->x == c.cell->x && cell->y == c.cell->y) << c.key;
        }
    }
    // The round trip ties the reader to the function that writes the keys. Unequal pairs such as x
    // 5, y 9 would show the two numbers swapped.
    for (int x : {0, 5, 63})
        for (int y : {0, 9, 40}) {
            const auto cell = ThumbnailCache::CellOf(TextureItem::ProgressKey(x, y));
            ASSERT_TRUE(cell);
            EXPECT_TRUE(cell->x == x && cell->y == y);
        }
}

// No record is written here, so any other picture would come out grey. Transparent cells still
// turn white, as in other thumbnails.
TEST_F(CatalogueTest, TheTutorialPictureAlwaysShowsInFullColour) {
    const Config_Texture& tutorial =
        FirstPicture([](const Config_Texture& p) { return p.id == ThumbnailCache::kFullColourPicture; });
    const std::string folder = FolderOf(tutorial);
    const auto source = engine::Resources::LoadBitmap("Textures/" + folder + tutorial.name);
    ASSERT_TRUE(source);
    const auto thumbnail = ThumbnailCache::Get(folder, tutorial);
    ASSERT_TRUE(thumbnail);
    for (int y = 0; y < source->height(); ++y)
        for (int x = 0; x < source->width(); ++x) {
            const engine::Color c = source->GetPixel(x, y);
            ASSERT_EQ(thumbnail->bitmap()->GetPixel(x, y), c.a == 0 ? engine::Color::White() : c) << x << "," << y;
        }
}

TEST_F(CatalogueTest, AThumbnailIsKeptUntilItsRecordChanges) {
    const Config_Texture& picture = FirstPicture(
        [](const Config_Texture& p) { return p.ilock == 0 && p.id != ThumbnailCache::kFullColourPicture; });
    const std::string folder = FolderOf(picture);
    const auto first = ThumbnailCache::Get(folder, picture);
    // Equal pointers: the second call hands back the same object, not an equal one built again.
    EXPECT_EQ(ThumbnailCache::Get(folder, picture), first) << "nothing changed: the same thumbnail";

    const auto source = engine::Resources::LoadBitmap("Textures/" + folder + picture.name);
    int x = 0, y = 0;
    // Walks along each row and then on to the next, passing transparent cells and those whose grey
    // equals their red, as a true grey's does. It relies on the picture having a coloured cell.
    while (source->GetPixel(x, y).a == 0 || ColorKey::Gray(source->GetPixel(x, y)) == source->GetPixel(x, y).r)
        if (++x == source->width()) x = 0, ++y;  // a coloured cell, so painting it shows
    engine::Prefs::SetString(picture.name, TextureItem::ProgressKey(x, y) + ":");
    const auto painted = ThumbnailCache::Get(folder, picture);
    ASSERT_NE(painted, first);
    EXPECT_EQ(painted->bitmap()->GetPixel(x, y), source->GetPixel(x, y));
    // The earlier thumbnail is left as it was: a new record gives a new object, and a holder of
    // the old one sees no change.
    EXPECT_NE(first->bitmap()->GetPixel(x, y), source->GetPixel(x, y));
}

// A real picture is shown first, so that the view has an old thumbnail, name and marks to lose
// when the missing one arrives.
TEST_F(CatalogueTest, AMissingPictureShowsAnEmptyCardAndKeepsItsMarks) {
    OpenHome();
    engine::Node* cellNode = engine::Layouts::Instantiate("prefabs/catalogue/texture_cell", &Node("MainUIManager"));
    ASSERT_NE(cellNode, nullptr);
    auto& cell = *cellNode->GetComponent<TextureCell>();
    Config_Texture picture = FirstPicture([](const Config_Texture& p) { return p.ilock == 0; });
    cell.SetData(picture);
    ASSERT_NE(Thumbnail(cell), nullptr);

    // Capturing starts only now, so the message can come from nothing but the missing picture.
    engine::LogCapture log;
    picture.name = "no_such_picture";
    picture.level = 3;
    picture.ilock = 2;
    cell.SetData(picture);
    EXPECT_EQ(Thumbnail(cell), nullptr) << "not the thumbnail of the picture the view showed before";
    // The copy still has its category, so the folder in the message is a real one and only the
    // name is wrong.
    EXPECT_TRUE(log.Contains("catalogue: no picture " + FolderOf(picture) + "no_such_picture"));
    EXPECT_EQ(StarsShown(cell), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(Locked(cell));
    EXPECT_EQ(cellNode->name(), "no_such_picture");
}

// A drag on a row: press on the first row's second picture, then steps of the given moves.
TEST_F(CatalogueTest, ADragOnARowMovesTheRowOrTheListNeverBoth) {
    // Three gestures share one screen: a drag that the list takes, one that the row takes, and the
    // wheel. Between them the gliding is left to run out and the offsets are put back to zero, so
    // that each starts from rest.
    OpenHome();
    const std::string folder = ConfigManager::classify->GetData(ConfigManager::classify_dict.begin()->id)->path;
    ScrollViewLayers& row = *dynamic_cast<ScrollViewLayers*>(&Row(folder));
    const Vec2 press{600, 1500};

    // Past the drag threshold diagonally, then exactly diagonally again: still undecided.
    Drag(press, {8, 8}, 2, false);
    // The finger is still down at 16 right and 16 up. Equal parts favour neither direction, so
    // nothing is decided and nothing moves.
    EXPECT_FALSE(row.isCheck);
    EXPECT_EQ(List().offset(), Vec2{});
    EXPECT_EQ(row.offset(), Vec2{});
    // Then mostly up: the list takes the whole movement since the drag began, the row nothing.
    engine::Input::SetFinger(0, true, press + Vec2{20, 50});
    engine::AdvanceFrames(1);
    EXPECT_TRUE(row.isCheck);
    EXPECT_TRUE(row.isPenetrate);
    // Counted from the first move, which was already 8 up: 50 - 8 = 42. What went by while the
    // direction was open is not lost.
    EXPECT_NEAR(List().offset().y, 42, 0.01);
    EXPECT_EQ(row.offset(), Vec2{});
    engine::Input::SetFinger(0, true, press + Vec2{-60, 150});
    // This move swings 80 to the left, yet the row has to stay where it is: a drag given to the
    // list is not handed back.
    engine::AdvanceFrames(1);
    engine::Input::SetFinger(0, false, press + Vec2{-60, 150});
    engine::AdvanceFrames(1);
    // 150 - 8 = 142 for the finger, with room for the glide.
    EXPECT_NEAR(List().offset().y, 142, 25) << "the list follows, gliding on from the release";
    EXPECT_EQ(row.offset(), Vec2{});
    engine::AdvanceSeconds(3);

    // Mostly sideways: the row moves, the list stays.
    List().SetOffset({});
    engine::AdvanceFrames(1);
    Drag(press, {-40, 12}, 5);
    EXPECT_FALSE(row.isPenetrate);
    // The finger goes 200 to the left, 160 of it after the first move, hence a bound a little
    // below that.
    EXPECT_GT(row.offset().x, 150);
    EXPECT_EQ(List().offset(), Vec2{});

    // The desktop wheel over a row scrolls the list around it.
    engine::AdvanceSeconds(3);
    row.SetOffset({});
    // The finger is up but placed over the row, which gives the wheel something to act on without
    // starting a drag.
    engine::Input::SetFinger(0, false, press);
    engine::Input::AddWheel(-1);
    engine::AdvanceFrames(1);
    EXPECT_GT(List().offset().y, 0);
    EXPECT_EQ(row.offset(), Vec2{});
}

// Nothing here asks for the place to be saved: scrolling and then opening home a second time has
// to be enough.
TEST_F(CatalogueTest, TheNextHomeScreenOpensTheCatalogueWhereThePlayerLeftIt) {
    OpenHome();
    const auto& categories = ConfigManager::classify_dict;
    const Config_ClassifyData& first = *categories.begin();
    const std::string folder = ConfigManager::classify->GetData(first.id)->path;
    // Two cells along brings the third picture, index 2, to the start of the row.
    Row(folder).SetOffset({TextureCellManager::kCellSize * 2, 0});
    List().SetOffset({0, 150});
    engine::AdvanceFrames(1);
    // Taken by value after a frame has applied both offsets, as the cell itself belongs to the
    // first screen.
    const Vec2 shownAt = Cell(first.texture_list[2].name).node().WorldPosition();

    OpenHome();
    EXPECT_EQ(List().offset().y, 150);
    EXPECT_EQ(Row(folder).offset().x, TextureCellManager::kCellSize * 2);
    // The cell is found by its picture's name, since the second screen may show it in another
    // view. Equal positions prove that list and row together came back to the same place.
    EXPECT_EQ(Cell(first.texture_list[2].name).node().WorldPosition(), shownAt) << "the same picture where it was";
}

}  // namespace
}  // namespace catalogue_test

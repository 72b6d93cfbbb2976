/*
 * Checks how a picture's painted cells travel between a colon-separated Prefs record and the keys
 * a TextureItem holds, and how its image is loaded. Tests that need a record store it under the
 * item's own name before constructing the item, because the constructor reads it. Constructing
 * alone writes nothing back; SaveData does that. An image that is absent or too large ends
 * construction with LoadError.
 */
#include "game/picture/TextureItem.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "support/ScopedDataDir.h"

namespace {

using engine::Prefs;

class TextureItemTest : public ::testing::Test {
protected:
    // The two pixels differ so that a swapped order would show. The returned path is also the
    // Prefs key of the item made from it.
    std::string SaveTwoByOne() const {
        engine::Bitmap picture(2, 1);
        picture.SetPixels({{1, 0, 0, 1}, {0, 0, 1, 1}});
        const std::string path = (data_.path() / "made.png").string();
        EXPECT_TRUE(picture.SavePng(path));
        return path;
    }
    static std::vector<std::string> Keys(const TextureItem& item) {
        std::vector<std::string> keys;
        for (const auto& [key, painted] : item.pixels_state) keys.push_back(key);
        return keys;
    }
    test::ScopedDataDir data_;
};

// A key counts only once a colon ends it: "0,3:5,2" yields "0,3", and the unfinished "5,2" is
// lost. A repeated key is kept once, at its first place.
TEST_F(TextureItemTest, RecordsAreSplitAtColonsAndTheLastPieceDropped) {
    struct Case {
        const char* record;  // nullptr: no record at all
        std::vector<std::string> keys;
    } cases[] = {
        {nullptr, {}},        {"", {}},           {"0,3:", {"0,3"}}, {"0,3:0,3:1,4:", {"0,3", "1,4"}}, {"0,3", {}},
        {"0,3:5,2", {"0,3"}}, {"x::", {"x", ""}},  // malformed pieces stay as keys that match no cell
    };
    const std::string path = SaveTwoByOne();
    for (const Case& c : cases) {
        // The cases share one path, so a record left by the case before would spoil the one that
        // has none.
        Prefs::DeleteAll();
        if (c.record) Prefs::SetString(path, c.record);
        const TextureItem item(path);
        EXPECT_EQ(Keys(item), c.keys) << (c.record ? c.record : "no record");
    }
}

TEST_F(TextureItemTest, SavingRewritesTheRecordInTheOrderKeysArrived) {
    const std::string path = SaveTwoByOne();
    Prefs::SetString(path, "0,3:0,3:1,4:");
    TextureItem item(path);
    item.SaveData();
    EXPECT_EQ(Prefs::GetString(path), "0,3:1,4:");

    // "5,2" is new and goes to the end; "0,3" is already held, so it neither moves nor appears
    // twice.
    item.SetPixelState("5,2");
    item.SetPixelState("0,3");
    item.SaveData();
    EXPECT_EQ(Prefs::GetString(path), "0,3:1,4:5,2:");
    EXPECT_EQ(item.GetPixelState("5,2"), 1);
    EXPECT_EQ(item.GetPixelState("2,5"), 0);
}

TEST_F(TextureItemTest, NothingPaintedStillLeavesAnEmptyRecordAsTheOpenedMark) {
    const std::string path = SaveTwoByOne();
    const TextureItem item(path);
    EXPECT_FALSE(Prefs::HasKey(path));
    item.SaveData();
    EXPECT_TRUE(Prefs::HasKey(path));
    // The fallback would come back if the key were absent, so getting "" proves that an empty
    // value was stored.
    EXPECT_EQ(Prefs::GetString(path, "<none>"), "");
}

TEST_F(TextureItemTest, ProgressKeysPutTheRowFirst) {
    EXPECT_EQ(TextureItem::ProgressKey(3, 0), "0,3");
    EXPECT_EQ(TextureItem::ProgressKey(7, 12), "12,7");
}

TEST_F(TextureItemTest, CataloguePicturesAreKeyedByNameAloneAndFilesByFullPath) {
    Prefs::SetString("animal_001", "0,0:");
    const TextureItem catalogue("Animals/", "animal_001");
    EXPECT_EQ(catalogue.texture_name, "animal_001");
    EXPECT_EQ(catalogue.GetPixelState("0,0"), 1);
    EXPECT_GT(catalogue.width, 0);

    const std::string path = SaveTwoByOne();
    const TextureItem made(path);
    EXPECT_EQ(made.texture_name, path);
    EXPECT_EQ(made.width, 2);
    EXPECT_EQ(made.height, 1);
}

TEST_F(TextureItemTest, PixelsAreAFreshCopyInPixelOrder) {
    const TextureItem item(SaveTwoByOne());
    auto pixels = item.GetPixels();
    ASSERT_EQ(pixels.size(), 2u);
    EXPECT_EQ(pixels[1], (engine::Color{0, 0, 1, 1}));
    // Overwriting the returned vector must reach neither the item nor its texture.
    pixels[0] = engine::Color::White();
    EXPECT_EQ(item.GetPixels()[0], (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(item.GetTexture()->GetPixel(0, 0), (engine::Color{1, 0, 0, 1}));
}

TEST_F(TextureItemTest, AMissingImageGivesNoPicture) {
    engine::LogCapture log;
    EXPECT_THROW(TextureItem("Animals/", "no_such_picture"), TextureItem::LoadError);
    EXPECT_THROW(TextureItem((data_.path() / "gone.png").string()), TextureItem::LoadError);
    EXPECT_TRUE(log.Contains("no_such_picture"));
}

TEST_F(TextureItemTest, APictureLargerThanABoardGivesNoPicture) {
    // The limit holds for each side and includes 256. A 257 x 1 picture has few pixels and is
    // still refused, so area is not what counts.
    for (const auto& [width, height, fits] : {std::tuple{256, 256, true}, {257, 1, false}, {1, 300, false}}) {
        const auto file = data_.path() / "big.png";
        ASSERT_TRUE(engine::Bitmap(width, height).SavePng(file));
        engine::LogCapture log;
        if (fits) {
            EXPECT_EQ(TextureItem(file.string()).width, width);
        } else {
            EXPECT_THROW(TextureItem(file.string()), TextureItem::LoadError) << width << " x " << height;
            EXPECT_TRUE(log.Contains("is larger than the 256 x 256 allowed here"));
        }
    }
}

}  // namespace

/*
 * Exercises pictures, the folders they are kept in, resource loading, seeded random numbers and
 * the log, mostly inside a scoped data folder. Pictures are written and read back, resized and
 * shrunk, and those made from bytes are compared with those made from colours. Paths decides which
 * relative names may be used, and Resources builds on it, reporting failures through the log that
 * LogCapture collects. The asset folder, the resource cache, the random seed and the log are
 * reached through static calls, so tests set what they depend on before using it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/image/Bitmap.h"
#include "engine/resources/Resources.h"
#include "support/ScopedDataDir.h"

using namespace engine;

namespace {

// The folder is the one Paths::InData resolves against and the one that receives the log file, so
// tests may look at either through data.path().
class ImageAndFilesTest : public ::testing::Test {
protected:
    test::ScopedDataDir data;
};

// The bottom row is red, clear and the top row white, red. A flip in either direction gives a
// different list of pixels, so a mix-up of rows or columns cannot pass unnoticed.
Bitmap TwoByTwo() {
    Bitmap b(2, 2);
    b.SetPixels({Color{1, 0, 0, 1}, Color::Clear(), Color::White(), Color{1, 0, 0, 1}});
    return b;
}

TEST_F(ImageAndFilesTest, PngKeepsRowsBottomFirstAndExactBytes) {
    const Bitmap original = TwoByTwo();
    const auto file = *Paths::InData("two.png");
    ASSERT_TRUE(original.SavePng(file));
    auto loaded = Bitmap::LoadFile(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetPixels(), original.GetPixels());
    EXPECT_EQ(loaded->GetPixel(0, 0), (Color{1, 0, 0, 1})) << "index 0 is the bottom-left pixel";
}

TEST_F(ImageAndFilesTest, GetPixelsIsACopy) {
    Bitmap b = TwoByTwo();
    auto pixels = b.GetPixels();
    pixels[0] = Color::Black();
    EXPECT_EQ(b.GetPixel(0, 0), (Color{1, 0, 0, 1}));
}

TEST_F(ImageAndFilesTest, NearestNeighbourResizeRepeatsAndPicksPixels) {
    Bitmap b = TwoByTwo();
    // Doubling turns each pixel into a block of 2 by 2: columns 0 and 1 show source column 0,
    // columns 2 and 3 show column 1, and rows go the same way. Halving again picks one pixel from
    // each block and so gives the original back.
    const Bitmap up = b.ResizeNearest(4, 4);
    EXPECT_EQ(up.GetPixel(1, 1), b.GetPixel(0, 0));
    EXPECT_EQ(up.GetPixel(3, 0), b.GetPixel(1, 0));
    EXPECT_EQ(up.GetPixel(0, 3), b.GetPixel(0, 1));
    const Bitmap down = up.ResizeNearest(2, 2);
    EXPECT_EQ(down.GetPixels(), b.GetPixels());
}

TEST_F(ImageAndFilesTest, ShrinkingAveragesWhatEachPixelCoversByItsAlpha) {
    Bitmap b(4, 2);
    // Left half: black and white; right half: red beside clear.
    b.SetPixels({Color::Black(), Color::White(), Color{1, 0, 0, 1}, Color::Clear(), Color::Black(), Color::White(),
                 Color{1, 0, 0, 1}, Color::Clear()});
    // Each result pixel covers a block of 2 by 2. The left one holds two black and two white
    // pixels and averages to 0.5. The right one holds two red and two clear: alpha averages to
    // 0.5, but colour is weighted by alpha, so the clear pixels add nothing and red stays at 1.
    const Bitmap small = b.ShrinkArea(2, 1);
    EXPECT_EQ(small.GetPixel(0, 0), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(small.GetPixel(1, 0), (Color{1, 0, 0, 0.5f})) << "clear pixels dim it, never darken it";
    // Each result pixel covers one and a half source pixels here, so the middle one is shared
    // between both.
    const Bitmap third = Bitmap(3, 1).ShrinkArea(2, 1);
    EXPECT_EQ(third.width(), 2) << "a size that does not divide";
}

// A picture made from bytes answers like one made from colours, in every operation, and a
// colour written to it shows in its bytes (the bytes it was made from are stale then).
TEST_F(ImageAndFilesTest, APictureFromBytesMatchesOneFromColoursAndWritesShowInItsBytes) {
    Bitmap colours(3, 2);
    colours.SetPixels({Color::FromBytes(10, 20, 30, 255), Color::FromBytes(200, 0, 0, 128), Color::Clear(),
                       Color::White(), Color::FromBytes(1, 2, 3, 4), Color::FromBytes(90, 180, 45, 255)});
    const std::vector<std::uint8_t> topDown = colours.ToRgbaTopDown();
    // A row is 3 pixels of 4 bytes, 12 bytes in all, with no padding between rows.
    const Bitmap bytes = Bitmap::FromRgbaTopDown(3, 2, topDown.data(), 3 * 4);
    ASSERT_NE(bytes.RgbaTopDown(), nullptr) << "made from bytes, it keeps them";
    EXPECT_EQ(bytes.ToRgbaTopDown(), topDown);
    // The sizes take in a stretch, a shrink along one or both sides, and the picture's own size.
    for (const auto& [w, h] : {std::pair{7, 5}, std::pair{2, 1}, std::pair{1, 2}, std::pair{3, 2}}) {
        const Bitmap resized = bytes.ResizeNearest(w, h);
        EXPECT_EQ(resized.ToRgbaTopDown(), colours.ResizeNearest(w, h).ToRgbaTopDown()) << w << " x " << h;
        EXPECT_EQ(resized.GetPixels(), colours.ResizeNearest(w, h).GetPixels()) << w << " x " << h;
        // ShrinkArea is compared just for sizes that fit within the 3 by 2 original, so 7 by 5
        // stops here.
        if (w > 3 || h > 2) continue;
        EXPECT_EQ(bytes.ShrinkArea(w, h).GetPixels(), colours.ShrinkArea(w, h).GetPixels()) << w << " x " << h;
        EXPECT_EQ(bytes.ShrinkAreaRgba(w, h), colours.ShrinkArea(w, h).ToRgbaTopDown()) << w << " x " << h;
    }
    EXPECT_EQ(bytes.GetPixels(), colours.GetPixels());
    EXPECT_EQ(bytes.GetPixel(0, 1), Color::White()) << "rows run bottom-first";

    // The copy takes the write, and its version has to rise so that whoever keeps something made
    // from the picture can tell that it changed.
    Bitmap written = bytes;
    const auto before = written.version();
    written.SetPixel(2, 1, Color::Black());
    EXPECT_GT(written.version(), before);
    EXPECT_EQ(written.RgbaTopDown(), nullptr) << "the bytes no longer show the picture";
    const std::vector<std::uint8_t> after = written.ToRgbaTopDown();
    // Rows count from the bottom in SetPixel but from the top in the bytes. Pixel (2, 1) is in the
    // upper of two rows, which comes first in the bytes, and two pixels of 4 bytes stand before
    // it: offset 8.
    EXPECT_EQ(std::vector(after.begin() + 8, after.begin() + 12), (std::vector<std::uint8_t>{0, 0, 0, 255}))
        << "the top-right pixel is the one written";
    EXPECT_EQ(written.ResizeNearest(3, 2).GetPixel(2, 1), Color::Black());
    written.SetPixels(colours.GetPixels());
    EXPECT_EQ(written.ToRgbaTopDown(), topDown);
}

TEST_F(ImageAndFilesTest, JpegIsWrittenAtTheRequestedSize) {
    Bitmap b(512, 768);
    const auto file = *Paths::InData("share.jpg");
    ASSERT_TRUE(b.SaveJpg(file));
    auto loaded = Bitmap::LoadFile(file);
    ASSERT_TRUE(loaded);
    // JPEG is lossy, so the size is compared and not the pixels.
    EXPECT_EQ(loaded->width(), 512);
    EXPECT_EQ(loaded->height(), 768);
}

TEST_F(ImageAndFilesTest, PathsNeverLeaveTheirFolder) {
    struct Case {
        const char* relative;
        bool allowed;
    };
    // What counts is where the name ends up, not whether it contains "..": "sub/../b.png" comes
    // back to the folder itself, while "sub/../../escape" ends one level above it. The empty name
    // is refused too, as it names no file.
    for (const Case& c : {Case{"a.png", true}, Case{"sub/../b.png", true}, Case{"../escape.png", false},
                          Case{"/etc/passwd", false}, Case{"sub/../../escape", false}, Case{"", false}}) {
        EXPECT_EQ(Paths::InData(c.relative).has_value(), c.allowed) << c.relative;
        EXPECT_EQ(Paths::InAssets(c.relative).has_value(), c.allowed) << c.relative;
    }
    EXPECT_FALSE(Files::Delete("/etc/hostname"));
    const auto mine = *Paths::InData("mine.png");
    ASSERT_TRUE(TwoByTwo().SavePng(mine));
    EXPECT_TRUE(Files::Delete(mine));
    EXPECT_FALSE(Files::Exists(mine));
}

TEST_F(ImageAndFilesTest, SymbolicLinksCannotLeadOutOfTheFolders) {
    const auto assets = data.path() / "assets";
    std::filesystem::create_directories(assets / "Config");
    std::ofstream(assets / "Config" / "Config_Words.xml") << "<Config_Words/>";
    // Three links: one from the assets out to /etc, one between two places inside the assets, and
    // one from the data folder to a single file outside. Judging the spelling of a name alone
    // would let all three through.
    std::filesystem::create_directory_symlink("/etc", assets / "outside");
    std::filesystem::create_directory_symlink(assets / "Config", assets / "tables");
    std::filesystem::create_symlink("/etc/hostname", data.path() / "host.png");
    Paths::SetAssets(assets);
    struct Case {
        const char* relative;
        bool allowed;
    };
    for (const Case& c : {Case{"outside/passwd", false}, Case{"outside", false}, Case{"tables/Config_Words.xml", true},
                          Case{"Config/Config_Words.xml", true}}) {
        EXPECT_EQ(Paths::InAssets(c.relative).has_value(), c.allowed) << c.relative;
    }
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("outside/passwd").has_value());
    EXPECT_TRUE(Resources::LoadText("tables/Config_Words").has_value()) << "a link that stays inside is followed";
    EXPECT_FALSE(Paths::InData("host.png").has_value());
    EXPECT_TRUE(Paths::InData("not/made/yet.png").has_value())
        << "files still to be written are judged by their folder";
}

TEST_F(ImageAndFilesTest, MissingResourcesAreLoggedAndEmpty) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadBitmap("Textures/Nowhere/none"), nullptr);
    EXPECT_FALSE(Resources::LoadText("Config/Config_Nothing").has_value());
    // A name that climbs out of the assets gets the same empty answer as a missing one, so callers
    // have one failure to handle.
    EXPECT_FALSE(Resources::LoadText("../../etc/passwd").has_value());
    EXPECT_TRUE(log.Contains("missing image resource: Textures/Nowhere/none"));
    EXPECT_TRUE(log.Contains("missing text resource: Config/Config_Nothing"));
}

TEST_F(ImageAndFilesTest, ResourcesResolveAndCacheByPath) {
    Paths::SetAssets(data.path());
    std::filesystem::create_directories(data.path() / "man");
    ASSERT_TRUE(TwoByTwo().SavePng(data.path() / "man/man_1.png"));
    ASSERT_TRUE(TwoByTwo().SavePng(data.path() / "man/man_2.png"));
    auto first = Resources::LoadBitmap("man/man_1");
    ASSERT_TRUE(first);
    // These are pointers, so equality means that the very same bitmap came back and not a second
    // decoding of the file.
    EXPECT_EQ(Resources::LoadBitmap("man/man_1"), first);
    EXPECT_EQ(Resources::List("man/"), (std::vector<std::string>{"man/man_1", "man/man_2"}));
}

// Decoding ahead (a scene's first frame, side by side) leaves LoadBitmap nothing to decode
// again and the log as LoadBitmap alone would leave it: each broken file once, each missing one once.
TEST_F(ImageAndFilesTest, PicturesDecodedAheadAreFoundAndBrokenOnesLoggedOnce) {
    // The cache outlasts a test, so it is emptied before the asset folder changes; a "good" left
    // from elsewhere would hide whether this one was decoded.
    Resources::ClearCache();
    Paths::SetAssets(data.path());
    ASSERT_TRUE(TwoByTwo().SavePng(data.path() / "good.png"));
    std::ofstream(data.path() / "broken.png") << "not a picture";
    LogCapture log;
    Resources::DecodeAhead({"good", "broken", "missing", "good"});
    EXPECT_EQ(log.Count("cannot load image"), 1);
    EXPECT_EQ(log.Count("missing image resource"), 0) << "left to the one who asks for it";
    const auto good = Resources::LoadBitmap("good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->GetPixel(1, 1), TwoByTwo().GetPixel(1, 1));
    // The failure found by DecodeAhead answers this first request without a new attempt, so the
    // count stays at 1. It is used up by that: the next request for the same name tries the file
    // again and brings the count to 2.
    EXPECT_EQ(Resources::LoadBitmap("broken"), nullptr);
    EXPECT_EQ(log.Count("cannot load image"), 1) << "not tried again at once";
    EXPECT_EQ(Resources::LoadBitmap("missing"), nullptr);
    EXPECT_EQ(log.Count("missing image resource: missing"), 1);
    EXPECT_EQ(Resources::LoadBitmap("broken"), nullptr);
    EXPECT_EQ(log.Count("cannot load image"), 2) << "asked for again later, it is tried again as always";
}

// A channel's byte is rounded half to even and clamped, as the files and colour keys hold it.
TEST(ColorTest, ChannelBytesRoundHalfToEvenAndClamp) {
    // The ties show the rule: 0.5 goes to 0, 1.5 to 2 and 254.5 to 254, the even neighbour each
    // time. Values outside 0 to 1 are clamped, and NaN, which compares false with everything, has
    // to end as 0.
    const struct {
        float channel;
        int byte;
    } cases[] = {{0, 0},          {1, 255},        {-0.5f, 0},          {2, 255},
                 {0.5f / 255, 0}, {1.5f / 255, 2}, {254.5f / 255, 254}, {std::nanf(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(Color::ToByte(c.channel), c.byte) << c.channel;
    // And exactly as the library rounds, over a fine sweep of every channel value.
    for (int i = -1000; i <= 300000; ++i) {
        // Times 255 this is i / 1000, so the sweep runs from -1 to 300 in thousandths of a byte
        // and passes close to every tie, with stretches on both sides that must clamp.
        const float channel = static_cast<float>(i) / 255000.f;
        // nearbyint follows the current rounding mode, which by default is to nearest with ties to
        // even.
        const float rounded = std::nearbyint(channel * 255.f);
        EXPECT_EQ(Color::ToByte(channel), static_cast<int>(std::clamp(rounded, 0.f, 255.f))) << channel;
    }
}

TEST_F(ImageAndFilesTest, SeededRandomRepeatsAndStaysInRange) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(1, 3));
    Random::Seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(1, 3), a[static_cast<size_t>(i)]);
    for (int v : a) EXPECT_TRUE(v >= 1 && v <= 3);
    // Twenty fair draws from 1 to 3 would miss the 3 about once in 3300 runs, and the fixed seed
    // makes the outcome the same on every run.
    EXPECT_NE(std::find(a.begin(), a.end(), 3), a.end()) << "the upper bound is inclusive";
}

TEST_F(ImageAndFilesTest, LogLinesReachListenersAndTheLogFile) {
    LogCapture log;
    Log::Warning("careful");
    EXPECT_EQ(log.Lines().back(), "careful");
    // The file is read while the log is still in use, so the line must have reached it by now. The
    // file has the level in front of the text; the listener gets the text alone.
    std::ifstream file(data.path() / "log.txt");
    std::string all((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(all.find("[warning] careful"), std::string::npos);
}

// A flood of lines (a damaged list, a game left on for days) keeps at most two files.
TEST_F(ImageAndFilesTest, TheLogFileIsKeptBelowItsSizeWithOneOlderFile) {
    Log::SetEchoToStderr(false);
    const std::string line(1000, 'x');
    // With its number and line end each line is longer than the 1000 counted here, so the total
    // exceeds three times the limit. Two files hold at most twice the limit, so the oldest lines
    // have to go.
    const auto lines = static_cast<int>(3 * Log::kRotateBytes / line.size());
    for (int i = 0; i < lines; ++i) Log::Info(line + std::to_string(i));
    Log::Info("the last line");
    Log::SetEchoToStderr(true);
    const auto newer = data.path() / Log::kFileName, older = data.path() / Log::kOlderFileName;
    EXPECT_LE(std::filesystem::file_size(newer), Log::kRotateBytes);
    EXPECT_LE(std::filesystem::file_size(older), Log::kRotateBytes);
    // A file is left behind when the next line no longer fits, so it ends less than a line short
    // of the limit. Two times 1000 leaves room for what the log adds to each line.
    EXPECT_GT(std::filesystem::file_size(older), Log::kRotateBytes - 2 * line.size()) << "rotated only when full";
    std::ifstream file(newer);
    const std::string all((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(all.find("the last line"), std::string::npos);
    std::ifstream before(older);
    const std::string kept((std::istreambuf_iterator<char>(before)), {});
    EXPECT_EQ(kept.find(line + "0\n"), std::string::npos) << "the oldest lines are let go";
    EXPECT_NE(kept.find(line + std::to_string(lines - 100) + "\n"), std::string::npos) << "recent lines are kept";
}

}  // namespace

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/device/Cameras.h"
#include "engine/device/FolderCameraFeed.h"
#include "engine/device/SensorFrame.h"
#include "engine/image/RgbImage.h"
#include "engine/platform/desktop/V4l2CameraFeed.h"
#include "support/ScopedDataDir.h"

namespace {

using namespace engine;

// A picture whose every pixel names its place: red = column, green = row.
RgbImage Numbered(int width, int height) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 7;
        }
    return image;
}

std::pair<int, int> Place(const RgbImage& image, int x, int y) { return {image.Pixel(x, y)[0], image.Pixel(x, y)[1]}; }

void SaveBitmap(const RgbImage& image, const std::filesystem::path& file) {
    Bitmap bitmap(image.width(), image.height());
    image.CopyTo(bitmap);
    ASSERT_TRUE(bitmap.SavePng(file));
}

class CameraFeedTest : public ::testing::Test {
protected:
    void TearDown() override {
        Cameras::Use({});
        Cameras::SetPermission(true);
    }
    test::ScopedDataDir data;
};

TEST_F(CameraFeedTest, SensorFramesLieAcrossTheSceneAsAPhoneCameraDoes) {
    const RgbImage scene = Numbered(5, 3);  // 5 wide, 3 high, rows bottom-first
    const RgbImage back = SensorFrame::FromUpright(scene, CameraMount::Back);
    const RgbImage front = SensorFrame::FromUpright(scene, CameraMount::Front);
    for (const RgbImage* frame : {&back, &front}) {
        EXPECT_EQ(frame->width(), 3);
        EXPECT_EQ(frame->height(), 5);
    }
    // The back sensor's first pixel holds the scene's top-left corner...
    EXPECT_EQ(Place(back, 0, 0), std::make_pair(0, 2));
    EXPECT_EQ(Place(back, 2, 0), std::make_pair(0, 0));
    EXPECT_EQ(Place(back, 0, 4), std::make_pair(4, 2));
    // ...the front one's the bottom-right corner, read as in a mirror.
    EXPECT_EQ(Place(front, 0, 0), std::make_pair(4, 0));
    EXPECT_EQ(Place(front, 2, 4), std::make_pair(0, 2));
}

TEST_F(CameraFeedTest, APictureIsSavedWithRedGreenAndBlueOnly) {
    const auto file = data.path() / "rgb.png";
    ASSERT_TRUE(Numbered(4, 2).SavePng(file));
    std::ifstream in(file, std::ios::binary);
    char header[26] = {};
    in.read(header, sizeof header);
    EXPECT_EQ(header[24], 8) << "bits per channel";
    EXPECT_EQ(header[25], 2) << "PNG colour type 2: RGB without alpha";
    const auto back = Bitmap::LoadFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(RgbImage::FromBitmap(*back).bytes(), Numbered(4, 2).bytes());
}

TEST_F(CameraFeedTest, AFolderCameraShowsItsPicturesInNameOrderAndLoops) {
    const auto folder = data.path() / "camera";
    std::filesystem::create_directories(folder);
    SaveBitmap(Numbered(2, 1), folder / "b.png");
    SaveBitmap(Numbered(3, 1), folder / "a.png");
    SaveBitmap(Numbered(4, 1), folder / "c.PNG");
    std::ofstream(folder / "broken.png") << "not a picture";
    std::ofstream(folder / "notes.txt") << "ignored";
    LogCapture log;
    FolderCameraFeed feed(folder);
    ASSERT_TRUE(feed.Start());
    // Turned for the sensor: a picture's width becomes the frame's height. The broken one is
    // left out when its turn comes, once.
    std::vector<int> heights;
    for (int i = 0; i < 7; ++i) heights.push_back(feed.Frame()->height());
    EXPECT_EQ(heights, (std::vector<int>{3, 2, 4, 3, 2, 4, 3}));
    EXPECT_EQ(log.Count("skipping " + (folder / "broken.png").string()), 1);
    feed.Stop();
    EXPECT_EQ(feed.Frame(), nullptr);
    FolderCameraFeed empty(data.path());
    EXPECT_FALSE(empty.Start());
}

// A folder of many photos is read one picture at a time when it is shown: starting reads
// none, and a shown picture is let go once the next one is in view.
TEST_F(CameraFeedTest, AFolderCameraReadsEachPictureWhenItIsShownAndKeepsNoneBehind) {
    const auto folder = data.path() / "many";
    std::filesystem::create_directories(folder);
    constexpr int kPictures = 40;
    for (int i = 0; i < kPictures; ++i)
        SaveBitmap(Numbered(2 + i % 5, 3), folder / ("p" + std::to_string(100 + i) + ".png"));
    FolderCameraFeed feed(folder);
    ASSERT_TRUE(feed.Start());
    // Changed after the start: a feed that had read its pictures up front would show the old ones.
    SaveBitmap(Numbered(9, 3), folder / "p100.png");
    std::filesystem::remove(folder / "p101.png");
    std::vector<std::weak_ptr<const RgbImage>> shown;
    std::vector<int> heights;
    for (int i = 0; i < 3; ++i) {
        auto frame = feed.Frame();
        ASSERT_TRUE(frame);
        heights.push_back(frame->height());
        shown.push_back(frame);
    }
    EXPECT_EQ(heights, (std::vector<int>{9, 4, 5})) << "p100 as it is now, p101 gone, then p102 and p103";
    EXPECT_TRUE(shown[0].expired() && shown[1].expired()) << "pictures no longer shown are not kept";
    EXPECT_FALSE(shown[2].expired()) << "the picture in view";
}

// A photo far larger than a frame is read a slice per frame asked for, never in one stall,
// and comes out as the whole picture scaled to fit 2048 pixels.
TEST_F(CameraFeedTest, ALargePhotoIsReadOverSeveralFramesAndScaledToFit) {
    const auto file = data.path() / "large.png";
    RgbImage large(3000, 1000);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x) {
            std::uint8_t* p = large.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x / 12);
            p[1] = static_cast<std::uint8_t>(y / 4);
            p[2] = static_cast<std::uint8_t>(x ^ y);
        }
    ASSERT_TRUE(large.SavePng(file));
    FileCameraFeed feed(file);
    ASSERT_TRUE(feed.Start());
    int calls = 1;
    std::shared_ptr<const RgbImage> frame;
    while (!(frame = feed.Frame()) && calls < 100) ++calls;
    ASSERT_TRUE(frame);
    EXPECT_EQ(calls, 6) << "3 million pixels, half a million a call";
    EXPECT_EQ(frame->width(), 682);
    EXPECT_EQ(frame->height(), 2048);
    const auto whole = Bitmap::LoadFile(file, {.fitSide = 2048});
    ASSERT_TRUE(whole);
    EXPECT_EQ(frame->bytes(), SensorFrame::FromUpright(RgbImage::FromBitmap(*whole), CameraMount::Back).bytes());
}

// A FIFO named as a camera or a picture (or a link to one) would hold the main thread in
// open() for as long as nobody writes to it: it is refused at once, as a device node that
// is no camera is.
TEST_F(CameraFeedTest, AFifoOrALinkToOneIsRefusedWithoutWaiting) {
    const auto fifo = data.path() / "photo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto link = data.path() / "link.jpg";
    std::filesystem::create_symlink(fifo, link);
    const auto folder = data.path() / "frames";
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(fifo, folder / "a.png");
    for (const auto& source : {fifo, link}) {
        SCOPED_TRACE(source.string());
        LogCapture log;
        Cameras::Use({source.string()});
        EXPECT_EQ(Cameras::Open(source.string()), nullptr);
        EXPECT_TRUE(log.Contains("neither a picture, a folder nor a capture device"));
        EXPECT_EQ(Bitmap::LoadFile(source), nullptr);
        EXPECT_TRUE(log.Contains("a FIFO, not a picture file"));
        FileCameraFeed photo(source);
        EXPECT_FALSE(photo.Start());
    }
    FolderCameraFeed frames(folder);
    EXPECT_FALSE(frames.Start()) << "a folder lists regular files only";
    Cameras::Use({"/dev/null"});
    auto device = Cameras::Open("/dev/null");
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->Start());
}

TEST_F(CameraFeedTest, TheListedCamerasOpenByNameTheSecondAsTheFrontCamera) {
    const auto photo = data.path() / "photo.png";
    SaveBitmap(Numbered(5, 3), photo);
    Cameras::Use({photo.string(), photo.string() + ".again"});
    std::filesystem::copy_file(photo, photo.string() + ".again");
    auto first = Cameras::Open(photo.string());
    auto second = Cameras::Open(photo.string() + ".again");
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->Start());
    ASSERT_TRUE(second->Start());
    ASSERT_TRUE(first->Frame() && second->Frame());
    EXPECT_EQ(Place(*first->Frame(), 0, 0), std::make_pair(0, 2));
    EXPECT_EQ(Place(*second->Frame(), 0, 0), std::make_pair(4, 0));
    LogCapture log;
    EXPECT_EQ(Cameras::Open("/nowhere.png"), nullptr);
    EXPECT_TRUE(log.Contains("no camera named /nowhere.png"));
}

TEST_F(CameraFeedTest, AVideoDeviceThatCannotBeOpenedIsLoggedAndGivesNoFrame) {
    Cameras::Use({"/dev/video-none"});
    auto feed = Cameras::Open("/dev/video-none");
    ASSERT_TRUE(feed);
    ASSERT_TRUE(dynamic_cast<V4l2CameraFeed*>(feed.get()));
    LogCapture log;
    EXPECT_FALSE(feed->Start());
    EXPECT_TRUE(log.Contains("camera /dev/video-none: cannot open"));
    EXPECT_EQ(feed->Frame(), nullptr);
    feed->Stop();  // stopping twice is harmless
}

}  // namespace

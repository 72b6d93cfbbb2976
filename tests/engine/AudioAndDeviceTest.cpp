/*
 * Exercises sound, toasts, vibration, sharing, image downloads and the file camera without real
 * hardware, judging them by what they leave behind: the audio record, captured log lines, screen
 * effects and returned frames. Effects and download answers move on only as the tests advance
 * frames, so the checks are placed before and after those steps. The audio record is shared by the
 * whole process and is therefore cleared for each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Music.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/device/CameraFeed.h"
#include "engine/device/Device.h"
#include "engine/device/ScreenEffects.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "support/ScopedDataDir.h"

using namespace engine;

namespace {

class AudioAndDeviceTest : public ::testing::Test {
protected:
    AudioAndDeviceTest() { Audio::ClearRecord(); }
    test::ScopedDataDir data;
};

TEST_F(AudioAndDeviceTest, WithoutADeviceSourcesStillRecordWhatPlayed) {
    ASSERT_FALSE(Audio::deviceOpen());
    Node& n = SceneManager::Get().CreateRoot("sound");
    auto& source = n.AddComponent<AudioSource>();
    source.clip = AudioClip::Load("audio/draw");
    ASSERT_TRUE(source.clip) << "the packed cue exists";
    source.Play();
    // The second Play is muted and must add nothing: the record expected below holds a single
    // "play audio/draw" for two calls.
    source.mute = true;
    source.Play();
    Music::Play("audio/bgm");
    Music::Stop();
    EXPECT_EQ(Audio::record(), (std::vector<std::string>{"play audio/draw", "music audio/bgm", "stop music"}));
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("audio/none"), nullptr);
    EXPECT_TRUE(log.Contains("missing sound resource: audio/none"));
}

// A device the sound library cannot open, whether or not the machine has a sound card.
TEST_F(AudioAndDeviceTest, NoSoundDeviceIsOneLineOfOursAndNoneOfTheSoundLibrarys) {
    // Copied into a string because setenv may invalidate the pointer getenv returned. An unset
    // variable and an empty one both become "", and both end up unset again below.
    const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "no_such_sound_card", 1);
    LogCapture log;
    testing::internal::CaptureStderr();
    const bool opened = Audio::Open();
    const std::string err = testing::internal::GetCapturedStderr();
    // Closing the device and restoring the environment come before the assertions, since a failed
    // ASSERT leaves the test at once and would pass the changed settings on to later tests.
    if (opened) Audio::Close();
    unsetenv("AUDIODEV");
    if (driver.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", driver.c_str(), 1);

    EXPECT_FALSE(opened);
    // Must be an ASSERT, because the loop below indexes the first captured line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no audio device"));
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line, "[warning] " + log.Lines()[0]) << "only our own line on stderr";
}

TEST_F(AudioAndDeviceTest, ToastsAreLoggedAndVibrationShakesTheView) {
    LogCapture log;
    Device::Toast("获取失败!");
    Device::Vibrate(30);
    EXPECT_TRUE(log.Contains("toast: 获取失败!"));
    EXPECT_EQ(ScreenEffects::toast(), "获取失败!");
    AdvanceFrames(1);
    // The shake shows after one frame and must be back to exactly zero once 0.3 seconds have
    // passed.
    EXPECT_NE(ScreenEffects::shakeOffset(), 0.f);
    AdvanceSeconds(0.3);
    EXPECT_EQ(ScreenEffects::shakeOffset(), 0.f);
}

TEST_F(AudioAndDeviceTest, ShareNeedsTheFileAndDownloadsAnswerInALaterFrame) {
    LogCapture log;
    EXPECT_FALSE(Device::Share(data.path() / "missing.jpg"));
    Bitmap b(4, 4);
    const auto file = data.path() / "icon.png";
    ASSERT_TRUE(b.SavePng(file));
    EXPECT_TRUE(Device::Share(file));
    EXPECT_TRUE(log.Contains("share: " + file.string()));
    EXPECT_TRUE(log.Contains("toast: 已保存到 " + file.string())) << "the player is told where the file went";

    std::shared_ptr<Bitmap> got;
    int answers = 0;
    // Both callbacks hold references to this test's locals, so the frame that delivers them has to
    // run before the test returns.
    Device::DownloadImage("file://" + file.string(), [&](std::shared_ptr<Bitmap> image) {
        got = std::move(image);
        ++answers;
    });
    Device::DownloadImage("https://example.invalid/icon.png", [&](std::shared_ptr<Bitmap> image) {
        EXPECT_EQ(image, nullptr) << "no network on this build";
        ++answers;
    });
    // No answer may arrive inside the DownloadImage call itself; one frame later both are in, the
    // failed download answering with null rather than staying silent.
    EXPECT_EQ(answers, 0);
    AdvanceFrames(1);
    EXPECT_EQ(answers, 2);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width(), 4);
}

TEST_F(AudioAndDeviceTest, TheFileCameraShowsItsPictureAsASensorWould) {
    FileCameraFeed missing(data.path() / "none.png");
    EXPECT_FALSE(missing.Start());
    const auto file = data.path() / "camera.png";
    ASSERT_TRUE(Bitmap(8, 6).SavePng(file));
    FileCameraFeed feed(file);
    ASSERT_TRUE(feed.Start());
    // A phone's sensor lies across the picture: 8 wide and 6 high arrives 6 wide and 8 high.
    EXPECT_EQ(feed.Frame()->width(), 6);
    EXPECT_EQ(feed.Frame()->height(), 8);
    feed.Stop();
    EXPECT_EQ(feed.Frame(), nullptr);
}

}  // namespace

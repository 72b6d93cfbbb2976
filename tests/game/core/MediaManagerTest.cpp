/*
 * Checks which sounds the scene's MediaManager starts, by reading the engine's record of played
 * clips and the clip each cue player holds. Music plays from the "bgm" node when the manager
 * starts, cues go round three players, and both obey the switches in GameData. Those switches are
 * static and the play record is shared, so progress is reset around each test and the record is
 * cleared before it.
 */
#include "game/core/MediaManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameData.h"
#include "support/ScopedDataDir.h"

namespace {

class MediaManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::ResetForTesting();
        engine::Audio::ClearRecord();
    }
    void TearDown() override { GameData::ResetForTesting(); }

    // The scene's sound node as the layouts give it: music on "bgm", cue players beside it.
    MediaManager& Start() {
        engine::Node& root = engine::SceneManager::Get().CreateRoot("MediaManager");
        root.CreateChild("bgm").AddComponent<engine::AudioSource>().clip = engine::AudioClip::Load("audio/bgm");
        for (const char* player : {"audio_1", "audio_2", "audio_3"}) root.CreateChild(player);
        // Added last, because the manager starts the music as soon as it comes up and needs the
        // "bgm" source and its clip to be there.
        return root.AddComponent<MediaManager>();
    }
    static std::vector<std::string> Played() { return engine::Audio::record(); }
    // The clip cue player `player` (0..2) holds, as the scene's node "audio_<player + 1>" has it.
    static std::string ClipOn(int player) {
        const engine::Node* node = engine::SceneManager::Get().Find("MediaManager/audio_" + std::to_string(player + 1));
        const auto* source = node ? node->GetComponent<engine::AudioSource>() : nullptr;
        return source && source->clip ? source->clip->path() : "<none>";
    }

    test::ScopedDataDir data_;
};

TEST_F(MediaManagerTest, StartingBecomesTheManagerReadsTheSwitchesAndStartsTheMusic) {
    MediaManager& manager = Start();
    EXPECT_EQ(MediaManager::GetInstance(), &manager);
    EXPECT_EQ(Played(), std::vector<std::string>{"play audio/bgm"});
    for (int player = 0; player < 3; ++player) EXPECT_EQ(ClipOn(player), "<none>") << "cue player " << player;
    manager.PlayAudio("draw");
    EXPECT_EQ(ClipOn(0), "audio/draw");
}

TEST_F(MediaManagerTest, StoredSwitchesAreLoadedBeforeAnythingPlays) {
    // Stored before Start, since the manager reads the switches as it comes up and would otherwise
    // begin the music.
    engine::Prefs::SetInt("isBgm", 0);
    engine::Prefs::SetInt("isAudio", 0);
    MediaManager& manager = Start();
    EXPECT_FALSE(GameData::isBgm);
    manager.PlayAudio("reward");
    EXPECT_TRUE(Played().empty());
}

TEST_F(MediaManagerTest, TheSoundSwitchActsOnTheNextCue) {
    MediaManager& manager = Start();
    // Removes the music's own start from the record, so that only cues are left to compare.
    engine::Audio::ClearRecord();
    GameData::SetAudio();  // off
    manager.PlayAudio("reward");
    EXPECT_TRUE(Played().empty());

    GameData::SetAudio();  // on
    manager.PlayAudio("reward");
    EXPECT_EQ(Played(), std::vector<std::string>{"play audio/reward"});
    EXPECT_EQ(ClipOn(0), "audio/reward") << "the silent cue took no player's turn";
}

TEST_F(MediaManagerTest, CuesTakeThePlayersInTurnSoTheFourthCutsOffTheFirst) {
    MediaManager& manager = Start();
    // The first three cues take players 0, 1 and 2; the fourth comes round to player 0 and
    // replaces "draw" there.
    for (const char* cue : {"draw", "warn", "button", "reward"}) manager.PlayAudio(cue);
    EXPECT_EQ(ClipOn(0), "audio/reward");
    EXPECT_EQ(ClipOn(1), "audio/warn");
    EXPECT_EQ(ClipOn(2), "audio/button");
    manager.PlayAudio("draw");
    EXPECT_EQ(ClipOn(1), "audio/draw") << "the fifth takes the second player";
}

TEST_F(MediaManagerTest, AnUnknownCuePlaysNothingAndKeepsItsTurn) {
    MediaManager& manager = Start();
    engine::Audio::ClearRecord();
    manager.PlayAudio("applause");
    EXPECT_TRUE(Played().empty());
    // The turn may move on only for a cue that has a clip. If "applause" had used up a turn,
    // "warn" would be on player 1.
    manager.PlayAudio("warn");
    EXPECT_EQ(ClipOn(0), "audio/warn");
    EXPECT_EQ(ClipOn(1), "<none>");
}

TEST_F(MediaManagerTest, MusicStartsOnlyWithTheMusicSwitchOn) {
    MediaManager& manager = Start();
    GameData::SetBgm();  // off
    engine::Audio::ClearRecord();
    manager.PlayBgm();
    EXPECT_TRUE(Played().empty());
    GameData::SetBgm();  // on
    manager.PlayBgm();
    // A single entry also shows that turning the switch on starts nothing by itself; PlayBgm has
    // to be called.
    EXPECT_EQ(Played(), std::vector<std::string>{"play audio/bgm"});
}

TEST_F(MediaManagerTest, ASceneWithoutAManagerStaysSilent) {
    MediaManager::Play("draw");
    EXPECT_TRUE(Played().empty());
    // A manager that is destroyed must also give up its place as the instance, so that later calls
    // find none.
    Start().node().Destroy();
    engine::SceneManager::Get().EndOfFrame();
    EXPECT_EQ(MediaManager::GetInstance(), nullptr);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/board/FinishPanel.h"
#include "game/core/GameData.h"
#include "game/picture/ShareImage.h"
#include "game/picture/TimeLapse.h"
#include "game/picture/TimeLapseGif.h"
#include "game/picture/TimeLapsePlayer.h"
#include "support/DecodedGif.h"

using engine::AdvanceSeconds;

namespace controls_test {
namespace {

const engine::Color kRed = engine::Color::FromBytes(255, 0, 0);
const engine::Color kBlue = engine::Color::FromBytes(0, 0, 255);
const engine::Color kGreen = engine::Color::FromBytes(0, 160, 0);

// The fixture's pictures are the player's own (id -1): the replay and the animation are the
// same for them as for catalogue pictures.
class FinishReplayTest : public ControlsTest {
protected:
    // Eight cells painted right to left, bottom row then top row, then the finish sequence.
    void FinishPainting() {
        std::vector<engine::Color> pixels;
        for (int i = 0; i < 8; ++i) pixels.push_back(i % 3 == 0 ? kRed : i % 3 == 1 ? kBlue : kGreen);
        Open(4, 2, pixels);
        for (const int y : {0, 1})
            for (int x = 3; x >= 0; --x) PaintCell(x, y);
        AdvanceSeconds(1.6);  // zoom out and recentre, then the panel opens
        ASSERT_TRUE(Shown("finished_panel"));
    }
    TimeLapsePlayer& Player() const { return *Ui("finished_panel/finish").GetComponent<TimeLapsePlayer>(); }
    // What the panel's picture shows now.
    const std::shared_ptr<engine::Bitmap>& Picture() const {
        return Ui("finished_panel/finish").GetComponent<engine::Image>()->sprite->bitmap();
    }
    void Tap(const std::string& path) const { Ui(path).GetComponent<engine::Button>()->Click(); }
};

TEST_F(FinishReplayTest, ThePanelPaintsThePictureAgainInTheOrderItWasPainted) {
    FinishPainting();
    TimeLapsePlayer& player = Player();
    ASSERT_NE(player.lapse(), nullptr);
    EXPECT_TRUE(player.playing());
    EXPECT_EQ(Picture(), player.frame());
    // The record's order: right to left along the bottom row first.
    EXPECT_EQ(player.lapse()->cells().front().index, 3);
    EXPECT_EQ(player.lapse()->cells().back().index, 4);
    EXPECT_TRUE(Shown("finished_panel/btn_replay"));

    AdvanceSeconds(2);
    const int half = player.shownCells();
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 8);
    EXPECT_EQ(Picture()->Pixels(), player.lapse()->Frame(half).Pixels());
    AdvanceSeconds(2.1);
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(Picture()->Pixels(), board().GetPixels()) << "it ends on the picture as finished";
}

TEST_F(FinishReplayTest, ATapOnThePanelSkipsAndReplayPlaysAgain) {
    FinishPainting();
    AdvanceSeconds(0.5);
    TimeLapsePlayer& player = Player();
    ASSERT_TRUE(player.playing());
    const int clicks = Played("button");
    Tap("finished_panel/tap_skip");
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(Picture()->Pixels(), board().GetPixels());
    EXPECT_EQ(Played("button"), clicks + 1);
    Tap("finished_panel/tap_skip");
    EXPECT_EQ(Played("button"), clicks + 1) << "nothing left to skip";

    Tap("finished_panel/btn_replay");
    EXPECT_TRUE(player.playing());
    EXPECT_EQ(player.shownCells(), 0);
    EXPECT_EQ(Picture()->Pixels(), player.lapse()->start());
    AdvanceSeconds(4.1);
    EXPECT_EQ(Picture()->Pixels(), board().GetPixels());
}

TEST_F(FinishReplayTest, SharingTheAnimationHandsAGifOfTheReplayToTheShareSheet) {
    FinishPainting();
    ASSERT_TRUE(Shown("finished_panel/btn_share_gif"));
    const float share = Ui("finished_panel/btn_share").localPosition().x;
    EXPECT_EQ(Ui("finished_panel/btn_share_gif").localPosition().x, 0) << "between the share and home buttons";
    EXPECT_EQ(Ui("finished_panel/btn_home").localPosition().x, -share);

    Tap("finished_panel/btn_share_gif");
    const auto file = data_.path() / TimeLapseGif::kFileName;
    EXPECT_EQ(device_->shares, std::vector{file});
    const auto gif = test::DecodedGif::Read(file);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->width, 512);
    EXPECT_EQ(gif->height, 768);
    EXPECT_EQ(gif->frames.size(), 9u);
    // The same as the still share image of the finished picture.
    const auto still = ShareImage::Make(board().GetPixels(), 4, 2, ShareImage::LoadBanner().get()).ToRgbaTopDown();
    std::vector<std::uint8_t> rgb;
    for (size_t i = 0; i < still.size(); i += 4) rgb.insert(rgb.end(), {still[i], still[i + 1], still[i + 2]});
    EXPECT_EQ(gif->frames.back(), rgb);
}

// The tutorial's picture can be finished without a record of its painting: it shows still,
// with nothing to replay or animate, and the row centres on the two buttons left.
TEST_F(FinishReplayTest, APictureWhoseRecordDoesNotPaintItShowsStill) {
    GameData::texture_id = 7;
    UI2DManager& ui = Open(2, 1, {kRed, kBlue});
    ui.OnPassLevel(board().ti->GetTexture(), true);
    AdvanceSeconds(0.5);
    EXPECT_EQ(Picture(), board().ti->GetTexture());
    EXPECT_FALSE(Shown("finished_panel/btn_replay"));
    EXPECT_FALSE(Shown("finished_panel/btn_share_gif"));
    const float share = Ui("finished_panel/btn_share").localPosition().x;
    EXPECT_LT(share, 0);
    EXPECT_EQ(Ui("finished_panel/btn_home").localPosition().x, -share);
    Tap("finished_panel/tap_skip");  // nothing plays: the tap is harmless
    EXPECT_EQ(Picture(), board().ti->GetTexture());
}

}  // namespace
}  // namespace controls_test

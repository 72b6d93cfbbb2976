/*
 * Opens the gallery's picture picker over a stored set of finished and hung pictures, chooses
 * cells, and checks the frames, the incomes and the stored slot list. Finished pictures must be
 * written before Hang, whose restart loads them together with the slots; then Open shows the
 * gallery and Choose opens the picker for one frame. From there a choice goes through a cell's
 * click handler, a simulated finger, or straight to the panel's ChangeFrameShow.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GalleryFixture.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollArea.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/core/StoredList.h"
#include "game/gallery/FrameCell.h"
#include "game/gallery/FrameScroller.h"
#include "game/gallery/GalleryFrame.h"
#include "game/picture/TimeLapsePlayer.h"
#include "game/picture/TimeLapsePopup.h"
#include "support/AllOrNothing.h"

namespace gallery_test {
namespace {

class FramePickerTest : public GalleryTest {
protected:
    // Writes to the store only. GameData takes the list in at the next restart, which Hang does,
    // so this has to be called before Hang.
    void Finish(const std::vector<int>& ids) { engine::Prefs::SetString("finished_list", StoredList::Join(ids)); }

    // Opens the picker for frame k of the first wall and lets its list fill.
    void Choose(int k) {
        gallery().ShowSelectSlider(*gallery().wall_one.frame_list[static_cast<size_t>(k)]);
        engine::AdvanceFrames(2);
    }
    engine::Node& Cells() const { return Ui("GalleryPanel/select_slider/Scroller/Content"); }
    // The cell of a finished picture, the list scrolled to it (only cells in view exist).
    FrameCell& Cell(int id) const {
        // A cell's place follows from the picture's position in finished_list: the third one
        // starts at 2 * kCellSize. The frame after the scroll lets the list fill that stretch with
        // cells. Inactive children are skipped, so a cell that isn't on show can't be returned. An
        // unfinished picture or a missing cell throws, which ends the test with the picture's id.
        const auto at = std::ranges::find(GameData::finished_list, id);
        if (at == GameData::finished_list.end())
            throw std::runtime_error("picture " + std::to_string(id) + " is not finished");
        auto* scroll = Ui("GalleryPanel/select_slider/Scroller").GetComponent<engine::ScrollArea>();
        scroll->SetOffset({FrameScroller::kCellSize * static_cast<float>(at - GameData::finished_list.begin()), 0});
        engine::AdvanceFrames(1);
        for (const auto& child : Cells().children())
            if (auto* cell = child->GetComponent<FrameCell>();
                cell && child->activeSelf() && cell->picture() && cell->picture()->id == id)
                return *cell;
        throw std::runtime_error("no picker cell for picture " + std::to_string(id));
    }
    // The cell's "已展示": its picture hangs in some frame and cannot be chosen.
    static bool MarkedShown(const FrameCell& cell) { return cell.node().Find("shown")->activeSelf(); }
    // Counts active children only, since the content node may also hold inactive ones.
    int ActiveCells() const {
        return static_cast<int>(
            std::ranges::count_if(Cells().children(), [](const auto& c) { return c->activeSelf(); }));
    }
};

TEST_F(FramePickerTest, WithNothingFinishedTheListIsEmpty) {
    Hang({0, 0, 0});
    Open();
    Choose(0);
    EXPECT_EQ(ActiveCells(), 0);
    EXPECT_TRUE(Shown("GalleryPanel/select_slider/empty"));
}

TEST_F(FramePickerTest, CellsShowThePictureItsStarsAndWhetherItHangs) {
    const int level3 = PicturesOfLevel(3, 1)[0], level1 = PicturesOfLevel(1, 1)[0];
    Finish({level3, level1});
    Hang({level1, 0, 0});
    Open();
    Choose(1);
    EXPECT_FALSE(Shown("GalleryPanel/select_slider/empty"));
    EXPECT_EQ(ActiveCells(), 2);
    FrameCell& cell = Cell(level3);
    EXPECT_EQ(cell.node().name(), ConfigManager::config_texture->GetData(level3)->name)
        << "cells are named by their picture";
    EXPECT_NE(cell.node().Find("icon")->GetComponent<engine::Image>()->sprite, nullptr);
    // A level-3 picture has stars 1 to 3 on and the later ones off, so a cell that lit them all
    // would fail too.
    for (int k = 1; k <= FrameCell::kStars; ++k)
        EXPECT_EQ(cell.node().Find("star_level/star_" + std::to_string(k))->activeSelf(), k <= 3) << k;
    EXPECT_FALSE(MarkedShown(cell));
    EXPECT_TRUE(MarkedShown(Cell(level1))) << "it hangs in the first frame";
    EXPECT_TRUE(Shown("GalleryPanel/select_slider/Scroller/Content/" + cell.node().name() + "/online_income"));
}

TEST_F(FramePickerTest, ReplacingAPictureMakesItSelectableAgain) {
    const auto ids = PicturesOfLevel(2, 3);
    const int a = ids[0], b = ids[1], c = ids[2];
    Finish({a, b, c});
    Hang({a, 0, 0});
    GalleryPanel& g = Open();

    Choose(1);  // an empty frame: the other cells keep their state
    Cell(c).OnButtonClick();
    EXPECT_EQ(GameData::gallery_show[1], c);
    EXPECT_TRUE(MarkedShown(Cell(a)));
    EXPECT_FALSE(MarkedShown(Cell(b)));
    EXPECT_TRUE(MarkedShown(Cell(c)));
    EXPECT_TRUE(Shown("GalleryPanel/select_slider")) << "the picker stays open after a choice";

    Choose(0);  // A's frame gets B
    Cell(b).OnButtonClick();
    EXPECT_EQ(GameData::gallery_show[0], b);
    EXPECT_FALSE(MarkedShown(Cell(a))) << "the replaced picture can be hung again";
    EXPECT_EQ(g.wall_one.frame_list[0]->GetId(), b);
    EXPECT_EQ(Played("warn"), 0);
    // B hangs in this frame by now, so a second click on its cell is refused: one warning sound,
    // one toast, and the slot stays as it was.
    Cell(b).OnButtonClick();
    EXPECT_EQ(Played("warn"), 1);
    EXPECT_EQ(device_->toasts, std::vector<std::string>{"已展示"});
    EXPECT_EQ(GameData::gallery_show[0], b);
}

TEST_F(FramePickerTest, AChoiceChangesTheIncomesAtOnceButNotTheVisitorsOnTheFloor) {
    const auto ids = PicturesOfLevel(5, 1);
    Finish(ids);
    Hang({PicturesOfLevel(1, 1)[0], 0, 0});
    GalleryPanel& g = Open();
    const int before = GameData::gallery_login_income();
    std::vector<bool> visitors;
    // Taken before the choice, as the order and state of each figure and not just a count, so that
    // one visitor swapped for another would show up as well.
    for (ManObj* man : g.wall_one.floor_man_list) visitors.push_back(man->node().activeSelf());
    const std::string viewers = Text("GalleryPanel/coin/veiwer/text");
    Choose(1);
    Cell(ids[0]).OnButtonClick();
    // The chosen frame was empty, so the income grows by the full level-5 amount with nothing
    // taken off for a replaced picture.
    EXPECT_EQ(GameData::gallery_login_income(), before + GameData::income_data_manager()->GetData(5)->login_income);
    EXPECT_EQ(Text("GalleryPanel/coin/income_text"), std::to_string(GameData::gallery_login_income()) + "/分钟");
    EXPECT_NE(Text("GalleryPanel/coin/veiwer/text"), viewers) << "a level-5 picture brings 15 to 35 more visitors";
    std::vector<bool> after;
    for (ManObj* man : g.wall_one.floor_man_list) after.push_back(man->node().activeSelf());
    EXPECT_EQ(after, visitors);
}

TEST_F(FramePickerTest, APictureHungElsewhereMovesToTheChosenFrame) {
    const int a = PicturesOfLevel(1, 1)[0];
    Hang({a, 0, 0});
    GalleryPanel& g = Open();
    g.ShowSelectSlider(*g.wall_one.frame_list[2]);
    // Goes straight to the panel, because the picker's cell refuses a picture that already hangs.
    // The panel itself has to empty the old slot when it fills the new one; otherwise the picture
    // would earn from two frames.
    g.ChangeFrameShow(a);
    EXPECT_EQ(GameData::gallery_show[0], 0);
    EXPECT_EQ(GameData::gallery_show[2], a);
    EXPECT_EQ(std::ranges::count(GameData::gallery_show, a), 1);
    const auto stored = StoredList::Pieces(engine::Prefs::GetString("gallery_show"));
    ASSERT_EQ(stored.size(), 90u);
    EXPECT_EQ(stored[0], "0");
    EXPECT_EQ(stored[2], std::to_string(a));
    EXPECT_EQ(g.wall_one.frame_list[0]->GetId(), 0) << "the frame it left shows empty";
    EXPECT_EQ(GameData::gallery_login_income(), GameData::income_data_manager()->GetData(1)->login_income)
        << "earned once";
}

// Held on a cell, the picker plays the picture's painting again and hangs nothing; a tap
// still hangs it, and a swipe still scrolls the list.
TEST_F(FramePickerTest, ALongPressPlaysThePaintingAndATapStillHangsIt) {
    const auto ids = PicturesOfLevel(1, 4);
    for (int id : ids) FinishWhole(*ConfigManager::config_texture->GetData(id));
    Hang({0, 0, 0});
    Open();
    Choose(0);
    // Measured while the list is scrolled to the first picture, so the point belongs to that cell
    // only at this offset. It is used again for the swipe below, after the list has been scrolled
    // back.
    const engine::Rect r = engine::Screen::ScreenRect(Cell(ids[0]).node());
    const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};

    Press(centre);
    // Long enough to count as a long press. The finger lifts on the same cell, so the release
    // would hang the picture if it were still taken as a tap.
    engine::AdvanceSeconds(0.6);
    Release(centre);
    engine::Node* popup = engine::SceneManager::Get().FindActiveBySuffix(TimeLapsePopup::kNodeName);
    ASSERT_NE(popup, nullptr);
    const TimeLapsePlayer& player = *popup->GetComponent<TimeLapsePopup>()->player();
    // The playback is compared with itself a second later: a still picture, even a complete one,
    // would not raise the count.
    const int early = player.shownCells();
    engine::AdvanceSeconds(1);
    EXPECT_GT(player.shownCells(), early);
    EXPECT_EQ(GameData::gallery_show[0], 0) << "a long press hangs nothing";
    Touch("TimeLapsePopup/btn_close_timelapse");
    EXPECT_FALSE(popup->activeSelf());

    Touch("GalleryPanel/select_slider/Scroller/Content/" + Cell(ids[0]).node().name());
    EXPECT_EQ(GameData::gallery_show[0], ids[0]);

    auto* scroll = Ui("GalleryPanel/select_slider/Scroller").GetComponent<engine::ScrollArea>();
    // Brings the first cell back under the point measured above, so the swipe starts on a cell and
    // could in principle become a long press.
    scroll->SetOffset({});
    engine::AdvanceFrames(1);
    Press(centre);
    // Ten steps of 20 pixels make a drag of 200. The finger then rests for the same 0.6 seconds
    // that opened the popup before, which shows that a press that has moved no longer counts as a
    // long one.
    for (int i = 1; i <= 10; ++i) {
        engine::Input::SetFinger(0, true, centre - engine::Vec2{20.f * static_cast<float>(i), 0});
        engine::AdvanceFrames(1);
    }
    engine::AdvanceSeconds(0.6);
    Release(centre - engine::Vec2{200, 0});
    EXPECT_GT(scroll->offset().x, 100) << "the list follows the finger";
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
}  // namespace gallery_test

namespace gallery_test {
namespace {

// Moving takes the picture off its old frame and hangs it on the new one in one commit: a
// failure halfway must not leave it on neither wall.
TEST_F(FramePickerTest, AMoveIsStoredWholeOrNotAtAll) {
    const int a = PicturesOfLevel(1, 1)[0];
    Hang({a, 0, 0});
    test::ExpectAllOrNothing(
        "picture moved to another frame",
        [&] {
            // The setup starts again from the store, so an attempt begins with what was really
            // saved and not with slots left in memory by an earlier one. The picker must be open
            // for the third frame, because ChangeFrameShow hangs the picture on the chosen frame.
            StartAsANewProcess();
            Open();
            gallery().ShowSelectSlider(*gallery().wall_one.frame_list[2]);
        },
        [&] { gallery().ChangeFrameShow(a); });
}

}  // namespace
}  // namespace gallery_test

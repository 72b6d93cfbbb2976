/*
 * Drives the maker tab as a player would, with taps, clicks and dropped photos, and checks what
 * the panel shows, saves and stores. Camera pictures are compared byte for byte with Converted,
 * which runs the same conversion on the same fixture, so a mismatch points to the wrong frame,
 * step, camera or palette. Saved creations are files in the data folder plus a list in Prefs, and
 * tests that need some write both before OpenMaker. Frames advance only when the fixture advances
 * them, so a test waits after an action before it reads the refreshed preview.
 */
#include "game/maker/ProduceScroller.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <utility>

#include "MakerFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/device/Cameras.h"
#include "engine/device/PhotoDrop.h"
#include "engine/image/Bitmap.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/BackTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "game/core/GameData.h"
#include "game/maker/CreationList.h"
#include "game/maker/PaletteSwitch.h"
#include "game/maker/PhotoConversion.h"
#include "game/maker/ProduceCell.h"
#include "game/ui/ConfirmDialog.h"
#include "support/ExifJpeg.h"

namespace maker_test {
namespace {

using engine::RgbImage;

// The picture the maker's photo conversion makes of a camera seeing `photo`.
RgbImage Converted(const std::filesystem::path& photo, int diff, engine::CameraMount mount, int camera,
                   PhotoPalette::Mode palette = PhotoPalette::Mode::Classic) {
    // The file stands in for a camera, with the mount and index that the panel would give it;
    // tests expect Front with index 1 and Back with index 0.
    engine::FileCameraFeed feed(photo, mount);
    EXPECT_TRUE(feed.Start());
    return PhotoConversion::DrawImage(*feed.Frame(), diff, camera, palette);
}

RgbImage Filled(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    RgbImage picture(PhotoPanel::kSize, PhotoPanel::kSize);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            std::uint8_t* p = picture.Pixel(x, y);
            p[0] = r, p[1] = g, p[2] = b;
        }
    return picture;
}

// The default tells a list that was never stored from one stored empty, which is what deleting the
// last creation leaves.
std::string Stored() { return engine::Prefs::GetString(CreationList::kKey, "<none>"); }

float SliderValue() { return Part("camPanel/Slider")->GetComponent<engine::Slider>()->value(); }
std::string LevelsText() { return Text("camPanel/Slider/levels"); }
std::string KnobText() { return Text("camPanel/btn_palette/knob/Text"); }
float X(const std::string& path) { return Part(path)->localPosition().x; }
float KnobX() { return X("camPanel/btn_palette/knob"); }
float HalfX(const char* half) { return X(std::string("camPanel/btn_palette/") + half); }
bool LiveControlsShown() {
    return Shown("camPanel/btn_save") && Shown("camPanel/btn_camera") && Shown("camPanel/Slider") &&
           Shown("camPanel/btn_palette");
}
// Not the opposite of LiveControlsShown: that is already false when one control is hidden, while a
// false result here means that all four are.
bool AnyLiveControlShown() {
    return Shown("camPanel/btn_save") || Shown("camPanel/btn_camera") || Shown("camPanel/Slider") ||
           Shown("camPanel/btn_palette");
}
bool CreationChoicesShown() { return Shown("camPanel/btn_enter") && Shown("camPanel/btn_delete"); }

TEST_F(MakerTest, LiveModeShowsTheConvertedCameraAndSavingKeepsItAsACreation) {
    ProduceScroller& maker = OpenMaker();
    ASSERT_NE(Cell("camera"), nullptr);
    GoLive(maker);
    EXPECT_TRUE(Live());
    EXPECT_EQ(Text("camPanel/title"), "拍照创作");
    EXPECT_EQ(LevelsText(), "每种颜色 3 级");
    EXPECT_EQ(SliderValue(), 5);
    EXPECT_TRUE(LiveControlsShown());
    EXPECT_FALSE(Shown("camPanel/btn_enter") || Shown("camPanel/btn_delete"));
    const RgbImage expected = Converted(Fixture("photo.png"), 112, engine::CameraMount::Back, 0);
    EXPECT_EQ(Preview().bytes(), expected.bytes());

    maker.CloseWebCam();
    EXPECT_FALSE(Shown("camPanel"));
    ASSERT_EQ(Listed().size(), 2u);
    const std::string file = Listed()[1];
    EXPECT_EQ(std::filesystem::path(file).parent_path(), engine::Paths::Data());
    // Each path in the stored list is followed by a semicolon, the last one too.
    EXPECT_EQ(Stored(), file + ";");
    const auto saved = engine::Bitmap::LoadFile(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(RgbImage::FromBitmap(*saved).bytes(), expected.bytes());
    // The routine that releases the camera needs frames to run, so it is checked after a short
    // wait.
    Wait(0.1);
    EXPECT_FALSE(maker.photoPanel().CameraOn()) << "the routine lets the camera go";
    EXPECT_NE(Cell(std::filesystem::path(file).stem().string()), nullptr);
}

TEST_F(MakerTest, WithoutAWorkingCameraLiveModeWarnsAndKeepsItsPicture) {
    // No camera at all, a device that does not exist and a file that does not exist must all end
    // the same way.
    const std::vector<std::string> cameraLists[] = {{}, {"/dev/video-none"}, {"/no/such/photo.png"}};
    for (const auto& cameras : cameraLists) {
        // Each round builds its own maker, so the one from the round before has to go; toasts and
        // cues pile up across rounds and are compared with counts taken at the start.
        engine::SceneManager::Get().Clear();
        engine::Cameras::Use(cameras);
        const size_t toasts = device_->toasts.size();
        const int warns = Played("warn");
        ProduceScroller& maker = OpenMaker();
        // Taken before live mode starts; comparing the pointers later shows that no new sprite was
        // put in.
        const engine::Sprite* placeholder = PreviewSprite();
        GoLive(maker);
        const std::string list = cameras.empty() ? "none" : cameras[0];
        ASSERT_EQ(device_->toasts.size(), toasts + 1) << list;
        EXPECT_EQ(device_->toasts.back(), "未检测到摄像头") << list;
        EXPECT_EQ(Played("warn"), warns + 1) << list;
        EXPECT_TRUE(Live()) << list;
        EXPECT_EQ(PreviewSprite(), placeholder) << list;
        // Nothing was seen, so there is nothing to keep.
        maker.CloseWebCam();
        EXPECT_TRUE(Live()) << list;
        EXPECT_EQ(Listed().size(), 1u) << list;
    }
}

TEST_F(MakerTest, ARefusedPermissionStartsNoCameraAndShowsNothingNew) {
    engine::Cameras::SetPermission(false);
    ProduceScroller& maker = OpenMaker();
    const engine::Sprite* placeholder = PreviewSprite();
    GoLive(maker);
    EXPECT_TRUE(Live());
    EXPECT_FALSE(maker.photoPanel().CameraOn());
    EXPECT_TRUE(device_->toasts.empty());
    EXPECT_EQ(PreviewSprite(), placeholder);
}

TEST_F(MakerTest, WithOneCameraTheSwitchWarnsAndTheFeedGoesOn) {
    engine::Cameras::Use({Fixture("camera").string()});
    ProduceScroller& maker = OpenMaker();
    GoLive(maker);
    maker.OnChangeCameraClick();
    EXPECT_EQ(device_->toasts, std::vector<std::string>{"未检测到前置摄像头"});
    EXPECT_EQ(Played("warn"), 1);
    ASSERT_TRUE(maker.photoPanel().CameraOn());
    // The folder camera moves on one picture per refresh: the preview keeps changing.
    const RgbImage before = Preview();
    // The extra frame matters: 0.035 s alone rounds to 2 frames, or 0.033 s, which is too short
    // for a refresh, while with it the wait is 3 frames, or 0.05 s.
    Wait(PhotoPanel::kRefreshSeconds + 1.0 / 60);
    EXPECT_NE(Preview().bytes(), before.bytes());
}

TEST_F(MakerTest, TheSwitchOpensTheSecondCameraWhichShowsAMirror) {
    const auto photo = Fixture("photo.png").string();
    // The list order is the camera index: the first entry is the back camera, the second the front
    // one, and a second press returns to the first.
    engine::Cameras::Use({photo, Fixture("camera/frame_2.png").string()});
    ProduceScroller& maker = OpenMaker();
    GoLive(maker);
    maker.OnChangeCameraClick();
    Wait(0.2);
    EXPECT_EQ(Preview().bytes(), Converted(Fixture("camera/frame_2.png"), 112, engine::CameraMount::Front, 1).bytes());
    maker.OnChangeCameraClick();
    Wait(0.2);
    EXPECT_EQ(Preview().bytes(), Converted(photo, 112, engine::CameraMount::Back, 0).bytes());
    EXPECT_TRUE(device_->toasts.empty());
}

TEST_F(MakerTest, TheSliderSetsTheStepOfTheNextConversion) {
    ProduceScroller& maker = OpenMaker();
    GoLive(maker);
    const struct {
        float value;
        int step;
        const char* levels;  // 255 / step + 1 levels of each colour
    } cases[] = {
        {10, 32, "每种颜色 8 级"}, {5.9f, 112, "每种颜色 3 级"}, {0, 176, "每种颜色 2 级"}, {42, 176, "每种颜色 2 级"}};
    // At slider 10 the step is 32 and 255 / 32 + 1 gives 8 levels; 5.9 acts as 5, step 112 and 3
    // levels. Both 0 and 42 end at step 176, the coarsest here, with 2 levels.
    for (const auto& c : cases) {
        maker.OnChangeDiff(c.value);
        // The text follows the slider at once; the preview has the new step only after the next
        // refresh.
        EXPECT_EQ(LevelsText(), c.levels) << "slider " << c.value;
        Wait(0.1);
        EXPECT_EQ(Preview().bytes(), Converted(Fixture("photo.png"), c.step, engine::CameraMount::Back, 0).bytes())
            << "slider " << c.value;
    }
    // Live mode opens again at the middle of the slider.
    maker.ReturnProduce();
    GoLive(maker);
    EXPECT_EQ(LevelsText(), "每种颜色 3 级");
    EXPECT_EQ(SliderValue(), 5);
}

TEST_F(MakerTest, ThePaletteSwitchChangesTheReductionAndIsKeptForTheNextVisit) {
    ProduceScroller& maker = OpenMaker();
    GoLive(maker);
    EXPECT_TRUE(Shown("camPanel/btn_palette"));
    EXPECT_EQ(KnobText(), "经典") << "a new player starts classic";
    EXPECT_EQ(KnobX(), HalfX("classic"));
    EXPECT_EQ(LevelsText(), "每种颜色 3 级");

    const int clicks = Played("button");
    // The click goes through the button itself, so this covers its wiring and its sound as well as
    // the handler.
    Part("camPanel/btn_palette")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Played("button"), clicks + 1);
    EXPECT_EQ(engine::Prefs::GetInt(PhotoPalette::kKey, -1), 1);
    EXPECT_EQ(KnobText(), "自然");
    // Natural mode limits the whole picture, not each channel: step 112 allows 13 colours, and
    // step 32 at slider 10 allows 24.
    EXPECT_EQ(LevelsText(), "最多 13 种颜色");
    maker.OnChangeDiff(10);
    EXPECT_EQ(LevelsText(), "最多 24 种颜色");
    maker.OnChangeDiff(5);
    // The knob's text changes at once, but its place is checked only after time to slide.
    Wait(0.3);
    EXPECT_EQ(KnobX(), HalfX("natural")) << "the knob has slid over";
    const RgbImage natural =
        Converted(Fixture("photo.png"), 112, engine::CameraMount::Back, 0, PhotoPalette::Mode::Natural);
    EXPECT_EQ(Preview().bytes(), natural.bytes());
    // If both reductions gave the same picture, the preview check above would prove nothing about
    // the switch.
    EXPECT_NE(natural.bytes(), Converted(Fixture("photo.png"), 112, engine::CameraMount::Back, 0).bytes());

    // Saved as any creation is: a 64 x 64 picture of what the preview showed.
    maker.CloseWebCam();
    ASSERT_EQ(Listed().size(), 2u);
    const auto saved = engine::Bitmap::LoadFile(Listed()[1]);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), 64);
    EXPECT_EQ(RgbImage::FromBitmap(*saved).bytes(), natural.bytes());

    // The next home screen remembers the choice; the switch is only part of live mode.
    engine::SceneManager::Get().Clear();
    // Only the scene was cleared, so the choice has to come back from Prefs.
    ProduceScroller& again = OpenMaker();
    GoLive(again);
    EXPECT_EQ(KnobText(), "自然");
    EXPECT_EQ(KnobX(), HalfX("natural"));
    EXPECT_EQ(Preview().bytes(), natural.bytes());
    again.ReturnProduce();
    Cell(std::filesystem::path(Listed()[1]).stem().string())->GetComponent<ProduceCell>()->OnTap();
    EXPECT_FALSE(Shown("camPanel/btn_palette")) << "a creation's preview has no switch";
    again.CloseTex();
    GoLive(again);
    again.OnPaletteClick();
    EXPECT_EQ(engine::Prefs::GetInt(PhotoPalette::kKey, -1), 0);
    EXPECT_EQ(KnobText(), "经典");
    Wait(0.1);
    EXPECT_EQ(Preview().bytes(), Converted(Fixture("photo.png"), 112, engine::CameraMount::Back, 0).bytes());
}

TEST_F(MakerTest, TheStoredListShowsReadableCreationsAndKeepsTheRest) {
    const std::string a = WriteCreation("Photo_a", Filled(224, 0, 0));
    const std::string b = WriteCreation("Photo_b", Filled(0, 112, 0));
    const std::string damaged = (data_.path() / "Photo_damaged.png").string();
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the maker reads it.
    std::ofstream(damaged) << "not a picture";
    const std::string outside = "/tmp/elsewhere/Photo_x.png";
    const std::string missing = (data_.path() / "Photo_gone.png").string();
    // The list mixes two good paths with an empty entry, a file that is no picture, a path outside
    // the data folder, a file that does not exist, and a last piece with no semicolon after it.
    engine::Prefs::SetString(CreationList::kKey,
                             a + ";;" + b + ";" + damaged + ";" + outside + ";" + missing + ";" + "cut");
    // The capture starts before OpenMaker because the skipped paths are logged while the list is
    // read.
    engine::LogCapture log;
    ProduceScroller& maker = OpenMaker();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"camera", a, b}));
    for (const auto& skipped : {damaged, outside, missing}) EXPECT_TRUE(log.Contains(skipped)) << skipped;
    EXPECT_NE(Cell("Photo_a"), nullptr);
    EXPECT_NE(Cell("Photo_b"), nullptr);

    maker.photoPanel().DeleteConfirmed(a);  // as the question's 删除 does
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"camera", b}));
    // The rewritten list drops the deleted path, the empty entry and the unterminated piece, but
    // keeps the unreadable paths in their order.
    EXPECT_EQ(Stored(), b + ";" + damaged + ";" + outside + ";" + missing + ";");
    EXPECT_TRUE(std::filesystem::exists(damaged)) << "what cannot be shown is never deleted";
    // A path the list does not name is never deleted.
    maker.DeletePhoto(damaged);
    EXPECT_TRUE(std::filesystem::exists(damaged));
}

// 删除作品 only asks; the creation goes only when the question is answered 删除.
TEST_F(MakerTest, DeletingACreationAsksFirstAndCancelOrTheBackKeyKeepsIt) {
    const std::string kept = WriteCreation("Photo_kept", Filled(0, 0, 224));
    engine::Prefs::SetString(CreationList::kKey, kept + ";");
    ProduceScroller& maker = OpenMaker();
    ASSERT_NE(Cell("Photo_kept"), nullptr);
    Cell("Photo_kept")->GetComponent<ProduceCell>()->OnTap();
    ConfirmDialog* ask = ConfirmDialog::OnHomeScreen();
    ASSERT_NE(ask, nullptr);
    const std::pair<const char*, std::function<void()>> answers[] = {
        {"取消", [ask] { ask->OnCancel(); }},
        {"the back key", [] { engine::BackTarget::PressTopmost(); }},
    };
    for (const auto& [answer, give] : answers) {
        SCOPED_TRACE(answer);
        // The second round needs no new tap, because a cancelled question leaves the creation's
        // preview open.
        maker.DeleteTex();
        EXPECT_TRUE(ask->asking());
        EXPECT_EQ(engine::SceneManager::Get()
                      .Find("MainSceneManager/ConfirmDialog/box/title")
                      ->GetComponent<engine::Label>()
                      ->text,
                  "删除这幅作品？");
        EXPECT_TRUE(std::filesystem::exists(kept)) << "nothing is deleted while it asks";
        give();
        EXPECT_FALSE(ask->asking());
        EXPECT_TRUE(std::filesystem::exists(kept));
        EXPECT_EQ(Stored(), kept + ";");
        EXPECT_TRUE(Shown("camPanel")) << "the creation stays open";
    }
}

TEST_F(MakerTest, DeletingTheOnlyCreationStoresAnEmptyList) {
    const std::string only = WriteCreation("Photo_only", Filled(0, 0, 224));
    engine::Prefs::SetString(CreationList::kKey, only + ";");
    // Painting progress is stored under the creation's own path as the key; 0,0 is one painted
    // cell.
    engine::Prefs::SetString(only, "0,0:");
    ProduceScroller& maker = OpenMaker();
    ASSERT_NE(Cell("Photo_only"), nullptr);
    Cell("Photo_only")->GetComponent<ProduceCell>()->OnTap();
    maker.DeleteTex();
    ASSERT_NE(ConfirmDialog::OnHomeScreen(), nullptr);
    ConfirmDialog::OnHomeScreen()->OnConfirm();
    EXPECT_EQ(Stored(), "");
    EXPECT_FALSE(std::filesystem::exists(only));
    EXPECT_EQ(Listed(), std::vector<std::string>{"camera"});
    EXPECT_FALSE(Shown("camPanel"));
    Wait(0.1);
    EXPECT_EQ(Cell("Photo_only"), nullptr);
    EXPECT_TRUE(engine::Prefs::HasKey(only)) << "the progress record stays";
}

TEST_F(MakerTest, AThumbnailShowsPaintedCellsInColourAndTheRestGrey) {
    RgbImage picture = Filled(224, 112, 0);
    const std::string path = WriteCreation("Photo_half", picture);
    engine::Prefs::SetString(CreationList::kKey, path + ";");
    // Row 0 painted, and column 3 of row 5.
    std::string record;
    // The record is row,column pairs, each closed by a colon. The loop writes 0,0: to 0,63: for
    // the first row.
    for (int x = 0; x < 64; ++x) record += "0," + std::to_string(x) + ":";
    engine::Prefs::SetString(path, record + "5,3:");
    ProduceScroller& maker = OpenMaker();
    auto* cell = Cell("Photo_half")->GetComponent<ProduceCell>();
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(Shown("Scroller/Content/Photo_half/camera_look"));
    EXPECT_TRUE(Shown("Scroller/Content/Photo_half/thumb_frame"));
    const engine::Color colour = engine::Color::FromBytes(224, 112, 0);
    // The usual brightness weights: for 224, 112, 0 this is (0.299 * 224 + 0.587 * 112) / 255,
    // about 0.52 in each channel.
    const float g = 0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b;
    const auto& shown = cell->colors();
    ASSERT_EQ(shown.size(), 64u * 64u);
    EXPECT_EQ(shown[0], colour);
    EXPECT_EQ(shown[63], colour);
    // Cells are stored row by row, so column 3 of row 5 is index 3 + 5 * 64 = 323; the next one
    // and index 64, the start of row 1, are unpainted.
    EXPECT_EQ(shown[3 + 5 * 64], colour);
    EXPECT_EQ(shown[4 + 5 * 64], engine::Color(g, g, g, 1));
    EXPECT_EQ(shown[64], engine::Color(g, g, g, 1));
    // 64 + 1 cells of 4096 are 1.59 percent, and the fraction is dropped.
    EXPECT_EQ(cell->node().Find("detail")->GetComponent<engine::Label>()->text, "已涂色 1%");

    cell->OnTap();
    EXPECT_EQ(GameData::texture_path, path);
    EXPECT_FALSE(GameData::texture_name.has_value());
    EXPECT_EQ(GameData::texture_id, -1);
    EXPECT_TRUE(Shown("camPanel"));
    EXPECT_EQ(Text("camPanel/title"), "我的作品");
    EXPECT_TRUE(CreationChoicesShown());
    EXPECT_FALSE(AnyLiveControlShown());
    EXPECT_EQ(PreviewSprite()->bitmap()->Pixels(), shown) << "the preview is the thumbnail";
    maker.EnterGame();
    // No frame runs after EnterGame, so the scene switch is still waiting.
    EXPECT_TRUE(engine::SceneManager::Get().switchPending());
}

TEST_F(MakerTest, ShortEntriesAreTheCameraAndLongerOnesCreations) {
    const std::string never = WriteCreation("Photo_never", Filled(0, 112, 224));
    engine::Prefs::SetString(CreationList::kKey, never + ";");
    OpenMaker();
    auto* camera = Cell("camera")->GetComponent<ProduceCell>();
    const auto showsCamera = [camera] {
        return camera->node().Find("camera_look")->activeInHierarchy() &&
               !camera->node().Find("thumb_frame")->activeInHierarchy();
    };
    EXPECT_TRUE(showsCamera());
    EXPECT_TRUE(camera->colors().empty());
    // Nine characters are still short enough for the camera entry; a creation's full path is
    // longer.
    camera->SetData("123456789");
    EXPECT_TRUE(showsCamera());
    auto* creation = Cell("Photo_never")->GetComponent<ProduceCell>();
    // No record was stored under this creation's path, which reads as not started.
    EXPECT_EQ(creation->node().Find("detail")->GetComponent<engine::Label>()->text, "还没开始涂色");
    const auto& shown = creation->colors();
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](const engine::Color& c) {
        return c.r == c.g && c.g == c.b;
    })) << "a creation never coloured is grey all over";
}

TEST_F(MakerTest, AfterASaveEachCellPreviewsTheCreationItShows) {
    const std::string red = WriteCreation("Photo_red", Filled(224, 0, 0));
    const std::string blue = WriteCreation("Photo_blue", Filled(0, 0, 224));
    engine::Prefs::SetString(CreationList::kKey, red + ";" + blue + ";");
    ProduceScroller& maker = OpenMaker();
    // Saving adds a third cell while two exist, so a cell that kept the data of another creation
    // would show up below.
    const std::string saved = SaveOne(maker);
    Wait(0.1);
    for (const std::string& path : {red, blue, saved}) {
        engine::Node* cell = Cell(std::filesystem::path(path).stem().string());
        ASSERT_NE(cell, nullptr) << path;
        auto* view = cell->GetComponent<ProduceCell>();
        view->OnTap();
        EXPECT_EQ(GameData::texture_path, path);
        EXPECT_EQ(PreviewSprite()->bitmap()->Pixels(), view->colors()) << path;
        maker.CloseTex();
    }
}

TEST_F(MakerTest, ADroppedPhotoBecomesTheCameraOnlyOnTheMakerTab) {
    ProduceScroller& maker = OpenMaker();
    const auto photo = Fixture("camera/frame_3.png");
    engine::PhotoDrop::Deliver(photo);
    Wait(0.5);
    EXPECT_TRUE(Live());
    EXPECT_EQ(Preview().bytes(), Converted(photo, 112, engine::CameraMount::Back, 0).bytes());
    maker.OnChangeCameraClick();
    EXPECT_EQ(device_->toasts, std::vector<std::string>{"未检测到前置摄像头"});
    // Another photo while live replaces the first.
    engine::PhotoDrop::Deliver(Fixture("photo.png"));
    Wait(0.2);
    EXPECT_EQ(Preview().bytes(), Converted(Fixture("photo.png"), 112, engine::CameraMount::Back, 0).bytes());
    maker.CloseWebCam();
    EXPECT_EQ(Listed().size(), 2u);

    // Not a photo: refused with the warning cue.
    const int warns = Played("warn");
    engine::PhotoDrop::Deliver(data_.path() / "notes.txt");
    // Compared with a count, since the camera switch above has already played this cue.
    EXPECT_EQ(Played("warn"), warns + 1);
    EXPECT_FALSE(Shown("camPanel"));
    // Another tab is open: the maker takes nothing.
    maker.node().SetActive(false);
    engine::PhotoDrop::Deliver(photo);
    Wait(0.5);
    // The photo must not have been kept for later: after the tab returns, the panel is still
    // closed and no camera runs.
    maker.node().SetActive(true);
    EXPECT_FALSE(Shown("camPanel"));
    EXPECT_FALSE(maker.photoPanel().CameraOn());
}

// A photo the player drops (or picks from the album) comes out as their album shows it: a PNG
// as it is stored, a phone's JPEG turned as its EXIF block says, on any shape of photo.
TEST_F(MakerTest, ADroppedPhotoComesOutAsTheAlbumShowsIt) {
    OpenMaker();
    const struct {
        const char* name;
        int orientation;  // 0: a PNG, which has none
        int width, height;
        int cornerX, cornerY;  // the stored corner the album shows top left (y from the top)
    } cases[] = {
        {"upright.png", 0, 96, 72, 0, 0},           {"upright.jpg", 1, 96, 72, 0, 0},
        {"stored-sideways.jpg", 6, 72, 96, 0, 95},  // the album turns it a quarter clockwise
        {"stored-other-way.jpg", 8, 72, 96, 71, 0}, {"stored-upside-down.jpg", 3, 96, 72, 95, 71},
        {"stored-mirrored.jpg", 2, 96, 72, 95, 0},
    };
    for (const auto& c : cases) {
        engine::Bitmap photo(c.width, c.height);
        const int mark = c.width / 4;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Bitmap rows count from the bottom and cornerY from the top, so y is turned over.
                // For the 72 x 96 photo with corner 0,95, mark is 18 and the red square covers
                // columns 0 to 17 of bitmap rows 0 to 17.
                const bool marked = std::abs(x - c.cornerX) < mark && std::abs(c.height - 1 - y - c.cornerY) < mark;
                photo.SetPixel(x, y, marked ? engine::Color::FromBytes(255, 0, 0) : engine::Color::White());
            }
        const auto file = data_.path() / c.name;
        ASSERT_TRUE(c.orientation ? test::SaveJpegWithOrientation(photo, c.orientation, file) : photo.SavePng(file));
        engine::PhotoDrop::Deliver(file);
        Wait(0.3);
        const RgbImage picture = Preview();
        // The converted picture also has its first row at the bottom, so the top row is kSize - 1.
        const int top = PhotoPanel::kSize - 1;
        EXPECT_EQ(picture.Pixel(0, top)[1], 0) << c.name << ": the red corner shows top left";
        // Green tells the colours apart: red has 0, and white's 255 comes down to 224, the highest
        // multiple of step 112.
        EXPECT_EQ(picture.Pixel(top, top)[1], 224) << c.name << ": white top right";
        EXPECT_EQ(picture.Pixel(0, 0)[1], 224) << c.name << ": white bottom left";
    }
}

TEST_F(MakerTest, LeavingTheTabEndsLiveModeAndReleasesTheCamera) {
    ProduceScroller& maker = OpenMaker();
    GoLive(maker);
    ASSERT_TRUE(maker.photoPanel().CameraOn());
    // Deactivating the node has to release the camera at once, without a frame in between.
    maker.node().SetActive(false);
    EXPECT_FALSE(maker.photoPanel().CameraOn());
    maker.node().SetActive(true);
    EXPECT_FALSE(Shown("camPanel"));
    // Time passes so that a routine left over from live mode would have a chance to start the
    // camera again.
    Wait(0.5);
    EXPECT_FALSE(maker.photoPanel().CameraOn()) << "live mode ended with the tab";
}

TEST_F(MakerTest, RefreshesRewriteOnePreviewPicture) {
    ProduceScroller& maker = OpenMaker();
    GoLive(maker);
    // Holding the bitmap lets the test see that refreshes rewrite it and raise its version instead
    // of replacing it.
    const auto bitmap = PreviewSprite()->bitmap();
    const auto version = bitmap->version();
    Wait(1);
    EXPECT_EQ(PreviewSprite()->bitmap(), bitmap);
    // One second is 60 frames. A refresh every third frame, the first one past 0.035 s, makes 20,
    // so 15 leaves some room.
    EXPECT_GE(bitmap->version(), version + 15) << "a refresh every 0.035 s, at whole frames";
}

}  // namespace
}  // namespace maker_test

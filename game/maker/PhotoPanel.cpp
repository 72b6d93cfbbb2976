/*
 * Runs one panel in two modes: a live preview fed by a camera or a photo file, and a still view of
 * a saved picture. OpenLive sets the state, and once the opening tween ends CameraRoutine opens
 * the feed and converts a frame per refresh through DrawImage and ShowPicture. The last conversion
 * stays in picture_, which CloseWebCam saves. isRecord tells whether live mode is on, and
 * generation_ numbers the one routine that may go on. Awake comes first, as it finds the nodes the
 * other methods work on.
 */
#include "game/maker/PhotoPanel.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/device/Cameras.h"
#include "engine/device/FolderCameraFeed.h"
#include "engine/device/PhotoDrop.h"
#include "engine/image/Bitmap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "game/config/Texts.h"
#include "game/core/AndroidTools.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/core/SceneId.h"
#include "game/maker/CreationWriter.h"
#include "game/maker/MakerList.h"
#include "game/maker/PaletteSwitch.h"
#include "game/ui/ConfirmDialog.h"

namespace {

// Keys for Texts::Get, not the texts themselves.
constexpr const char* kNoCamera = "no_camera";
constexpr const char* kNoFrontCamera = "no_front_camera";

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

// The host and the list are kept by reference, so both must outlive the panel.
PhotoPanel::PhotoPanel(engine::Component& host, MakerList& list, std::function<void()> listChanged)
    : host_(host), list_(list), listChanged_(std::move(listChanged)) {}

PhotoPanel::~PhotoPanel() { Release(); }

// Runs from the destructor too, so the id is zeroed and a second call unsubscribes nothing. The
// drop callback holds `this` and must not outlast the panel.
void PhotoPanel::Release() {
    if (drop_subscription_) engine::PhotoDrop::Unsubscribe(drop_subscription_);
    drop_subscription_ = 0;
    tex.reset();  // a real camera is released with its feed
}

// --- set-up

void PhotoPanel::Awake(const engine::PartFinder& maker) {
    camPanel = maker.Find("camPanel");
    const engine::PartFinder panel(camPanel, "the photo panel");
    btn_save = panel.Find("btn_save");
    btn_enter = panel.Find("btn_enter");
    btn_delete = panel.Find("btn_delete");
    btn_change = panel.Find("btn_camera");
    engine::Node* slider = panel.Find("Slider");
    diff_slider = slider ? slider->GetComponent<engine::Slider>() : nullptr;
    btn_palette = panel.Find<PaletteSwitch>("btn_palette");
    show_image = panel.Find<engine::Image>("show_image");
    // Kept before a preview replaces it; OpenLive puts it back as long as no live bitmap exists.
    if (show_image) placeholder_ = show_image->sprite;
    title_ = panel.Find<engine::Label>("title");
    engine::Node* levels = slider ? slider->Find("levels") : nullptr;
    levels_ = levels ? levels->GetComponent<engine::Label>() : nullptr;
    palette = PhotoPalette::Load();
    drop_subscription_ = engine::PhotoDrop::Subscribe([this](const std::filesystem::path& f) { OnPhotoDropped(f); });
}

// Leaving the tab ends live mode: a camera must not stay on behind another tab. The camera
// routine ends with the tab, so the feed is let go here. The panel's nodes may already be
// gone (the scene is being destroyed), so the panel is hidden when the tab comes back.
void PhotoPanel::Leave() {
    isRecord = false;
    // Clearing isRecord alone would not do: live mode may be open again when an old tween or
    // routine looks, and then only the number tells them apart.
    ++generation_;
    StopFeed();
}

void PhotoPanel::Hide() { SetActive(camPanel, false); }

// --- live mode

void PhotoPanel::OpenWebCam() {
    if (isRecord) return;
    // A photo from an earlier live mode would otherwise still take the cameras' place in
    // OpenCamera.
    photo_.reset();
    OpenLive();
}

void PhotoPanel::OpenPhoto(const std::filesystem::path& file) {
    photo_ = file;
    if (!isRecord) {
        OpenLive();
        return;
    }
    MediaManager::Play("button");
    // Index 0 also chooses how the picture is turned, so a photo that follows the front camera
    // does not get that camera's mirroring.
    camera_index = 0;
    RestartCamera();
}

void PhotoPanel::OnPhotoDropped(const std::filesystem::path& file) {
    // The subscription lasts from Awake to Release, so drops also arrive while the host is
    // inactive; they are turned away here.
    if (!host_.node().activeInHierarchy()) {
        engine::Log::Info("a photo is taken only on the maker tab: " + file.string());
        return;
    }
    if (!engine::FolderCameraFeed::IsPictureFile(file)) {
        engine::Log::Warning("not a PNG or JPEG photo: " + file.string());
        MediaManager::Play("warn");
        return;
    }
    OpenPhoto(file);
}

void PhotoPanel::OpenLive() {
    MediaManager::Play("button");
    camera_index = 0;
    const int generation = ++generation_;
    if (camPanel) {
        camPanel->SetLocalScale({0, 0});
        engine::Tween::Scale(*camPanel, {1, 1}, kOpenSeconds).OnComplete([this, generation] {
            // A camera change or a dropped photo during the opening starts its own routine and
            // raises the number, so this callback then starts no second one.
            if (generation == generation_ && isRecord) host_.StartRoutine(CameraRoutine(generation));
        });
    }
    // StepFor gives a value for 0..10 only; kStartValue is 5, which gives step 112, so the result
    // can be read unchecked.
    diff = *PhotoConversion::StepFor(kStartValue);
    isRecord = true;
    // picture_ may still hold a picture from an earlier live mode; this flag keeps CloseWebCam
    // from saving it as a new one.
    converted_ = false;
    // No notification is needed, as diff already holds the step for this value.
    if (diff_slider) diff_slider->SetValueWithoutNotify(kStartValue);
    ShowPanel(true);
    // After ShowPanel: the switch finds its parts the first time its panel is active.
    if (btn_palette) btn_palette->Show(palette, false);
    ShowLevels();
    // Until the camera's first frame, the last picture it made stays in view.
    if (show_image) show_image->SetSprite(live_ ? engine::Sprite::Of(live_) : placeholder_);
    // Until OpenCamera has counted the cameras, OnChangeCameraClick refuses to switch.
    camera_length = 1;
}

// The two sets of controls are opposites: saving, camera, slider and palette in live mode,
// entering and deleting for a saved creation.
void PhotoPanel::ShowPanel(bool live) {
    SetActive(camPanel, true);
    for (engine::Node* control : {btn_save, btn_change, diff_slider ? &diff_slider->node() : nullptr,
                                  btn_palette ? &btn_palette->node() : nullptr})
        SetActive(control, live);
    for (engine::Node* control : {btn_enter, btn_delete}) SetActive(control, !live);
    if (title_) title_->text = Texts::Get(live ? "maker_title_camera" : "maker_title_list");
}

// At step 112 the classic text gets 255 / 112 + 1 = 3 levels a channel (0, 112, 224), and the
// natural one 13 colours. diff starts at 112 and changes only to steps from StepFor, so it is
// never zero here.
void PhotoPanel::ShowLevels() {
    if (!levels_) return;
    levels_->text =
        palette == PhotoPalette::Mode::Natural
            ? Texts::Format("palette_natural", {{"count", std::to_string(PhotoPalette::NaturalColours(diff))}})
            : Texts::Format("palette_classic", {{"count", std::to_string(255 / diff + 1)}});
}

std::unique_ptr<engine::CameraFeed> PhotoPanel::OpenCamera() {
    if (photo_) {
        camera_length = 1;
        return engine::Cameras::OpenPhoto(*photo_);
    }
    const auto& cameras = engine::Cameras::List();
    camera_length = static_cast<int>(cameras.size());
    // With no camera listed, index 0 is already out of range; CameraRoutine treats the null like a
    // feed that would not start.
    if (camera_index < 0 || camera_index >= camera_length) return nullptr;
    return engine::Cameras::Open(cameras[static_cast<size_t>(camera_index)]);
}

engine::Routine PhotoPanel::CameraRoutine(int generation) {
    if (!engine::Cameras::RequestPermission()) {
        engine::Log::Info("camera permission refused: the preview stays as it is");
        co_return;
    }
    tex = OpenCamera();
    if (!tex || !tex->Start()) {
        // A feed that did not start is dropped at once, so that CameraOn does not report it as
        // held.
        tex.reset();
        NoCamera();
        co_return;
    }
    for (;;) {
        // This check must come before the one on isRecord: tex may already be the newer routine's
        // feed, and an outdated routine would stop it.
        if (generation != generation_) co_return;  // a newer routine owns the camera now
        // CloseWebCam and ReturnProduce only clear isRecord; their feed is stopped here, when the
        // routine next wakes.
        if (!isRecord) {
            StopFeed();
            co_return;
        }
        DrawImage();
        co_await engine::Wait(kRefreshSeconds);
    }
}

void PhotoPanel::NoCamera() {
    engine::Log::Warning("no camera to show: live mode keeps the picture it has");
    MediaManager::Play("warn");
    TkFramework::AndroidTools::Instance().ShowToast(Texts::Get(kNoCamera));
}

void PhotoPanel::StopFeed() {
    if (tex) tex->Stop();
    tex.reset();
}

void PhotoPanel::RestartCamera() {
    StopFeed();
    // The old routine may be asleep between two refreshes; the raised number ends it when it
    // wakes, so two never draw side by side.
    const int generation = ++generation_;
    host_.StartRoutine(CameraRoutine(generation));
}

// Reads diff, camera_index and palette afresh each time, so a moved slider or switch shows from
// the next refresh on. Without a frame the preview and converted_ stay as they were.
void PhotoPanel::DrawImage() {
    if (!tex) return;
    const auto frame = tex->Frame();
    if (!frame || frame->empty()) return;
    ShowPicture(PhotoConversion::DrawImage(*frame, diff, camera_index, palette));
    converted_ = true;
}

void PhotoPanel::ShowPicture(const engine::RgbImage& picture) {
    picture_ = picture;
    // One preview bitmap for the whole panel, rewritten each refresh: nothing piles up.
    if (!live_) {
        live_ = std::make_shared<engine::Bitmap>(kSize, kSize);
        live_->pointFilter = true;
    }
    picture.CopyTo(*live_);
    // The sprite is set only when the preview shows something else, such as the placeholder or a
    // creation from OpenTex.
    if (show_image && (!show_image->sprite || show_image->sprite->bitmap() != live_))
        show_image->SetSprite(engine::Sprite::Of(live_));
}

void PhotoPanel::OnChangeCameraClick() {
    if (camera_length < 2) {
        MediaManager::Play("warn");
        TkFramework::AndroidTools::Instance().ShowToast(Texts::Get(kNoFrontCamera));
        return;
    }
    MediaManager::Play("button");
    // Switches between the first two listed cameras; a third is never reached.
    camera_index = 1 - camera_index;
    RestartCamera();
}

void PhotoPanel::OnChangeDiff(float value) {
    MediaManager::Play("button");
    // The value is cut to a whole number, so 7.9 counts as 7 and gives step 80; outside 0..10 the
    // old step stays.
    if (const auto step = PhotoConversion::StepFor(value)) diff = *step;
    ShowLevels();
}

void PhotoPanel::OnPaletteClick() {
    MediaManager::Play("button");
    palette = palette == PhotoPalette::Mode::Natural ? PhotoPalette::Mode::Classic : PhotoPalette::Mode::Natural;
    PhotoPalette::Store(palette);
    if (btn_palette) btn_palette->Show(palette, true);
    ShowLevels();
}

void PhotoPanel::CloseWebCam() {
    // After a save isRecord is false, so a second click does not save the same picture again.
    if (!isRecord) return;
    if (!converted_ || !picture_) {
        // Nothing seen yet in this live mode: there is no picture to keep.
        MediaManager::Play("warn");
        return;
    }
    const std::filesystem::path file = list_.NewPath();
    // The file first, then the list: a run that ends between the two leaves a file of the
    // maker's naming that the next list reading adopts.
    std::string failure;
    if (!CreationWriter::Save(*picture_, file, failure)) {
        // Live mode goes on, so the same picture can be saved once there is room.
        MediaManager::Play("warn");
        TkFramework::AndroidTools::Instance().ShowToast(failure);
        return;
    }
    MediaManager::Play("button");
    isRecord = false;
    engine::Log::Info("creation saved: " + file.string());
    list_.Add(file.string());
    list_.SavePhoto();
    listChanged_();
    SetActive(camPanel, false);
}

// Closes without saving. picture_ and live_ are kept, so the next live mode opens on the last
// preview.
void PhotoPanel::ReturnProduce() {
    MediaManager::Play("button");
    isRecord = false;
    SetActive(camPanel, false);
}

// --- saved creations

void PhotoPanel::OpenTex(const std::vector<engine::Color>& colors, int width, int height) {
    MediaManager::Play("button");
    if (camPanel) {
        camPanel->SetLocalScale({0, 0});
        engine::Tween::Scale(*camPanel, {1, 1}, kOpenSeconds);
    }
    ShowPanel(false);
    // A bitmap of its own, since writing into live_ would lose the camera's last preview and the
    // sizes may differ.
    auto picture = std::make_shared<engine::Bitmap>(width, height);
    picture->pointFilter = true;
    picture->SetPixels(colors);
    if (show_image) show_image->SetSprite(engine::Sprite::Of(picture));
}

void PhotoPanel::EnterGame() {
    MediaManager::Play("button");
    engine::SceneManager::Get().LoadScene(kBoardScene);
}

void PhotoPanel::DeleteTex() {
    MediaManager::Play("button");
    ConfirmDialog* ask = ConfirmDialog::OnHomeScreen();
    if (!ask) {
        engine::Log::Error("no question dialog on this screen: the creation is kept");
        return;
    }
    // The creation asked about is the one deleted, whatever is opened meanwhile.
    ask->Ask({Texts::Get("delete_ask"), "", Texts::Get("delete_confirm"),
              [this, path = GameData::texture_path] { DeleteConfirmed(path); }});
}

// The list changes before listChanged_ runs, so that the view is told only once the creation is
// gone from it.
void PhotoPanel::DeleteConfirmed(const std::string& path) {
    list_.DeletePhoto(path);
    listChanged_();
    CloseTex();
}

void PhotoPanel::CloseTex() { SetActive(camPanel, false); }

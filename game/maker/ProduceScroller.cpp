#include "game/maker/ProduceScroller.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/device/Cameras.h"
#include "engine/device/FolderCameraFeed.h"
#include "engine/device/PhotoDrop.h"
#include "engine/image/Bitmap.h"
#include "engine/layout/LayoutAttributes.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Tween.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "game/core/AndroidTools.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/home/ConfirmDialog.h"
#include "game/maker/CreationFile.h"
#include "game/maker/CreationList.h"
#include "game/maker/CreationListReader.h"
#include "game/maker/CreationWriter.h"
#include "game/maker/PaletteSwitch.h"
#include "game/maker/ProduceCell.h"

namespace {

constexpr int kBoardScene = 2;
constexpr int kSteps[] = {176, 176, 160, 144, 128, 112, 96, 80, 64, 48, 32};
static_assert(kSteps[0] == PhotoPalette::kCoarsestStep && kSteps[10] == PhotoPalette::kFinestStep,
              "the natural palette's colour counts span the slider's steps");
constexpr const char* kNoCamera = "未检测到摄像头";
constexpr const char* kNoFrontCamera = "未检测到前置摄像头";

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

ProduceScroller* ProduceScroller::instance = nullptr;

ProduceScroller::~ProduceScroller() { OnDestroy(); }

void ProduceScroller::OnDestroy() {
    if (drop_subscription_) engine::PhotoDrop::Unsubscribe(drop_subscription_);
    drop_subscription_ = 0;
    tex.reset();  // a real camera is released with its feed
    if (instance == this) instance = nullptr;
}

// --- conversion

std::optional<int> ProduceScroller::StepFor(float sliderValue) {
    const float whole = std::trunc(sliderValue);
    if (!(whole >= 0 && whole <= 10)) return std::nullopt;
    return kSteps[static_cast<int>(whole)];
}

engine::Color ProduceScroller::ColorReduce(engine::Color color, int count) {
    if (count <= 0) return color.WithAlpha(1);
    const float levelsPerUnit = 255.f / static_cast<float>(count);
    auto reduce = [&](float c) {
        const int q = static_cast<int>(c * 255.f);
        return static_cast<float>(q / count) / levelsPerUnit;  // NOLINT(bugprone-integer-division): whole levels
    };
    return {reduce(color.r), reduce(color.g), reduce(color.b), 1};
}

engine::RgbImage ProduceScroller::DrawImage(const engine::RgbImage& frame, int diff, int camera_index,
                                            PhotoPalette::Mode palette) {
    engine::RgbImage picture(kSize, kSize);
    if (frame.empty()) return picture;
    // The feed's frame is only read: 4096 pixels are picked from it, nothing else is copied.
    engine::RgbImage small(kSize, kSize);
    const float ratioX = static_cast<float>(frame.width()) / kSize;
    const float ratioY = static_cast<float>(frame.height()) / kSize;
    for (int y = 0; y < kSize; ++y) {
        const int sy = std::min(static_cast<int>(static_cast<float>(y) * ratioY), frame.height() - 1);
        for (int x = 0; x < kSize; ++x) {
            const int sx = std::min(static_cast<int>(static_cast<float>(x) * ratioX), frame.width() - 1);
            std::copy_n(frame.Pixel(sx, sy), 3, small.Pixel(x, y));
        }
    }
    if (palette == PhotoPalette::Mode::Natural) {
        PhotoPalette::ReduceNatural(small, diff);
    } else {
        // Each channel is reduced on its own, so the reduction of every byte value is worked out
        // once and looked up for the 4096 pixels: the same colours, without 12 288 divisions.
        std::array<std::uint8_t, 256> reduced;
        for (int v = 0; v < 256; ++v) {
            const auto byte = static_cast<std::uint8_t>(v);
            reduced[v] = engine::Color::ToByte(ColorReduce(engine::Color::FromBytes(byte, byte, byte), diff).r);
        }
        for (std::uint8_t& channel : small.bytes()) channel = reduced[channel];
    }
    // The back camera's sensor lies a quarter turn off; the front one is also mirrored.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            std::copy_n(small.Pixel(x, y), 3, camera_index == 0 ? picture.Pixel(y, kSize - 1 - x) : picture.Pixel(y, x));
    return picture;
}

// --- set-up

void ProduceScroller::Configure(const engine::LayoutAttributes& a) { m_Cell = a.Get("cell"); }

void ProduceScroller::FindParts() {
    const engine::PartFinder maker(node(), "the maker");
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
    if (show_image) placeholder_ = show_image->sprite;
    title_ = panel.Find<engine::Label>("title");
    engine::Node* levels = slider ? slider->Find("levels") : nullptr;
    levels_ = levels ? levels->GetComponent<engine::Label>() : nullptr;
    m_Scroller = maker.Find<engine::RecyclingListView>("Scroller");
}

void ProduceScroller::Awake() {
    instance = this;
    FindParts();
    if (m_Scroller) m_Scroller->delegate = this;
    palette = PhotoPalette::Load();
    InitData();
    drop_subscription_ = engine::PhotoDrop::Subscribe([this](const std::filesystem::path& f) { OnPhotoDropped(f); });
}

// Leaving the tab ends live mode: a camera must not stay on behind another tab. The camera
// routine ends with the tab, so the feed is let go here. The panel's nodes may already be
// gone (the scene is being destroyed), so the panel is hidden when the tab comes back.
void ProduceScroller::OnDisable() {
    isRecord = false;
    ++generation_;
    StopFeed();
}

void ProduceScroller::OnEnable() { SetActive(camPanel, false); }

// --- live mode

void ProduceScroller::OpenWebCam() {
    if (isRecord) return;
    photo_.reset();
    OpenLive();
}

void ProduceScroller::OpenPhoto(const std::filesystem::path& file) {
    photo_ = file;
    if (!isRecord) {
        OpenLive();
        return;
    }
    MediaManager::Play("button");
    camera_index = 0;
    RestartCamera();
}

void ProduceScroller::OnPhotoDropped(const std::filesystem::path& file) {
    if (!node().activeInHierarchy()) {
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

void ProduceScroller::OpenLive() {
    MediaManager::Play("button");
    camera_index = 0;
    const int generation = ++generation_;
    if (camPanel) {
        camPanel->SetLocalScale({0, 0});
        engine::Tween::Scale(*camPanel, {1, 1}, kOpenSeconds).OnComplete([this, generation] {
            if (generation == generation_ && isRecord) StartRoutine(CameraRoutine(generation));
        });
    }
    diff = kSteps[kStartValue];
    isRecord = true;
    converted_ = false;
    if (diff_slider) diff_slider->SetValueWithoutNotify(kStartValue);
    ShowPanel(true);
    // After ShowPanel: the switch finds its parts the first time its panel is active.
    if (btn_palette) btn_palette->Show(palette, false);
    ShowLevels();
    // Until the camera's first frame, the last picture it made stays in view.
    if (show_image) show_image->SetSprite(live_ ? engine::Sprite::Of(live_) : placeholder_);
    camera_length = 1;
}

void ProduceScroller::ShowPanel(bool live) {
    SetActive(camPanel, true);
    for (engine::Node* control : {btn_save, btn_change, diff_slider ? &diff_slider->node() : nullptr,
                                  btn_palette ? &btn_palette->node() : nullptr})
        SetActive(control, live);
    for (engine::Node* control : {btn_enter, btn_delete}) SetActive(control, !live);
    if (title_) title_->text = live ? "拍照创作" : "我的作品";
}

void ProduceScroller::ShowLevels() {
    if (!levels_) return;
    levels_->text = palette == PhotoPalette::Mode::Natural
                        ? "最多 " + std::to_string(PhotoPalette::NaturalColours(diff)) + " 种颜色"
                        : "每种颜色 " + std::to_string(255 / diff + 1) + " 级";
}

std::unique_ptr<engine::CameraFeed> ProduceScroller::OpenCamera() {
    if (photo_) {
        camera_length = 1;
        return engine::Cameras::OpenPhoto(*photo_);
    }
    const auto& cameras = engine::Cameras::List();
    camera_length = static_cast<int>(cameras.size());
    if (camera_index < 0 || camera_index >= camera_length) return nullptr;
    return engine::Cameras::Open(cameras[static_cast<size_t>(camera_index)]);
}

engine::Routine ProduceScroller::CameraRoutine(int generation) {
    if (!engine::Cameras::RequestPermission()) {
        engine::Log::Info("camera permission refused: the preview stays as it is");
        co_return;
    }
    tex = OpenCamera();
    if (!tex || !tex->Start()) {
        tex.reset();
        NoCamera();
        co_return;
    }
    for (;;) {
        if (generation != generation_) co_return;  // a newer routine owns the camera now
        if (!isRecord) {
            StopFeed();
            co_return;
        }
        DrawImage();
        co_await engine::Wait(kRefreshSeconds);
    }
}

void ProduceScroller::NoCamera() {
    engine::Log::Warning("no camera to show: live mode keeps the picture it has");
    MediaManager::Play("warn");
    TkFramework::AndroidTools::Instance().ShowToast(kNoCamera);
}

void ProduceScroller::StopFeed() {
    if (tex) tex->Stop();
    tex.reset();
}

void ProduceScroller::RestartCamera() {
    StopFeed();
    const int generation = ++generation_;
    StartRoutine(CameraRoutine(generation));
}

void ProduceScroller::DrawImage() {
    if (!tex) return;
    const auto frame = tex->Frame();
    if (!frame || frame->empty()) return;
    ShowPicture(DrawImage(*frame, diff, camera_index, palette));
    converted_ = true;
}

void ProduceScroller::ShowPicture(const engine::RgbImage& picture) {
    picture_ = picture;
    // One preview bitmap for the whole panel, rewritten each refresh: nothing piles up.
    if (!live_) {
        live_ = std::make_shared<engine::Bitmap>(kSize, kSize);
        live_->pointFilter = true;
    }
    picture.CopyTo(*live_);
    if (show_image && (!show_image->sprite || show_image->sprite->bitmap() != live_))
        show_image->SetSprite(engine::Sprite::Of(live_));
}

void ProduceScroller::OnChangeCameraClick() {
    if (camera_length < 2) {
        MediaManager::Play("warn");
        TkFramework::AndroidTools::Instance().ShowToast(kNoFrontCamera);
        return;
    }
    MediaManager::Play("button");
    camera_index = 1 - camera_index;
    RestartCamera();
}

void ProduceScroller::OnChangeDiff(float value) {
    MediaManager::Play("button");
    if (const auto step = StepFor(value)) diff = *step;
    ShowLevels();
}

void ProduceScroller::OnPaletteClick() {
    MediaManager::Play("button");
    palette = palette == PhotoPalette::Mode::Natural ? PhotoPalette::Mode::Classic : PhotoPalette::Mode::Natural;
    PhotoPalette::Store(palette);
    if (btn_palette) btn_palette->Show(palette, true);
    ShowLevels();
}

void ProduceScroller::CloseWebCam() {
    if (!isRecord) return;
    if (!converted_ || !picture_) {
        // Nothing seen yet in this live mode: there is no picture to keep.
        MediaManager::Play("warn");
        return;
    }
    std::vector<std::string> taken(_data.begin(), _data.end());
    taken.insert(taken.end(), kept_.begin(), kept_.end());
    const std::filesystem::path file = CreationFile::NewPath(taken);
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
    _data.push_back(file.string());
    SavePhoto();
    if (m_Scroller) m_Scroller->ReloadData();
    SetActive(camPanel, false);
}

void ProduceScroller::ReturnProduce() {
    MediaManager::Play("button");
    isRecord = false;
    SetActive(camPanel, false);
}

// --- saved creations

void ProduceScroller::OpenTex(const std::vector<engine::Color>& colors, int width, int height) {
    MediaManager::Play("button");
    if (camPanel) {
        camPanel->SetLocalScale({0, 0});
        engine::Tween::Scale(*camPanel, {1, 1}, kOpenSeconds);
    }
    ShowPanel(false);
    auto picture = std::make_shared<engine::Bitmap>(width, height);
    picture->pointFilter = true;
    picture->SetPixels(colors);
    if (show_image) show_image->SetSprite(engine::Sprite::Of(picture));
}

void ProduceScroller::EnterGame() {
    MediaManager::Play("button");
    engine::SceneManager::Get().LoadScene(kBoardScene);
}

void ProduceScroller::DeleteTex() {
    MediaManager::Play("button");
    ConfirmDialog* ask = ConfirmDialog::OnHomeScreen();
    if (!ask) {
        engine::Log::Error("no question dialog on this screen: the creation is kept");
        return;
    }
    // The creation asked about is the one deleted, whatever is opened meanwhile.
    ask->Ask({"删除这幅作品？", "", "删除", [this, path = GameData::texture_path] { DeleteConfirmed(path); }});
}

void ProduceScroller::DeleteConfirmed(const std::string& path) {
    DeletePhoto(path);
    if (m_Scroller) m_Scroller->ReloadData();
    CloseTex();
}

void ProduceScroller::CloseTex() { SetActive(camPanel, false); }

// --- the list

void ProduceScroller::InitData() {
    CreationListReader::Contents list = CreationListReader::Read();
    _data = {kCameraEntry};
    _data.insert(_data.end(), std::make_move_iterator(list.shown.begin()), std::make_move_iterator(list.shown.end()));
    kept_ = std::move(list.kept);
    unread_ = std::move(list.unread);
    if (list.changed) SavePhoto();
    if (m_Scroller) m_Scroller->ReloadData();
}

void ProduceScroller::SavePhoto() {
    std::vector<std::string> paths(_data.begin() + 1, _data.end());
    paths.insert(paths.end(), kept_.begin(), kept_.end());
    engine::Prefs::SetString(CreationList::kKey, CreationList::Format(paths) + unread_);
}

void ProduceScroller::DeletePhoto(const std::string& fullpath) {
    const auto entry = std::find(_data.begin() + 1, _data.end(), fullpath);
    // Only a file the list names is ever deleted.
    if (entry == _data.end()) {
        engine::Log::Warning("not a creation, nothing deleted: " + fullpath);
        return;
    }
    _data.erase(entry);
    engine::Files::Delete(fullpath);
    SavePhoto();
}

int ProduceScroller::GetNumberOfCells(engine::RecyclingListView&) { return static_cast<int>(_data.size()); }

float ProduceScroller::GetCellSize(engine::RecyclingListView&, int) { return kCellSize; }

engine::Node& ProduceScroller::GetCellView(engine::RecyclingListView& list, int index) {
    engine::Node* cell = list.DequeueCell();
    if (!cell) cell = engine::Layouts::Instantiate(m_Cell, &list.contentNode());
    if (!cell) {
        engine::Log::Error("the maker cannot build its cell " + m_Cell);
        cell = &list.contentNode().CreateChild("cell");
    }
    const std::string& entry = _data[static_cast<size_t>(index)];
    cell->SetName(index == 0 ? std::string(kCameraEntry) : CreationFile::CellName(entry));
    if (auto* view = cell->GetComponent<ProduceCell>()) view->SetData(entry);
    return *cell;
}

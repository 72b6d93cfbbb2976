#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/CameraFeed.h"
#include "engine/image/Color.h"
#include "engine/image/RgbImage.h"
#include "engine/scene/Routine.h"
#include "game/maker/PhotoConversion.h"
#include "game/maker/PhotoPalette.h"

namespace engine {
class Bitmap;
class Component;
class Image;
class Label;
class Node;
class PartFinder;
class Slider;
class Sprite;
}  // namespace engine
class MakerList;
class PaletteSwitch;

// The maker's photo panel over its list. In live mode it shows what the camera sees,
// converted (PhotoConversion) the way the palette switch and the difficulty slider say, and
// saves it as a new creation; a creation opens in the same panel as a preview, to colour or
// to delete (asked first). A photo dropped onto the window, or picked from the album, while
// the maker's tab is open is taken as the camera. The panel lives on its host's node: the
// camera routine is the host's, and the tab's hooks reach the panel through the host.
class PhotoPanel {
public:
    static constexpr int kSize = PhotoConversion::kSize;
    static constexpr double kRefreshSeconds = 0.035;  // between two conversions
    static constexpr float kOpenSeconds = 0.2f;
    static constexpr int kStartValue = 5;  // the slider when live mode opens

    // `listChanged` runs after a save or a deletion changed `list`, so the list view shows it.
    PhotoPanel(engine::Component& host, MakerList& list, std::function<void()> listChanged);
    ~PhotoPanel();
    PhotoPanel(const PhotoPanel&) = delete;
    PhotoPanel& operator=(const PhotoPanel&) = delete;

    // The panel's parts, below the maker's node (`maker` looks there); then the stored palette
    // and the photo drop.
    void Awake(const engine::PartFinder& maker);
    void Hide();     // the tab comes back: the panel's nodes may be gone since it left
    void Leave();    // the tab goes: live mode ends and the camera is let go
    void Release();  // the host goes

    // --- live mode
    void OpenWebCam();
    void OnChangeCameraClick();
    void OnChangeDiff(float value);
    void OnPaletteClick();  // the other reduction, from the next conversion on
    void CloseWebCam();
    void ReturnProduce();
    void DrawImage();  // one conversion of the current camera frame, shown in the preview
    // A photo handed to the game: live mode with that photo as the only camera.
    void OpenPhoto(const std::filesystem::path& file);
    // Whether a camera is held (open and started) right now.
    bool CameraOn() const { return tex != nullptr; }
    // Live refreshes from `feed`, started already, instead of a listed camera (benchmarks).
    void UseFeed(std::unique_ptr<engine::CameraFeed> feed) { tex = std::move(feed); }

    // --- saved creations
    void OpenTex(const std::vector<engine::Color>& colors, int width, int height);
    void EnterGame();
    void DeleteTex();  // asks first
    void DeleteConfirmed(const std::string& path);
    void CloseTex();

private:
    void OpenLive();
    void ShowPanel(bool live);
    void ShowLevels();
    void ShowPicture(const engine::RgbImage& picture);
    engine::Routine CameraRoutine(int generation);
    std::unique_ptr<engine::CameraFeed> OpenCamera();
    void RestartCamera();
    void StopFeed();
    void NoCamera();
    void OnPhotoDropped(const std::filesystem::path& file);

    engine::Component& host_;
    MakerList& list_;
    std::function<void()> listChanged_;

    engine::Node* camPanel = nullptr;
    engine::Image* show_image = nullptr;
    engine::Node* btn_save = nullptr;
    engine::Node* btn_enter = nullptr;
    engine::Node* btn_delete = nullptr;
    engine::Node* btn_change = nullptr;
    engine::Slider* diff_slider = nullptr;
    PaletteSwitch* btn_palette = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* levels_ = nullptr;

    int diff = 112;
    PhotoPalette::Mode palette = PhotoPalette::Mode::Classic;
    bool isRecord = false;
    std::unique_ptr<engine::CameraFeed> tex;
    int camera_index = 0;
    int camera_length = 1;

    std::optional<std::filesystem::path> photo_;   // an imported photo in place of the cameras
    int generation_ = 0;                           // the camera routine that may run; older ones end
    std::optional<engine::RgbImage> picture_;      // the last conversion of this home screen
    bool converted_ = false;                       // a frame was converted in this live mode
    std::shared_ptr<engine::Bitmap> live_;         // what the preview shows of picture_
    std::shared_ptr<engine::Sprite> placeholder_;  // the preview before any picture
    int drop_subscription_ = 0;
};

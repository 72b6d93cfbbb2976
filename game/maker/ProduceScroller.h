#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/CameraFeed.h"
#include "engine/image/RgbImage.h"
#include "engine/scene/Component.h"
#include "engine/ui/RecyclingListView.h"
#include "game/maker/MakerList.h"
#include "game/maker/PhotoConversion.h"
#include "game/maker/PhotoPalette.h"

namespace engine {
class Bitmap;
class Image;
class Label;
class Node;
class Slider;
class Sprite;
}  // namespace engine
class PaletteSwitch;

// The picture maker, the home screen's third tab: the list of the player's creations with the
// camera entry first, and the photo panel. In live mode the panel shows what the camera sees,
// converted (PhotoConversion) the way the palette switch and the difficulty slider say, and
// saves it as a new creation; a creation opens in the same panel as a preview, to colour or to delete. A photo
// dropped onto the window while the tab is open is taken as the camera. The list's entries
// are a MakerList's.
class ProduceScroller : public engine::Component {
public:
    static constexpr int kSize = PhotoConversion::kSize;
    static constexpr double kRefreshSeconds = 0.035;  // between two conversions
    static constexpr float kOpenSeconds = 0.2f;
    static constexpr int kStartValue = 5;  // the slider when live mode opens

    static ProduceScroller* instance;
    static ProduceScroller* GetInstance() { return instance; }

    ~ProduceScroller() override;
    void Configure(const engine::LayoutAttributes& attributes) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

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

    // --- saved creations
    void OpenTex(const std::vector<engine::Color>& colors, int width, int height);
    void EnterGame();
    void DeleteTex();  // asks first
    void DeleteConfirmed(const std::string& path);
    void CloseTex();

    // --- the list
    void InitData();
    void SavePhoto();
    void DeletePhoto(const std::string& fullpath);

    engine::RecyclingListView* m_Scroller = nullptr;
    engine::Node* camPanel = nullptr;
    engine::Image* show_image = nullptr;
    engine::Node* btn_save = nullptr;
    engine::Node* btn_enter = nullptr;
    engine::Node* btn_delete = nullptr;
    engine::Node* btn_change = nullptr;
    engine::Slider* diff_slider = nullptr;
    PaletteSwitch* btn_palette = nullptr;
    int diff = 112;
    PhotoPalette::Mode palette = PhotoPalette::Mode::Classic;
    bool isRecord = false;
    std::unique_ptr<engine::CameraFeed> tex;
    int camera_index = 0;
    int camera_length = 1;
    std::vector<engine::Color> camera_colors;
    int camera_x = 0;
    int camera_y = 0;

private:
    void FindParts();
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

    MakerList list_;
    std::optional<std::filesystem::path> photo_;   // an imported photo in place of the cameras
    int generation_ = 0;                           // the camera routine that may run; older ones end
    std::optional<engine::RgbImage> picture_;      // the last conversion of this home screen
    bool converted_ = false;                       // a frame was converted in this live mode
    std::shared_ptr<engine::Bitmap> live_;         // what the preview shows of picture_
    std::shared_ptr<engine::Sprite> placeholder_;  // the preview before any picture
    engine::Label* title_ = nullptr;
    engine::Label* levels_ = nullptr;
    int drop_subscription_ = 0;
};

#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Color.h"
#include "engine/scene/Component.h"
#include "game/maker/MakerList.h"
#include "game/maker/PhotoPanel.h"

namespace engine {
class Bitmap;
class RecyclingListView;
}  // namespace engine

// The picture maker, the home screen's third tab: the list of the player's creations with the
// camera entry first (a MakerList's entries), and over it the photo panel (PhotoPanel). The
// layout binds the panel's controls to this component's handlers by name, and the list's
// cells open the panel through it.
class ProduceScroller : public engine::Component {
public:
    static ProduceScroller* instance;
    static ProduceScroller* GetInstance() { return instance; }

    ProduceScroller();
    ~ProduceScroller() override;
    void Configure(const engine::LayoutAttributes& attributes) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    PhotoPanel& photoPanel() { return panel_; }

    // --- live mode
    void OpenWebCam() { panel_.OpenWebCam(); }
    void OnChangeCameraClick() { panel_.OnChangeCameraClick(); }
    void OnChangeDiff(float value) { panel_.OnChangeDiff(value); }
    void OnPaletteClick() { panel_.OnPaletteClick(); }
    void CloseWebCam() { panel_.CloseWebCam(); }
    void ReturnProduce() { panel_.ReturnProduce(); }
    void OpenPhoto(const std::filesystem::path& file) { panel_.OpenPhoto(file); }

    // --- saved creations
    void OpenTex(const std::vector<engine::Color>& colors, int width, int height) {
        panel_.OpenTex(colors, width, height);
    }
    void EnterGame() { panel_.EnterGame(); }
    void DeleteTex() { panel_.DeleteTex(); }
    void CloseTex() { panel_.CloseTex(); }

    // --- the list
    void InitData();
    void SavePhoto();
    void DeletePhoto(const std::string& fullpath);

    // The camera icon the first camera cell's template showed, kept for every later camera
    // cell (a recycled cell shows a creation's thumbnail in the same image).
    bool HasCameraIcon() const { return !camera_colors.empty(); }
    void KeepCameraIcon(const engine::Bitmap& icon);
    std::shared_ptr<engine::Bitmap> CameraIcon() const;  // a picture of its own; nullptr before one is kept

private:
    void ShowList();

    engine::RecyclingListView* m_Scroller = nullptr;
    MakerList list_;
    PhotoPanel panel_;
    std::vector<engine::Color> camera_colors;
    int camera_x = 0;
    int camera_y = 0;
};

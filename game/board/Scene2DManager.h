#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/image/Color.h"
#include "engine/scene/Component.h"
#include "game/board/BoardCamera.h"
#include "game/picture/Map.h"
#include "game/picture/TextureItem.h"

class BoardControls;
class PixelItem;

// The looks that the zoom applies to every cell, from plain grey squares to the highlight
// of the selected colour.
enum class ZoomStage { Plain = 1, Numbers = 2, Light = 3, Highlight = 4 };

// The colouring board: builds one cell per paintable pixel of the chosen picture, keeps the
// palette counts, books every correct paint and runs the fill tool and the finish. Its node
// holds "ScaleCanvas/Canvas"; the controls sit on the root "UI2DManager".
class Scene2DManager : public engine::Component {
public:
    // Touches below this height (logical pixels from the bottom) belong to the palette strip,
    // which grows by the banner's height when the banner lifts the bottom bar.
    static constexpr float kPaletteStripTop = 485;
    static constexpr float kCellPitch = 0.2f;
    static constexpr int kTutorialPictureId = 186;

    static Scene2DManager* instance;
    static Scene2DManager* GetInstance() { return instance; }
    // For the board's own cells and controls, which exist only while a board does.
    static Scene2DManager& Running() { return *instance; }

    BoardControls* ui2manager = nullptr;
    engine::Node* scale_canvas = nullptr;
    engine::Node* canvas = nullptr;

    // Gesture state, driven by the board camera.
    float canvas_min_scale = 1;
    float canvas_offset = 0;
    float palette_strip_top = kPaletteStripTop;
    bool is_canvas_move = false;
    bool is_can_draw = false;
    engine::Vec2 last_finger_pos;
    engine::Vec2 down_finger_pos;
    float last_finger_distance = 0;
    float MouseDownTime = 0;
    std::int32_t scale_index = 0;

    Map<std::string, std::int32_t> color_dict;
    std::vector<engine::Color> color_list;
    std::vector<engine::Color> pixels;
    std::vector<PixelItem*> pixel_list;
    Map<std::string, PixelItem*> pixel_dict;
    // The same cells by number (column + row x width), null where a pixel has no cell: how the
    // fill walks the board without making a key per step.
    std::vector<PixelItem*> cell_grid;
    std::int32_t unfinished_count = 0;
    std::unique_ptr<TextureItem> ti;
    bool isAuto = false;
    bool isGun = false;
    // The cells visited by the running fill, by cell number.
    std::vector<std::uint8_t> gun_finish_dict;

    ~Scene2DManager() override;
    void RequireParts(engine::PartCheck& parts) const override;
    void Start() override;
    void Update() override { camera_.PhoneOperate(); }
    void OnDestroy() override;

    void DrawTexture();
    std::int32_t GetColorCount(const std::string& color16) const;
    static std::int32_t GetColorCountLength(std::int32_t count);
    static engine::Color GetFontColor(const engine::Color& color);
    std::vector<engine::Color>& GetPixels() { return pixels; }

    void ColorDraw(const std::string& color16, int x, int y, const engine::Color& color);
    // Runs the whole fill from the touched cell, depth first in the neighbour order
    // right, left, up, down, without recursion.
    void Fill(PixelItem& touched);
    // The cell the fill continues at, marked visited; null when there is none (outside the
    // picture, a pixel without a cell) or it was visited.
    PixelItem* OnDrawFromGun(int x, int y);
    void OnSelectGun();
    void SaveData() const;
    void FinishOneColor();

    // The camera's requests from the controls: the re-centre button and a colour tap.
    void ResetCanvas() { camera_.ResetCanvas(); }
    void OnSelectColorChange() { camera_.OnSelectColorChange(); }
    BoardCamera& camera() { return camera_; }

    void ShowZoomStage(ZoomStage stage);
    float zoom() const;

    // Column first: column 3, row 0 is "3_0".
    static std::string CellKey(int x, int y);
    bool IsOverBoard(engine::Vec2 screen) const { return screen.y >= palette_strip_top; }

private:
    bool FindParts();
    bool OpenPicture();
    bool BuildCells();
    static bool KeepsColours();
    PixelItem* AddCell(int x, int y, engine::Vec2 origin);
    void CompletePicture();

    BoardCamera camera_{*this};
};

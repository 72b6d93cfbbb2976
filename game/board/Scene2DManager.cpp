/*
 * Builds the board from the opened picture and carries it to its finish. DrawTexture opens the
 * picture, makes the cells and hands the palette to the controls. After that a correct paint
 * arrives in ColorDraw, which lowers the count of its colour, and FinishOneColor lowers the number
 * of unfinished colours until CompletePicture runs. The arrays pixels, cell_grid and
 * gun_finish_dict share one index, x + y * width, and must keep the same size. The fill walks
 * cell_grid, while the zoom looks go through pixel_list.
 */
#include "game/board/Scene2DManager.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/Log.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartCheck.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Tween.h"
#include "game/board/BoardControls.h"
#include "game/board/PixelItem.h"
#include "game/core/GameData.h"
#include "game/picture/ColorKey.h"

namespace {

constexpr float kCellsAtMinimumZoom = 32;
constexpr float kFinishZoomSeconds = 1.2f;
constexpr float kFinishRecentreSeconds = 1.5f;

}  // namespace

Scene2DManager* Scene2DManager::instance = nullptr;

// OnDestroy may have run already; its check makes a second run harmless.
Scene2DManager::~Scene2DManager() { OnDestroy(); }

void Scene2DManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Scene2DManager::Start() {
    instance = this;
    // DrawTexture uses ui2manager, scale_canvas and canvas without a null check, so a board
    // lacking one of them must not get that far.
    if (!FindParts()) return;
    DrawTexture();
    camera_.showB();
}

void Scene2DManager::RequireParts(engine::PartCheck& parts) const {
    parts.Child("ScaleCanvas/Canvas").At<BoardControls>("UI2DManager", "BoardControls");
}

bool Scene2DManager::FindParts() {
    engine::Node* controls = engine::SceneManager::Get().Find("UI2DManager");
    ui2manager = controls ? controls->GetComponent<BoardControls>() : nullptr;
    scale_canvas = node().Find("ScaleCanvas");
    canvas = scale_canvas ? scale_canvas->Find("Canvas") : nullptr;
    if (ui2manager && canvas) {
        // Its cells are most of what a still board would sign in every frame; everything
        // that draws them reports its changes (PixelItem, ColorBoom).
        canvas->cachesSignature = true;
        return true;
    }
    engine::Log::Error("the board needs the controls on UI2DManager and the node ScaleCanvas/Canvas under " +
                       node().Path());
    return false;
}

bool Scene2DManager::OpenPicture() {
    try {
        // The constructor throws before the assignment takes place, so after a LoadError ti still
        // holds what it held before.
        ti = GameData::texture_name ? std::make_unique<TextureItem>(GameData::texture_path, *GameData::texture_name)
                                    : std::make_unique<TextureItem>(GameData::texture_path);
        return true;
    } catch (const TextureItem::LoadError& e) {
        engine::Log::Error(std::string("the board stays empty: ") + e.what());
        return false;
    }
}

void Scene2DManager::DrawTexture() {
    color_dict = {};
    color_list.clear();
    pixel_list.clear();
    pixel_dict = {};
    cell_grid.clear();
    unfinished_count = 0;
    // A board that cannot be built still hands the controls a palette, an empty one: they
    // show the player's tools and no colour buttons standing empty.
    if (!OpenPicture() || !BuildCells()) {
        // BuildCells can stop halfway with colours already listed; they must not reach the
        // palette.
        color_list.clear();
        ui2manager->init(color_list);
        return;
    }
    ui2manager->init(color_list);
    // The count is 0 when the saved progress covers each paintable pixel, or when the picture has
    // none. The finish then opens at once, without the closing animation.
    if (unfinished_count < 1 || KeepsColours()) ui2manager->OnPassLevel(ti->GetTexture(), true);
}

// The tutorial's picture is shared in colour: the tutorial finishes it on its own board.
bool Scene2DManager::KeepsColours() { return GameData::texture_id == kTutorialPictureId; }

bool Scene2DManager::BuildCells() {
    pixels = ti->GetPixels();
    const int width = ti->width;
    const int height = ti->height;

    // The larger ratio belongs to the shorter side. For 64 x 128 pixels, 32 / 64 = 0.5 wins over
    // 32 / 128 = 0.25, so the shorter side takes the room of 32 unscaled cells and the longer one
    // that of 64.
    canvas_min_scale = std::max(kCellsAtMinimumZoom / width, kCellsAtMinimumZoom / height);
    scale_canvas->SetLocalScale({canvas_min_scale, canvas_min_scale});
    // The cast cuts the half of an odd size: width 5 gives 2.5, cut to 2, and an origin of 0.4, so
    // column 2 lands at 0.2 * 2 - 0.4 = 0, the centre.
    const engine::Vec2 origin{kCellPitch * static_cast<int>(width * 0.5), kCellPitch * static_cast<int>(height * 0.5)};

    Map<std::string, int> numbers;
    Map<std::string, std::uint8_t> unfinished;
    pixel_list.reserve(pixels.size());
    pixel_dict.reserve(pixels.size());
    cell_grid.assign(pixels.size(), nullptr);
    const bool keepColours = KeepsColours();
    const bool anyPainted = !ti->pixels_state.empty();
    // Neighbouring pixels mostly share their colour: its key and number are made once a run.
    std::optional<engine::Color> lastColour;
    std::string lastKey;
    int lastNumber = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A reference, because the loop rewrites pixels in place: white where there is no cell
            // and, unless the colours are kept, grey where a cell is still open. The array thus
            // shows the picture as painted so far.
            engine::Color& c = pixels[x + y * width];
            if (!ColorKey::IsPaintable(c)) {
                c = engine::Color::White();
                continue;
            }
            // The empty optional differs from any colour, so the first paintable pixel always
            // makes its key.
            if (lastColour != c) {
                lastColour = c;
                lastKey = ColorKey::Of(c);
                if (color_dict.Add(lastKey, 0)) {
                    color_list.push_back(c);
                    // Numbers start at 1 in order of first appearance, in step with color_list:
                    // the third new colour finds two entries and gets 3. A colour whose cells are
                    // all painted is numbered too and keeps the count 0.
                    numbers.Add(lastKey, static_cast<int>(numbers.size()) + 1);
                }
                lastNumber = *numbers.Find(lastKey);
            }
            // A copy for this cell, which takes it by move; lastKey has to last for the whole run.
            std::string k = lastKey;
            PixelItem* cell = AddCell(x, y, origin);
            if (!cell) return false;
            const int number = lastNumber;
            // Without saved progress no key is built per pixel.
            if (anyPainted && ti->GetPixelState(TextureItem::ProgressKey(x, y)) == 1) {
                cell->InitPixel(PixelItem::kPainted, x, y, c, std::move(k), number);
                cell->AllreadyFinished();
            } else {
                // Only the first open cell of a colour gets through Add, so unfinished_count
                // counts colours, not cells.
                if (unfinished.Add(k, 1)) ++unfinished_count;
                ++*color_dict.Find(k);
                cell->InitPixel(PixelItem::kNotPainted, x, y, c, std::move(k), number);
                const float g = ColorKey::Gray(c);
                if (!keepColours) c = {g, g, g, 1};
                cell->Unfinish(g);
            }
            pixel_list.push_back(cell);
            cell_grid[x + y * width] = cell;
        }
    }
    return true;
}

PixelItem* Scene2DManager::AddCell(int x, int y, engine::Vec2 origin) {
    engine::Node* made = engine::Layouts::Instantiate("prefabs/pixels", canvas);
    PixelItem* cell = made ? made->GetComponent<PixelItem>() : nullptr;
    if (!cell || !cell->FindParts()) {
        engine::Log::Error("the cell template prefabs/pixels gives no usable PixelItem; the board stops here");
        if (made) made->Destroy();
        return nullptr;
    }
    made->SetName(CellKey(x, y));
    made->SetLocalPosition({kCellPitch * x - origin.x, kCellPitch * y - origin.y});
    pixel_dict.Add(made->name(), cell);
    return cell;
}

std::int32_t Scene2DManager::GetColorCount(const std::string& color16) const {
    const std::int32_t* count = color_dict.Find(color16);
    return count ? *count : 0;
}

std::int32_t Scene2DManager::GetColorCountLength(std::int32_t count) {
    // The number of characters decides: 9 gives 120, 10 gives 150 and 1000 gives 180. A minus sign
    // would count as a digit.
    switch (std::to_string(count).size()) {
        case 1:
            return 120;
        case 2:
            return 150;
        case 3:
            return 160;
        case 4:
            return 180;
        default:
            return 200;
    }
}

engine::Color Scene2DManager::GetFontColor(const engine::Color& color) {
    // Red and green are weighed in single precision, blue and the sum in double: a colour
    // right at the threshold must tip the same way on every device.
    const float redGreen = 0.213f * color.r + 0.715f * color.g;
    const double lightness = redGreen + 0.072 * static_cast<double>(color.b);
    // Pure green weighs 0.715 and gets black letters, pure red weighs 0.213 and gets white ones;
    // exactly 0.5 gets black.
    return lightness < 0.5 ? engine::Color::White() : engine::Color::Black();
}

void Scene2DManager::ColorDraw(const std::string& color16, int x, int y, const engine::Color& color) {
    std::int32_t* count = color_dict.Find(color16);
    // An unknown colour, or one with no open cells left, changes neither the count nor the saved
    // progress.
    if (!count || *count <= 0) return;
    --*count;
    // May finish the colour and with it the picture before the cell is recorded.
    ui2manager->RefreshColor(color16);
    ti->SetPixelState(TextureItem::ProgressKey(x, y));
    // BuildCells may have greyed this entry; the true colour goes back in, and the shared image is
    // made from it.
    pixels[x + y * ti->width] = color;
}

void Scene2DManager::Fill(PixelItem& touched) {
    static constexpr std::array<std::array<int, 2>, 4> kNeighbours{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    struct Step {
        PixelItem* cell;
        int next = 0;
    };
    // The marks of the previous fill would block cells that this one has to reach.
    gun_finish_dict.assign(cell_grid.size(), 0);
    std::vector<Step> stack;
    // The touched cell is not marked visited: a neighbour may step on it again, and it then
    // only passes the fill on, exactly as a recursive walk would.
    if (touched.OnDrawFromGun()) stack.push_back({&touched});
    while (!stack.empty()) {
        // This reference dies when push_back moves the stack's storage, so the neighbour counter
        // is advanced and the cell's position read before anything is pushed.
        Step& top = stack.back();
        if (top.next == static_cast<int>(kNeighbours.size())) {
            stack.pop_back();
            continue;
        }
        const auto [dx, dy] = kNeighbours[top.next++];
        PixelItem* next = OnDrawFromGun(top.cell->x + dx, top.cell->y + dy);
        // A cell that declines is not pushed, so the fill does not pass beyond it. It is already
        // marked visited and is not asked again.
        if (next && next->OnDrawFromGun()) stack.push_back({next});
    }
}

PixelItem* Scene2DManager::OnDrawFromGun(int x, int y) {
    // The edges are tested before the number is made: at width 10, column -1 of row 1 would come
    // out as 9, the last cell of row 0.
    if (x < 0 || y < 0 || x >= ti->width || y >= ti->height) return nullptr;
    const size_t number = static_cast<size_t>(x) + static_cast<size_t>(y) * ti->width;
    PixelItem* cell = cell_grid[number];
    if (!cell || gun_finish_dict[number]) return nullptr;
    gun_finish_dict[number] = 1;
    return cell;
}

void Scene2DManager::OnSelectGun() {
    isGun = true;
    gun_finish_dict.assign(cell_grid.size(), 0);
}

void Scene2DManager::SaveData() const {
    // ti is null until a picture has been opened.
    if (ti) ti->SaveData();
}

void Scene2DManager::FinishOneColor() {
    // A finished picture stays finished, however often the controls report.
    if (unfinished_count <= 0) return;
    if (--unfinished_count > 0) return;
    CompletePicture();
}

void Scene2DManager::CompletePicture() {
    ui2manager->HideAllButton();
    engine::Tween::Scale(*scale_canvas, {canvas_min_scale, canvas_min_scale}, kFinishZoomSeconds);
    // The move lasts 1.5 seconds and the zoom 1.2, so the finish panel opens when both have ended.
    engine::Tween::MoveLocal(*canvas, {0, 0}, kFinishRecentreSeconds).OnComplete([this] {
        ui2manager->OnPassLevel(ti->GetTexture(), false);
    });
    // Entered right away rather than in the callback, so leaving during the animation does not
    // lose the finish.
    GameData::SetFinishList(GameData::texture_id);
}

void Scene2DManager::ShowZoomStage(ZoomStage stage) {
    for (PixelItem* cell : pixel_list) {
        switch (stage) {
            case ZoomStage::Plain:
                cell->SetPixel();
                break;
            case ZoomStage::Numbers:
                cell->SetIndexText(true);
                break;
            case ZoomStage::Light:
                cell->SetGray();
                break;
            case ZoomStage::Highlight:
                cell->SetWhite();
                break;
        }
    }
}

float Scene2DManager::zoom() const { return scale_canvas->localScale().x; }

// The separator keeps column 1, row 11 ("1_11") apart from column 11, row 1 ("11_1").
std::string Scene2DManager::CellKey(int x, int y) { return std::to_string(x) + '_' + std::to_string(y); }

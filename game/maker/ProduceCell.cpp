/*
 * Fills one reusable list cell and answers its tap. SetData prepares the view once, then decides
 * from the entry's length whether to show the camera or a creation. A creation is loaded through
 * TextureItem, counted and greyed in one pass over its pixels, and the resulting colours and size
 * stay in the cell. OnTap later hands that same state to the ProduceScroller, so it depends on the
 * last SetData. Empty colours mean that no creation picture was loaded.
 */
#include "game/maker/ProduceCell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/image/Bitmap.h"
#include "engine/layout/LayoutAttributes.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/config/Texts.h"
#include "game/core/GameData.h"
#include "game/maker/CreationFile.h"
#include "game/maker/ProduceScroller.h"
#include "game/picture/ColorKey.h"
#include "game/picture/TextureItem.h"

namespace {

engine::Label* LabelAt(engine::Node& cell, const char* name) {
    engine::Node* found = cell.Find(name);
    return found ? found->GetComponent<engine::Label>() : nullptr;
}

// The zero test comes first, so a picture with nothing paintable reads as not started and never
// reaches the division.
std::string Progress(int painted, int paintable) {
    if (painted == 0) return Texts::Get("creation_not_started");
    if (painted >= paintable) return Texts::Get("creation_done");
    // The percentage is floored and kept within 1 to 99, so a started picture never shows 0 and an
    // unfinished one never shows 100: 1 of 400 cells gives 1, and 399 of 400 gives 99.
    const int percent = std::clamp(static_cast<int>(std::floor(100.0 * painted / paintable)), 1, 99);
    return Texts::Format("creation_painted", {{"percent", std::to_string(percent)}});
}

}  // namespace

void ProduceCell::Configure(const engine::LayoutAttributes& a) { thumb_size_ = a.GetFloat("thumb", thumb_size_); }

// The first use of the view: its parts, and the camera icon the template shows, which the
// maker keeps for every later camera cell.
void ProduceCell::Prepare() {
    prepared_ = true;
    image = engine::PartFinder(node(), "the maker's cell").Find<engine::Image>("image");
    // Read before the first thumbnail resizes this node; ShowCamera restores the size from here.
    if (image) icon_size_ = image->node().size().x;
    camera_look_ = node().Find("camera_look");
    thumb_frame_ = node().Find("thumb_frame");
    title_ = LabelAt(node(), "title");
    detail_ = LabelAt(node(), "detail");
    // The template's own texts are saved now because ShowTexts overwrites the labels, and
    // ShowCamera needs them again when the cell returns to the camera entry.
    if (title_) camera_title_ = title_->text;
    if (detail_) camera_detail_ = detail_->text;
    ProduceScroller* maker = ProduceScroller::GetInstance();
    // Runs before any entry has replaced the sprite, so the bitmap is still the template's. Once
    // the maker holds an icon, later cells leave it alone.
    if (maker && !maker->HasCameraIcon() && image && image->sprite && image->sprite->bitmap())
        maker->KeepCameraIcon(*image->sprite->bitmap());
    if (auto* button = node().GetComponentInChildren<engine::Button>()) {
        button->RemoveAllListeners();
        button->AddListener([this] { OnTap(); });
    } else {
        engine::Log::Error("the maker's cell has no button");
    }
}

void ProduceCell::SetData(const std::string& entry) {
    if (!prepared_) Prepare();
    fullPath = entry;
    // Clearing first means a failed load cannot leave the previous creation's pixels for OnTap to
    // open.
    colors_.clear();
    // Only the length decides: nine characters still mean the camera, ten already mean a file
    // path.
    isCamera = fullPath.size() < kPathMinLength;
    if (isCamera) ShowCamera();
    else ShowCreation();
}

void ProduceCell::ShowTexts(const std::string& title, const std::string& detail) {
    if (title_) title_->text = title;
    if (detail_) detail_->text = detail;
}

void ProduceCell::ShowCamera() {
    if (camera_look_) camera_look_->SetActive(true);
    if (thumb_frame_) thumb_frame_->SetActive(false);
    ShowTexts(camera_title_, camera_detail_);
    ProduceScroller* maker = ProduceScroller::GetInstance();
    auto icon = maker && image ? maker->CameraIcon() : nullptr;
    // Without a kept icon the image stays as it is, while the texts and backgrounds have already
    // switched.
    if (!icon) return;
    image->SetSprite(engine::Sprite::Of(icon));
    // A reused cell may still have the thumbnail's size, so the icon's size is set again each
    // time.
    image->node().SetSize({icon_size_, icon_size_});
}

void ProduceCell::ShowCreation() {
    if (camera_look_) camera_look_->SetActive(false);
    if (thumb_frame_) thumb_frame_->SetActive(true);
    std::unique_ptr<TextureItem> item;
    try {
        item = std::make_unique<TextureItem>(fullPath);
    } catch (const TextureItem::LoadError& e) {
        // The file went away after the list was read: an empty cell, still deletable.
        engine::Log::Error(std::string("the maker's cell shows no picture: ") + e.what());
        // A reused cell would otherwise go on showing the previous entry's picture. The old width
        // and height may stay, since OnTap ignores them while the colours are empty.
        if (image) image->SetSprite(nullptr);
        ShowTexts(CreationFile::Title(fullPath), Texts::Get("creation_damaged"));
        return;
    }
    width_ = item->width;
    height_ = item->height;
    std::vector<engine::Color> pixels = item->GetPixels();
    int painted = 0, paintable = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Pixels are stored row by row: in a picture 16 wide, x 3 and y 2 is element 35. The
            // reference lets the loop recolour the vector in place.
            engine::Color& c = pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * width_];
            // Judged before the pixel is greyed, because the test needs the original colour.
            // Background pixels add to neither count, even when the record names them.
            const bool counts = ColorKey::IsPaintable(c);
            paintable += counts;
            if (item->GetPixelState(TextureItem::ProgressKey(x, y)) == 1) {
                painted += counts;
                continue;
            }
            const float g = ColorKey::Gray(c);
            c = engine::Color(g, g, g, 1);
        }
    auto thumbnail = std::make_shared<engine::Bitmap>(width_, height_);
    thumbnail->pointFilter = true;
    // The bitmap is filled before the vector is moved into the cell; after the move, its contents
    // could no longer be relied on.
    thumbnail->SetPixels(pixels);
    colors_ = std::move(pixels);
    if (image) {
        image->SetSprite(engine::Sprite::Of(thumbnail));
        image->node().SetSize({thumb_size_, thumb_size_});
    }
    ShowTexts(CreationFile::Title(fullPath), Progress(painted, paintable));
}

void ProduceCell::OnTap() {
    ProduceScroller* maker = ProduceScroller::GetInstance();
    if (!maker) return;
    if (isCamera) {
        maker->OpenWebCam();
        return;
    }
    // The name is emptied and the id set to -1, so the path alone identifies the tapped creation.
    GameData::texture_name.reset();
    GameData::texture_id = -1;
    GameData::texture_path = fullPath;
    if (colors_.empty()) {
        // Nothing to preview, but the panel still offers to delete the entry.
        maker->OpenTex(std::vector<engine::Color>(1, engine::Color::White()), 1, 1);
        return;
    }
    maker->OpenTex(colors_, width_, height_);
}

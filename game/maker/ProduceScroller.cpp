/*
 * Joins the creation list, its scrolling view and the photo panel, and keeps one copy of the
 * camera icon for the cells. Awake publishes the instance through which cells reach the maker,
 * connects the parts and loads the list. Most other calls are passed on to the list or the panel.
 */
#include "game/maker/ProduceScroller.h"

#include "engine/image/Bitmap.h"
#include "engine/layout/LayoutAttributes.h"
#include "engine/scene/PartFinder.h"
#include "engine/ui/RecyclingListView.h"

ProduceScroller* ProduceScroller::instance = nullptr;

// The panel receives the list by reference, which works because the list is declared first: it is
// built before the panel and destroyed after it.
ProduceScroller::ProduceScroller() : panel_(*this, list_, [this] { ShowList(); }) {}

ProduceScroller::~ProduceScroller() { OnDestroy(); }

// The destructor calls this again, so both steps must bear repeating. The comparison keeps an old
// maker from clearing a newer one's registration.
void ProduceScroller::OnDestroy() {
    panel_.Release();
    if (instance == this) instance = nullptr;
}

void ProduceScroller::Configure(const engine::LayoutAttributes& a) { list_.SetCell(a.Get("cell")); }

void ProduceScroller::Awake() {
    instance = this;
    const engine::PartFinder maker(node(), "the maker");
    panel_.Awake(maker);
    m_Scroller = maker.Find<engine::RecyclingListView>("Scroller");
    // The delegate must be in place before InitData, which ends by reloading the view.
    if (m_Scroller) m_Scroller->delegate = &list_;
    InitData();
}

void ProduceScroller::OnDisable() { panel_.Leave(); }

void ProduceScroller::OnEnable() { panel_.Hide(); }

void ProduceScroller::ShowList() {
    if (m_Scroller) m_Scroller->ReloadData();
}

void ProduceScroller::InitData() {
    list_.InitData();
    ShowList();
}

void ProduceScroller::SavePhoto() { list_.SavePhoto(); }

void ProduceScroller::DeletePhoto(const std::string& fullpath) { list_.DeletePhoto(fullpath); }

void ProduceScroller::KeepCameraIcon(const engine::Bitmap& icon) {
    camera_colors = icon.GetPixels();
    camera_x = icon.width();
    camera_y = icon.height();
}

// Each call builds a new bitmap from the stored pixels, so no two cells share one.
std::shared_ptr<engine::Bitmap> ProduceScroller::CameraIcon() const {
    if (camera_colors.empty()) return nullptr;
    auto icon = std::make_shared<engine::Bitmap>(camera_x, camera_y);
    icon->SetPixels(camera_colors);
    return icon;
}

#include "game/maker/ProduceScroller.h"

#include "engine/layout/LayoutAttributes.h"
#include "engine/scene/PartFinder.h"
#include "engine/ui/RecyclingListView.h"

ProduceScroller* ProduceScroller::instance = nullptr;

ProduceScroller::ProduceScroller() : panel_(*this, list_, [this] { ShowList(); }) {}

ProduceScroller::~ProduceScroller() { OnDestroy(); }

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

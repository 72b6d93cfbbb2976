#include "game/board/DevAutoComplete.h"

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "game/board/PixelItem.h"
#include "game/board/Scene2DManager.h"
#include "game/core/GameData.h"

namespace {

constexpr const char* kControls = "the colouring controls";
constexpr double kAutoCompleteDelay = 0.02;

}  // namespace

void DevAutoComplete::Start(engine::Component& controls) {
    if (auto_completing) return;
    if (engine::Node* button = engine::PartFinder(controls.node(), kControls).Find("btn_test_auto"))
        button->SetActive(false);
    controls.StartRoutine(AutoComplete());
}

void DevAutoComplete::Stop() {
    // A scene left mid-way through the auto-complete must not leave the game mute.
    if (auto_completing) GameData::isAudio = audio_before_auto;
    auto_completing = false;
}

engine::Routine DevAutoComplete::AutoComplete() {
    auto_completing = true;
    audio_before_auto = GameData::isAudio;
    // Muted for this run only: the stored sound switch stays as the player set it.
    GameData::isAudio = false;
    co_await engine::Wait(kAutoCompleteDelay);
    const std::vector<PixelItem*> cells = Scene2DManager::Running().pixel_list;
    for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
        if ((*cell)->state == PixelItem::kPainted) continue;
        (*cell)->OnDrawRight();
        co_await engine::NextFrame();
    }
    GameData::isAudio = audio_before_auto;
    auto_completing = false;
}

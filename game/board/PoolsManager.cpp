/*
 * Lends paint effect nodes and takes them back: a returned node waits hidden at the end of one
 * queue, and a new one is built only when that queue is empty.
 */
#include "game/board/PoolsManager.h"

#include "engine/layout/Layouts.h"
#include "engine/scene/Node.h"
#include "game/board/ColorBoom.h"

PoolsManager* PoolsManager::instance = nullptr;

PoolsManager::~PoolsManager() { OnDestroy(); }

void PoolsManager::Start() { instance = this; }

void PoolsManager::OnDestroy() {
    // Another pool may have become the instance since; its pointer has to survive this one.
    if (instance == this) instance = nullptr;
}

engine::Node* PoolsManager::GetColorBoom(engine::Color color) {
    engine::Node* effect = nullptr;
    if (color_boom_list.empty()) {
        effect = engine::Layouts::Instantiate(kColorBoom, &node());
    } else {
        effect = color_boom_list.front();
        color_boom_list.pop_front();
        effect->SetActive(true);
    }
    if (!effect) return nullptr;
    if (auto* boom = effect->GetComponent<ColorBoom>()) boom->Play(color);
    return effect;
}

void PoolsManager::RecoveryColorBoom(engine::Node& temp) {
    color_boom_list.push_back(&temp);
    temp.SetParent(node(), false);
    temp.SetActive(false);
}

/*
 * Answers the two buttons of a demo screen, one counting taps and one opening the board; both play
 * the AudioSource that Awake adds, so Awake must have run before either.
 */
#include "app/DemoScreen.h"

#include "engine/audio/AudioSource.h"
#include "engine/device/Device.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"

void DemoScreen::Awake() {
    auto& source = node().AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::Load("audio/button");
}

void DemoScreen::OnDemoButtonClick() {
    ++taps_;
    node().GetComponent<engine::AudioSource>()->Play();
    engine::Device::Toast("你点了" + std::to_string(taps_) + "次");
    // Without a node at panel/count, the tap still counts, sounds and shows its toast.
    if (engine::Node* count = node().Find("panel/count"))
        count->GetComponent<engine::Label>()->text = "已点击 " + std::to_string(taps_) + " 次";
}

void DemoScreen::OnStartColouringClick() {
    node().GetComponent<engine::AudioSource>()->Play();
    engine::SceneManager::Get().LoadScene(kBoardScene);
}

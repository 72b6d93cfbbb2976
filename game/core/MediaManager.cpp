#include "game/core/MediaManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "game/core/GameData.h"

MediaManager* MediaManager::instance = nullptr;
std::optional<std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>>> MediaManager::audio_dict;

void MediaManager::Play(const std::string& name) {
    if (instance) instance->PlayAudio(name);
}

MediaManager::~MediaManager() { OnDestroy(); }

void MediaManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MediaManager::Awake() {
    instance = this;
    GameData::GetOption();
    bgm = PlayerOn("bgm");
    audio_list.clear();
    for (int i = 1; i <= kCuePlayers; ++i) audio_list.push_back(PlayerOn("audio_" + std::to_string(i)));
    audio_index = 0;
    PlayBgm();
    if (!audio_dict) LoadCues();
}

engine::AudioSource* MediaManager::PlayerOn(const std::string& child) {
    engine::Node* player = engine::PartFinder(node(), "the sound manager").Find(child);
    if (!player) return nullptr;
    // Cue players need no set-up of their own, so a bare child serves.
    auto* source = player->GetComponent<engine::AudioSource>();
    return source ? source : &player->AddComponent<engine::AudioSource>();
}

void MediaManager::LoadCues() {
    audio_dict.emplace();
    for (const char* name : {"draw", "warn", "button", "reward"})
        // A missing sound is logged by the loader and then simply never plays.
        if (auto clip = engine::AudioClip::Load(std::string("audio/") + name))
            audio_dict->emplace(name, std::move(clip));
}

void MediaManager::PlayAudio(const std::string& name) {
    if (!GameData::isAudio || !audio_dict) return;
    const auto cue = audio_dict->find(name);
    if (cue == audio_dict->end()) return;
    if (engine::AudioSource* player = audio_list[audio_index]) {
        player->Stop();  // before the clip changes, or the old cue would not be found to stop
        player->clip = cue->second;
        player->Play();
    }
    audio_index = (audio_index + 1) % kCuePlayers;
}

void MediaManager::PlayBgm() {
    if (GameData::isBgm && bgm) bgm->Play();
}

void MediaManager::StopBgm() {
    if (bgm) bgm->Stop();
}

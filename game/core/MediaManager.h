#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The scene's sound: the background music on the child "bgm" and three players for short
// cues on "audio_1" to "audio_3", used in turn, so at most three cues sound together and a
// fourth cuts off the oldest. The player's music and sound switches are respected.
class MediaManager : public engine::Component {
public:
    static constexpr int kCuePlayers = 3;

    static MediaManager* instance;
    static MediaManager* GetInstance() { return instance; }
    // The cue on the current scene's manager; a scene without one stays silent.
    static void Play(const std::string& name);

    ~MediaManager() override;
    void Awake() override;
    void OnDestroy() override;

    void PlayAudio(const std::string& name);
    void PlayBgm();
    void StopBgm();

private:
    engine::AudioSource* bgm = nullptr;
    std::vector<engine::AudioSource*> audio_list;  // the cue players, taken in turn
    int audio_index = 0;                           // the next cue's player
    // Loaded once per process and kept across scenes.
    static std::optional<std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>>> audio_dict;
    engine::AudioSource* PlayerOn(const std::string& child);
    static void LoadCues();
};

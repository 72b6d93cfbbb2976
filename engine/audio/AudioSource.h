#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays a clip on a mixer channel of its own while it is playing.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    float volume = 1;

    // Both are written to the headless audio record, so tests hear what the player would.
    void Play();
    void Stop();
    bool isPlaying() const;
    void OnDisable() override { Halt(); }

private:
    void Halt();
    int channel_ = -1;
    Mix_Chunk* playing_ = nullptr;  // what went out on channel_, even if the clip changed since
};

}  // namespace engine

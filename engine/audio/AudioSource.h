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

    void Play();
    void Stop();
    bool isPlaying() const;
    void OnDisable() override { Stop(); }

private:
    int channel_ = -1;
    Mix_Chunk* playing_ = nullptr;  // what went out on channel_, even if the clip changed since
};

}  // namespace engine

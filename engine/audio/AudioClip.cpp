/*
 * Turns a resource path into a shared clip, decoded only while the device is open. Callers own the
 * clips; the cache merely watches them, so a sound in use is loaded once and one nobody holds is
 * freed.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <map>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end())
        if (auto clip = it->second.lock()) return clip;
    const auto file = Resources::Resolve(path, {".wav", ".ogg"});
    if (!file) {
        Log::Error("missing sound resource: " + std::string(path));
        return nullptr;
    }
    // Stays null without a device or after a failed decode; the clip is cached all the same, and
    // AudioSource::Play stops after recording it.
    Mix_Chunk* chunk = nullptr;
    if (Audio::deviceOpen()) {
        chunk = Mix_LoadWAV(file->c_str());
        if (!chunk) Log::Error("cannot decode sound " + file->string() + ": " + Mix_GetError());
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::string(path), chunk));
    cache[std::string(path)] = clip;
    return clip;
}

AudioClip::~AudioClip() {
    if (chunk_ && Audio::deviceOpen()) Mix_FreeChunk(chunk_);
}

}  // namespace engine

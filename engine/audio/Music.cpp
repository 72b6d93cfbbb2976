/*
 * Keeps one tune for the whole process, owning its decoded music and a flag for whether it was
 * asked to play. Play records the request before it looks for a device, so Stop has something to
 * record in headless runs too.
 */
#include "engine/audio/Music.h"

#include <SDL_mixer.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};

struct Tune {
    std::string path;
    std::unique_ptr<Mix_Music, MusicDeleter> music;
    bool playing = false;
};

Tune& Current() {
    static Tune tune;
    return tune;
}

}  // namespace

void Music::Play(std::string_view path, bool loop) {
    Tune& t = Current();
    // A path that resolves to nothing leaves the current tune playing.
    const auto file = Resources::Resolve(path, {".ogg", ".wav"});
    if (!file) {
        Log::Error("missing music resource: " + std::string(path));
        return;
    }
    Audio::Record("music " + std::string(path));
    t.playing = true;
    if (!Audio::deviceOpen()) return;
    // The same tune is not decoded again, unless its last load failed and left no music.
    if (t.path != path || !t.music) {
        Mix_HaltMusic();
        t.music.reset(Mix_LoadMUS(file->c_str()));
        t.path = std::string(path);
    }
    if (!t.music) {
        Log::Error("cannot decode music " + file->string() + ": " + Mix_GetError());
        return;
    }
    // Music takes 1 for a single pass, where a channel takes 0.
    Mix_PlayMusic(t.music.get(), loop ? -1 : 1);
}

void Music::Stop() {
    Tune& t = Current();
    if (!t.playing) return;
    Audio::Record("stop music");
    t.playing = false;
    if (Audio::deviceOpen()) Mix_HaltMusic();
}

}  // namespace engine

/*
 * Brings up the SDL audio subsystem and the mixer together and keeps one shared state: an open
 * flag and a text record of sounds. Clips, sources and music test the flag before they touch the
 * mixer. The record is filled the same way whether or not the flag is set.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"
#include "engine/platform/QuietSoundLibrary.h"

namespace engine {
namespace {

constexpr size_t kRecordLimit = 512;  // a long session must not grow without end

struct AudioState {
    bool open = false;
    std::vector<std::string> record;
};

AudioState& S() {
    static AudioState state;
    return state;
}

}  // namespace

bool Audio::Open() {
    if (S().open) return true;
    bool opened = false;
    {
        // No sound card is one line of ours, not the libraries' own lines about it.
        const QuietSoundLibrary quiet;
        const SDL_LogPriority sdlPriority = SDL_LogGetPriority(SDL_LOG_CATEGORY_AUDIO);
        SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_CRITICAL);
        // The mixer is opened only if SDL's audio started. A buffer of 1024 frames at 44100 Hz is
        // about 23 ms of sound.
        opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, sdlPriority);
    }
    if (!opened) {
        Log::Warning(std::string("no audio device: ") + Mix_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(16);
    S().open = true;
    return true;
}

void Audio::Close() {
    // Makes a second Close, or one after a failed Open, do nothing.
    if (!S().open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    S().open = false;
}

bool Audio::deviceOpen() { return S().open; }

void Audio::Record(std::string_view what) {
    auto& r = S().record;
    // At 512 entries the oldest makes room, so the latest 512 remain.
    if (r.size() >= kRecordLimit) r.erase(r.begin());
    r.emplace_back(what);
}

const std::vector<std::string>& Audio::record() { return S().record; }
void Audio::ClearRecord() { S().record.clear(); }

}  // namespace engine

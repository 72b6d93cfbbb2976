/*
 * Plays a clip on whichever mixer channel is free and remembers both channel and chunk, so that a
 * later halt can tell whether the channel is still its own.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include "engine/audio/Audio.h"

namespace engine {

void AudioSource::Play() {
    if (!clip || mute) return;
    Audio::Record("play " + clip->path());
    if (!clip->chunk()) return;
    // Restarting cuts the source's previous sound instead of overlapping it.
    Halt();
    channel_ = Mix_PlayChannel(-1, clip->chunk(), loop ? -1 : 0);
    if (channel_ < 0) return;
    playing_ = clip->chunk();
    // Volume is read only here: 0.5 becomes 64 of 128.
    Mix_Volume(channel_, static_cast<int>(volume * MIX_MAX_VOLUME));
}

// Another source may have taken the channel since: only our own sound is halted.
bool AudioSource::isPlaying() const {
    return channel_ >= 0 && Audio::deviceOpen() && Mix_Playing(channel_) && Mix_GetChunk(channel_) == playing_;
}

void AudioSource::Stop() {
    if (clip) Audio::Record("stop " + clip->path());
    Halt();
}

void AudioSource::Halt() {
    if (isPlaying()) Mix_HaltChannel(channel_);
    channel_ = -1;
    playing_ = nullptr;
}

}  // namespace engine

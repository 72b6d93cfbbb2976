#pragma once
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

// A sound cue by resource path ("audio/draw"). Without a device it keeps only its path,
// so headless runs still know what would have played.
class AudioClip {
public:
    static std::shared_ptr<AudioClip> Load(std::string_view path);  // nullptr + logged error when missing
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    AudioClip(std::string path, Mix_Chunk* chunk) : path_(std::move(path)), chunk_(chunk) {}
    std::string path_;
    Mix_Chunk* chunk_;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace test {

// A GIF read back with giflib, each frame drawn over the ones before it as a viewer shows it.
struct DecodedGif {
    int width = 0;
    int height = 0;
    int tableSize = 0;  // entries of the global colour table
    bool loopsForever = false;
    std::vector<int> delays;     // hundredths of a second, by frame
    std::vector<int> disposals;  // giflib's disposal modes, by frame
    // RGB bytes, top row first, by frame.
    std::vector<std::vector<std::uint8_t>> frames;

    // nullopt, with the reason in `error`, when giflib cannot read it.
    static std::optional<DecodedGif> Read(const std::filesystem::path& file, std::string* error = nullptr);
    static std::optional<DecodedGif> Read(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
};

}  // namespace test

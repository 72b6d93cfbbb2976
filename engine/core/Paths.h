#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The two folders the game may touch: the packed assets (read) and the data folder (read and
// write). Every path built from a name the game did not make itself goes through here.
struct Paths {
    static const std::filesystem::path& Assets();
    static const std::filesystem::path& Data();
    static void SetAssets(const std::filesystem::path& folder);
    static void SetData(const std::filesystem::path& folder);  // creates it

    // A relative path resolved inside the folder; nullopt when it would leave it, by its
    // text or through a symbolic link.
    static std::optional<std::filesystem::path> InData(std::string_view relative);
    static std::optional<std::filesystem::path> InAssets(std::string_view relative);
    static bool IsInsideData(const std::filesystem::path& path);
    static bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);

    // $XDG_DATA_HOME/pixelcolor or ~/.local/share/pixelcolor
    static std::filesystem::path DefaultData();

    // The folder of the running program, as the system knows it (not as it was typed: a
    // program started through PATH or a link still finds what was installed beside it);
    // nullopt where the system does not say.
    static std::optional<std::filesystem::path> ExecutableFolder();
};

}  // namespace engine

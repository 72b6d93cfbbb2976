#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Where the picture maker keeps a creation: a PNG in the data folder named after the local
// time of the save, "Photo_yyyy-MM-dd-HH-mm-ss-fff.png". A save that would repeat the name of
// the save just before it gets " 2", " 3" ... before ".png"; so does one whose file exists.
class CreationFile {
public:
    static constexpr const char* kPrefix = "Photo_";
    static constexpr const char* kExtension = ".png";

    // "Photo_" and the local date and time of `unixSeconds`, to the millisecond.
    static std::string BaseName(double unixSeconds);
    // The full path for a save now; `taken` are the paths already in the list.
    static std::filesystem::path NewPath(const std::vector<std::string>& taken);

    // A path read back from the store is outside input: only a PNG directly in the data
    // folder is one the game can have written. A NUL or a backslash in it is refused: the
    // system would read the name only up to the NUL, which can name another creation.
    static bool IsInDataFolder(const std::string& fullPath);
    // A file name the maker gives, "Photo_yyyy-MM-dd-HH-mm-ss-fff.png" or with " N" before
    // ".png": files of this name are the game's own even when no list names them.
    static bool IsOwnName(const std::string& fileName);
    // The file name without ".png": how the list's cell is named.
    static std::string CellName(const std::string& fullPath);
    // "11月14日 22:13" for a file the maker named, else the file name.
    static std::string Title(const std::string& fullPath);

    static void ForgetLastSave();  // a new process, for tests

private:
    static std::string last_base_;
    static int repeat_;
};

/*
 * Names new creations, and recognises and labels existing ones by path. NewPath builds on BaseName
 * and keeps the last base and its repeat number in static state, so saves within one millisecond
 * get different names. The name checks and the title rely on the same pattern, so a change to the
 * format in BaseName has to be carried into IsOwnName and Title.
 */
#include "game/maker/CreationFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <regex>
#include <string_view>
#include <system_error>

#include "engine/core/Paths.h"
#include "engine/core/Time.h"

std::string CreationFile::last_base_;
int CreationFile::repeat_ = 0;

std::string CreationFile::BaseName(double unixSeconds) {
    const double whole = std::floor(unixSeconds);
    // The fraction becomes milliseconds, so .25 gives 250; the clamp keeps rounding from leaving
    // the three-digit range.
    const int millis = std::clamp(static_cast<int>((unixSeconds - whole) * 1000.0), 0, 999);
    const std::time_t t = static_cast<std::time_t>(whole);
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%s%04d-%02d-%02d-%02d-%02d-%02d-%03d", kPrefix, local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
    return text;
}

std::filesystem::path CreationFile::NewPath(const std::vector<std::string>& taken) {
    const std::string base = BaseName(engine::WallClock::Now());
    // Three saves in the same millisecond count 1, 2, 3 and end in nothing, " 2" and " 3". The
    // loop below advances the same counter, so numbers it skipped are not tried again for this
    // base.
    repeat_ = base == last_base_ ? repeat_ + 1 : 1;
    last_base_ = base;
    // Never write over a creation: a clock set back, or a fixed clock across runs, can give a
    // name that is already there.
    for (;; ++repeat_) {
        const std::string name = repeat_ > 1 ? base + " " + std::to_string(repeat_) : base;
        std::filesystem::path path = engine::Paths::Data() / (name + kExtension);
        std::error_code ec;
        // A listed path counts as taken even if its file is gone, or the old entry would point to
        // the new picture.
        const bool listed = std::find(taken.begin(), taken.end(), path.string()) != taken.end();
        if (!listed && !std::filesystem::exists(path, ec)) return path;
    }
}

bool CreationFile::IsInDataFolder(const std::string& fullPath) {
    // The explicit length 2 is needed: without it the view would end at the leading NUL and search
    // for nothing.
    if (fullPath.find_first_of(std::string_view("\0\\", 2)) != std::string::npos) return false;
    const std::filesystem::path path(fullPath);
    if (!path.is_absolute() || path.extension() != kExtension) return false;
    const std::filesystem::path normal = path.lexically_normal();
    const std::filesystem::path folder = (engine::Paths::Data() / "").parent_path();  // without a final "/"
    // Comparing with the normal form refuses detours: "/d/x/../a.png" normalises to "/d/a.png",
    // which lies in "/d" but differs from the path given.
    return normal == path && normal.parent_path() == folder;
}

bool CreationFile::IsOwnName(const std::string& fileName) {
    // The optional number has no leading zero and at most nine digits, so " 2" matches and " 02"
    // does not.
    static const std::regex own(R"(Photo_\d{4}-\d{2}-\d{2}-\d{2}-\d{2}-\d{2}-\d{3}( [1-9]\d{0,8})?\.png)");
    return std::regex_match(fileName, own);
}

std::string CreationFile::CellName(const std::string& fullPath) {
    std::string name = std::filesystem::path(fullPath).filename().string();
    if (name.size() > 4 && name.ends_with(kExtension)) name.resize(name.size() - 4);
    return name;
}

std::string CreationFile::Title(const std::string& fullPath) {
    std::string name = CellName(fullPath);
    int year, month, day, hour, minute;
    // Reading stops after the minute, so saves that differ in seconds or repeat number can share a
    // title.
    if (std::sscanf(name.c_str(), "Photo_%4d-%2d-%2d-%2d-%2d", &year, &month, &day, &hour, &minute) != 5) return name;
    char text[64];
    std::snprintf(text, sizeof text, "%d月%d日 %02d:%02d", month, day, hour, minute);
    return text;
}

void CreationFile::ForgetLastSave() {
    last_base_.clear();
    repeat_ = 0;
}

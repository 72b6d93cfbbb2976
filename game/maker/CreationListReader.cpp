#include "game/maker/CreationListReader.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/image/Bitmap.h"
#include "engine/storage/Prefs.h"
#include "game/maker/CreationFile.h"
#include "game/maker/CreationFolder.h"
#include "game/maker/CreationList.h"

namespace {

constexpr size_t kMostExamples = 5;      // entries named in the log line about a bad list
constexpr size_t kLongestExample = 160;  // bytes of each

// A creation the list can show: its file is there and reads as a picture.
bool Readable(const std::string& path) {
    const auto picture = engine::Files::Exists(path) ? engine::Bitmap::LoadFile(path) : nullptr;
    return picture && picture->width() > 0 && picture->height() > 0;
}

// What is wrong with a list, told in one line however long the list is.
struct Trouble {
    size_t outside = 0, unreadable = 0, repeated = 0;
    std::vector<std::string> examples;

    void Note(size_t& count, std::string_view entry) {
        ++count;
        if (examples.size() < kMostExamples) examples.push_back(engine::JsonQuote(entry.substr(0, kLongestExample)));
    }
    void Log(size_t entries) const {
        const size_t bad = outside + unreadable + repeated;
        if (bad == 0) return;
        std::string line = "creations list: " + std::to_string(bad) + " of " + std::to_string(entries) +
                           " entries not shown (" + std::to_string(outside) + " not a creation of the data folder, " +
                           std::to_string(unreadable) + " missing or damaged, kept in the list; " +
                           std::to_string(repeated) + " repeated, left out); the first:";
        for (const std::string& example : examples) line += " " + example;
        engine::Log::Warning(line);
    }
};

// Whether `unread` (whole entries, each ending in ";") names `path`.
bool Names(const std::string& unread, const std::string& path) {
    const std::string entry = path + ";";
    for (size_t at = unread.find(entry); at != std::string::npos; at = unread.find(entry, at + 1))
        if (at == 0 || unread[at - 1] == ';') return true;
    return false;
}

}  // namespace

bool CreationListReader::MoveAside() {
    std::string aside = kAsideKey;
    for (int n = 2; engine::Prefs::HasKey(aside); ++n) aside = std::string(kAsideKey) + "-" + std::to_string(n);
    if (!engine::Prefs::RenameKey(CreationList::kKey, aside)) {
        engine::Log::Error("creations list: the stored entry is not a text and cannot be moved aside");
        return false;
    }
    engine::Log::Warning(std::string("creations list: the stored entry is not a text; kept under \"") + aside +
                         "\", creations are found by their files instead");
    return true;
}

CreationListReader::Contents CreationListReader::Read() {
    Contents list;
    std::optional<std::string> stored = engine::Prefs::FindString(CreationList::kKey);
    // Stored at once only once it is out of the way; if it cannot be moved, the store is
    // failing its writes and would not keep the new list either.
    if (!stored && engine::Prefs::HasKey(CreationList::kKey) && MoveAside()) list.changed = true;
    const std::string_view text = stored ? std::string_view(*stored) : std::string_view();
    const CreationList::Part part = CreationList::Split(text, kMostEntries);
    std::unordered_set<std::string_view> seen;
    Trouble trouble;
    for (const std::string_view entry : part.paths) {
        if (!seen.insert(entry).second) {
            trouble.Note(trouble.repeated, entry);
            list.changed = true;  // the same creation once is enough
            continue;
        }
        std::string path(entry);
        if (!CreationFile::IsInDataFolder(path)) {
            trouble.Note(trouble.outside, entry);
            list.kept.push_back(std::move(path));
        } else if (!Readable(path)) {
            trouble.Note(trouble.unreadable, entry);
            list.kept.push_back(std::move(path));
        } else {
            list.shown.push_back(std::move(path));
        }
    }
    trouble.Log(part.paths.size());
    const size_t lastSemicolon = text.rfind(';');
    if (lastSemicolon != std::string_view::npos && lastSemicolon >= part.rest) {
        list.unread = std::string(text.substr(part.rest, lastSemicolon + 1 - part.rest));
        engine::Log::Warning("creations list: longer than " + std::to_string(kMostEntries) + " entries; the last " +
                             std::to_string(list.unread.size()) + " bytes are kept unread");
    }
    Adopt(list);
    return list;
}

// A creation file of the game's own naming that the list does not name was saved by a run
// that ended before it stored the list: it joins the list rather than stay unseen.
void CreationListReader::Adopt(Contents& list) {
    CreationFolder::RemoveUnfinished();
    std::unordered_set<std::string> named(list.shown.begin(), list.shown.end());
    named.insert(list.kept.begin(), list.kept.end());
    size_t adopted = 0;
    std::string first;
    for (std::string& file : CreationFolder::OwnFiles()) {
        if (list.shown.size() >= kMostEntries) break;
        if (named.contains(file) || Names(list.unread, file) || !Readable(file)) continue;
        if (first.empty()) first = file;
        list.shown.push_back(std::move(file));
        ++adopted;
    }
    if (adopted == 0) return;
    engine::Log::Warning("creations list: " + std::to_string(adopted) +
                         " creation files that no entry named join the list, the first " + first);
    list.changed = true;
}

#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::recursive_mutex mutex;  // the native SDK's thread may log too
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    std::ofstream file;
    std::filesystem::path folder;
    std::uintmax_t size = 0;  // of log.txt
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

void OpenFile(LogState& s, std::ios::openmode mode) {
    s.file.close();
    s.file.clear();
    const std::filesystem::path file = s.folder / Log::kFileName;
    s.file.open(file, mode);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    s.size = ec ? 0 : size;
}

// A game left running for days, or a flood of warnings from a damaged file, must not fill the
// player's storage: the last full log is kept as log.1.txt and the one before it let go.
void RotateIfFull(LogState& s, std::uintmax_t adding) {
    if (s.size == 0 || s.size + adding <= Log::kRotateBytes) return;
    s.file.close();
    std::error_code ec;
    std::filesystem::rename(s.folder / Log::kFileName, s.folder / Log::kOlderFileName, ec);
    // If it cannot be moved, log.txt starts again rather than grow without end.
    OpenFile(s, std::ios::trunc);
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const std::string text(message);
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", Prefix(level), text.c_str());
    if (s.file.is_open()) {
        const std::string line = std::string("[") + Prefix(level) + "] " + text + '\n';
        RotateIfFull(s, line.size());
        s.file << line << std::flush;
        s.size += line.size();
    }
    // Copy first: a listener may remove itself while being told.
    const auto listeners = s.listeners;
    for (const auto& [id, listener] : listeners) listener(level, text);
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Log::OpenFileIn(const std::filesystem::path& folder) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.folder = folder;
    OpenFile(s, std::ios::app);
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
    s.file.clear();
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

LogCapture::LogCapture()
    : id_(Log::AddListener([this](LogLevel, const std::string& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveListener(id_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine

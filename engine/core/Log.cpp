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
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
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
    if (s.file.is_open()) s.file << '[' << Prefix(level) << "] " << text << '\n' << std::flush;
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
    s.file.close();
    s.file.clear();
    s.file.open(folder / "log.txt", std::ios::app);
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

#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Every line goes to stderr and to log.txt in the data folder; listeners (tests, the crash
// reporter) see each line as it is written. log.txt stays bounded: once it would grow past
// kRotateBytes it becomes log.1.txt (replacing the one before) and a new log.txt begins.
struct Log {
    static constexpr std::uintmax_t kRotateBytes = 1 << 20;
    static constexpr const char* kFileName = "log.txt";
    static constexpr const char* kOlderFileName = "log.1.txt";

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    using Listener = std::function<void(LogLevel, const std::string&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // log.txt is written only once a data folder is chosen: lines before that (and after
    // CloseFile) go to stderr and listeners alone, never into some default folder.
    static void OpenFileIn(const std::filesystem::path& folder);
    static void CloseFile();
    static void SetEchoToStderr(bool echo);
};

// Records every line logged while it lives; tests read what was said.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    int id_;
};

}  // namespace engine

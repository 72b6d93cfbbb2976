#pragma once
#include <string_view>

// Keeps what went wrong where a tester can find it: every error log line and any error that
// ends the program, appended to crash.log in the data folder.
class CrashReporter {
public:
    static void Enable();  // once per process; later calls do nothing

private:
    static void Write(std::string_view kind, std::string_view message);
    static void OnTerminate();

    static bool s_enabled;
};

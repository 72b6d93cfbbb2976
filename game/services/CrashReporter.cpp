/*
 * Appends error log lines and the final unhandled exception to one file, through a log listener
 * and a terminate handler that Enable installs. Each write opens and closes the file, so earlier
 * lines survive an abort.
 */
#include "game/services/CrashReporter.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/services/ExceptionText.h"

bool CrashReporter::s_enabled = false;

namespace {

std::terminate_handler g_previousTerminate = nullptr;

}  // namespace

void CrashReporter::Enable() {
    // A second pass would log each error twice and make OnTerminate its own predecessor, calling
    // itself endlessly.
    if (s_enabled) return;
    s_enabled = true;
    engine::Log::AddListener([](engine::LogLevel level, const std::string& message) {
        if (level == engine::LogLevel::Error) Write("error", message);
    });
    g_previousTerminate = std::set_terminate(&OnTerminate);
}

void CrashReporter::Write(std::string_view kind, std::string_view message) {
    // Written without the engine log: a failure here must not log an error that comes back.
    std::ofstream out(engine::Paths::Data() / "crash.log", std::ios::app);
    out << kind << ": " << message << '\n';
}

void CrashReporter::OnTerminate() {
    Write("unhandled", ExceptionText(std::current_exception()));
    if (g_previousTerminate) g_previousTerminate();
    // A terminate handler must not return, so this ends the process if the previous one does.
    std::abort();
}

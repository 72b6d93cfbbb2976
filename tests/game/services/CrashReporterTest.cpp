/*
 * Checks that, once enabled, the crash reporter writes error lines and the message of an uncaught
 * exception to crash.log in the data folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "game/services/CrashReporter.h"
#include "support/ScopedDataDir.h"

namespace {

std::string CrashLog(const test::ScopedDataDir& data) {
    std::ifstream in(data.path() / "crash.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CrashReporterTest, ErrorLinesAndAnErrorThatEndsTheProgramGoToTheCrashLog) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's data folder
    test::ScopedDataDir data;
    CrashReporter::Enable();

    engine::Log::Warning("only a warning");
    engine::Log::Error("pictures table unreadable");
    // Comparing the whole file also proves that the warning was left out.
    EXPECT_EQ(CrashLog(data), "error: pictures table unreadable\n");

    // An exception leaving a thread's function ends the process, so this runs in a death-test
    // child.
    EXPECT_DEATH(std::thread([] { throw std::runtime_error("gallery slot out of range"); }).join(), "");
    EXPECT_NE(CrashLog(data).find("unhandled: gallery slot out of range"), std::string::npos);
}

}  // namespace

/*
 * Turns the command line into options for RunGame, whose result becomes the exit status; a failed
 * parse exits with 2 instead.
 */
#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameStart.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = CommandLine::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(CommandLine::Help().c_str(), stdout);
        return 0;
    }
    return RunGame(*options, argv[0]);
}

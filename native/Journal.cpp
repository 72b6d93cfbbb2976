/*
 * Looks up the target for each line, so a changed QOPLAY_JOURNAL takes effect at the next Write.
 */
#include "Journal.h"

#include "Settings.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace standin {

void Journal::Write(std::string_view line) {
    const std::string file = Settings::Text("QOPLAY_JOURNAL");
    if (file.empty()) {
        // A string_view need not end in NUL, so its length is passed along.
        std::fprintf(stderr, "[qoplay] %.*s\n", static_cast<int>(line.size()), line.data());
        return;
    }
    std::ofstream out(file, std::ios::app);
    out << line << '\n';
}

}  // namespace standin

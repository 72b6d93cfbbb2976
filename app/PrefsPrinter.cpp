/*
 * Reads the preference store of a data folder and writes its entries to stdout as one JSON object,
 * in the order the store lists them.
 */
#include "app/PrefsPrinter.h"

#include <cstdio>
#include <variant>

#include "engine/core/JsonText.h"
#include "engine/storage/PrefStore.h"

std::string PrefsAsJson(const std::vector<engine::Prefs::Entry>& entries) {
    std::string out = "{";
    bool first = true;
    for (const auto& e : entries) {
        out += first ? "" : ", ";
        first = false;
        out += engine::JsonQuote(e.key) + ": ";
        // A value that is not an integer must be a string; std::get would throw on another type.
        if (const auto* n = std::get_if<std::int64_t>(&e.value)) out += std::to_string(*n);
        else out += engine::JsonQuote(std::get<std::string>(e.value));
    }
    return out + "}\n";
}

int PrintPrefs(const std::filesystem::path& dataFolder) {
    std::string error;
    const auto store = engine::PrefStore::OpenToRead(dataFolder / "prefs.db", error);
    if (!store) {
        std::fprintf(stderr, "--print-prefs: %s\n", error.c_str());
        return 2;
    }
    std::fputs(PrefsAsJson(store->All()).c_str(), stdout);
    // Output is buffered, so a failed write, to a full disk for example, may show only at the
    // flush; the run then ends with 2.
    return std::fflush(stdout) == 0 ? 0 : 2;
}

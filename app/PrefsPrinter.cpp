#include "app/PrefsPrinter.h"

#include <variant>

#include "app/JsonText.h"
#include "engine/storage/Prefs.h"

std::string PrefsAsJson() {
    std::string out = "{";
    bool first = true;
    for (const auto& e : engine::Prefs::All()) {
        out += first ? "" : ", ";
        first = false;
        out += JsonQuote(e.key) + ": ";
        if (const auto* n = std::get_if<std::int64_t>(&e.value)) out += std::to_string(*n);
        else out += JsonQuote(std::get<std::string>(e.value));
    }
    return out + "}\n";
}

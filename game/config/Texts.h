#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// The player-facing texts of the code, from the Config_Texts table (content/texts.txt). The
// table loads on first use (again when the assets folder changes), so a screen built
// without the other tables still finds its texts. A key the table lacks is logged once and shows as "[key]": a visible
// gap, never a crash or an empty label.
class Texts {
public:
    static std::string Get(std::string_view key);

    // The text with each "{name}" replaced by its value, e.g. Format("tool_buy_coins",
    // {{"price", "20000"}, {"count", "1"}}).
    static std::string Format(std::string_view key,
                              std::initializer_list<std::pair<std::string_view, std::string>> values);

    // Tests stand in for a fresh process with this.
    static void ResetForTesting();
};

#pragma once
#include <optional>
#include <string>

// The analytics SDK the game reports its counted events to. This desktop stand-in appends
// one line per event to events.log in the data folder.
class AnalyticsSdk {
public:
    struct Settings {
        std::string appKey;  // 24 lowercase hexadecimal digits
        std::string channel;
    };

    // The settings file assets/settings/analytics.xml; nullopt, logged, when absent or wrong.
    static std::optional<Settings> LoadSettings();

    static void Init(Settings settings);
    // One counted event, no label, no attributes. Dropped with a warning before Init.
    static void Event(const std::string& eventId);

private:
    static std::optional<Settings> s_settings;
};

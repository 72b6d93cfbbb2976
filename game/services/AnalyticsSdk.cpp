/*
 * Reads and checks the analytics settings, then appends events to a local log once they have been
 * handed over. LoadSettings only returns what it read; Init must be given the result before Event
 * writes anything. The shared s_settings doubles as the started flag.
 */
#include "game/services/AnalyticsSdk.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

std::optional<AnalyticsSdk::Settings> AnalyticsSdk::s_settings;

namespace {

constexpr const char* kSettingsFile = "settings/analytics";

// Exactly 24 characters, digits or a to f; an uppercase A to F is rejected.
bool IsAppKey(const std::string& key) {
    return key.size() == 24 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::optional<AnalyticsSdk::Settings> AnalyticsSdk::LoadSettings() {
    const auto text = engine::Resources::LoadText(kSettingsFile);
    if (!text) return std::nullopt;
    pugi::xml_document document;
    // Text that does not parse gives a null node, whose attributes read as empty strings, so bad
    // XML, a missing element and a missing attribute all fail the one check below.
    const pugi::xml_node analytics =
        document.load_string(text->c_str()) ? document.child("analytics") : pugi::xml_node();
    Settings settings{analytics.attribute("appKey").as_string(), analytics.attribute("channel").as_string()};
    if (!IsAppKey(settings.appKey) || settings.channel.empty()) {
        engine::Log::Error(std::string(kSettingsFile) +
                           ": needs <analytics appKey=\"24 hex digits\" channel=\"...\"/>");
        return std::nullopt;
    }
    return settings;
}

void AnalyticsSdk::Init(Settings settings) {
    // Logged before the move, which may leave the channel empty.
    engine::Log::Info("analytics started on channel " + settings.channel);
    s_settings = std::move(settings);
}

void AnalyticsSdk::Event(const std::string& eventId) {
    if (!s_settings) {
        engine::Log::Warning("analytics not started, event dropped: " + eventId);
        return;
    }
    std::ofstream out(engine::Paths::Data() / "events.log", std::ios::app);
    out << static_cast<std::int64_t>(engine::WallClock::Now()) << ' ' << s_settings->channel << ' ' << eventId << '\n';
}

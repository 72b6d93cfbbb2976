#include "game/config/ConfigLoadManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace QoFramework {

int ConfigLoadManager::Table::LineAt(std::ptrdiff_t offset) const {
    offset = std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// A missing resource is already named by the resource loader. The banner-like error lines
// here and in LogDroppedRow look like leftovers but are the table loader's agreed log
// wording: log readers search for them word for word (ConfigLoadManagerTest pins them), so
// they stay; the lines beside them say what is wrong in plain words.
std::unique_ptr<ConfigLoadManager::Table> ConfigLoadManager::ReadTable(std::string_view name) {
    if (auto text = engine::Resources::LoadText("Config/" + std::string(name)))
        return ParseTable(name, std::move(*text));
    engine::Log::Error("------读取" + std::string(name) + "配置文件错误------>");
    return nullptr;
}

// A malformed table gets the parser's reason, so the content author can find it.
std::unique_ptr<ConfigLoadManager::Table> ConfigLoadManager::ParseTable(std::string_view name, std::string text) {
    const std::string table(name);
    auto result = std::make_unique<Table>();
    result->text = std::move(text);
    const pugi::xml_parse_result parsed = result->document.load_buffer(result->text.data(), result->text.size());
    if (parsed) return result;
    engine::Log::Error("------读取" + table + "配置文件错误------>");
    engine::Log::Error("Config/" + table + ": " + parsed.description() + " at line " +
                       std::to_string(result->LineAt(parsed.offset)));
    return nullptr;
}

void ConfigLoadManager::LogDroppedRow(std::string_view table, const std::string& failure) {
    engine::Log::Error("--------------->" + std::string(table) + " error<---------------");
    engine::Log::Error(failure);
    engine::Log::Error("");
}

}  // namespace QoFramework

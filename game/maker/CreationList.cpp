#include "game/maker/CreationList.h"

std::vector<std::string> CreationList::Parse(std::string_view text) {
    std::vector<std::string> paths;
    for (size_t semicolon; (semicolon = text.find(';')) != std::string_view::npos; text.remove_prefix(semicolon + 1))
        if (semicolon > 0) paths.emplace_back(text.substr(0, semicolon));
    return paths;
}

std::string CreationList::Format(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) {
        text += path;
        text += ';';
    }
    return text;
}

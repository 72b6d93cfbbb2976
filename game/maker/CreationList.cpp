/*
 * Converts between the stored list text and separate paths; the views Split returns are valid only
 * while its input text lives.
 */
#include "game/maker/CreationList.h"

CreationList::Part CreationList::Split(std::string_view text, std::size_t most) {
    Part part;
    // "a;;b;c" gives a and b, with rest 5, where c begins.
    for (size_t semicolon;
         part.paths.size() < most && (semicolon = text.find(';', part.rest)) != std::string_view::npos;
         part.rest = semicolon + 1)
        if (semicolon > part.rest) part.paths.push_back(text.substr(part.rest, semicolon - part.rest));
    return part;
}

std::string CreationList::Format(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) {
        text += path;
        text += ';';
    }
    return text;
}

#pragma once
#include <string>
#include <string_view>

// A JSON string literal of `text`, quotes included.
std::string JsonQuote(std::string_view text);

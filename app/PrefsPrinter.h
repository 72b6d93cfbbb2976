#pragma once
#include <string>

// The whole preference store as one JSON object: ints as numbers, texts as strings.
std::string PrefsAsJson();

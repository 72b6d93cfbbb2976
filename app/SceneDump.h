#pragma once
#include <string>

// The visible node tree as JSON: every node active in the hierarchy that shows something or
// takes pointer events, with its path from its root, its screen rect in logical pixels from
// the bottom-left, and the text of labels.
std::string DumpScene();

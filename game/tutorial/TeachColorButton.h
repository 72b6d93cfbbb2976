#pragma once
#include <string>

#include "engine/input/PointerHandler.h"

// One ready-made cell of the tutorial's face. Its colour number is the name of its group:
// "bk", "zy" and "yy" are colour 1, "l" and "l_1" colour 2, "z" colour 3. A tap paints
// it; so does sliding onto it while a long press has armed drag painting.
class TeachColorButton : public engine::PointerHandler {
public:
    // The colour number of cells under a group of that name; 0 for any other name.
    static int ColorOfGroup(const std::string& group);

    void OnPointerClick(const engine::PointerEvent& e) override;
    void OnPointerEnter(const engine::PointerEvent& e) override;

    // The paint request: TeachManager::TUSE with this cell's colour and square.
    void Request();
};

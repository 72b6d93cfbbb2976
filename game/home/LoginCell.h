#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Label;
}

// One day of the seven-day sign-in: writes the day's reward labels and lights up when its
// reward is the one due.
class LoginCell : public engine::Component {
public:
    void Init(int index);
    void DayInit();

    engine::Label* text = nullptr;  // kept for the layout; the cell writes its children's labels

private:
    int award_index = 0;
    void Write(const char* child, const char* label);
};

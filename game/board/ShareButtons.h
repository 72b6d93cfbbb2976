#pragma once

namespace engine {
class Node;
}  // namespace engine

class FinishPanel;

// The share buttons: on the bar and on the finish panel only while sharing is switched on,
// and the still image they share, the board's picture under the banner.
class ShareButtons {
public:
    static void Show(engine::Node& controls, FinishPanel* finish);
    static void OnShareClick();
};

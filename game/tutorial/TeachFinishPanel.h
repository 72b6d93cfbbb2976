#pragma once

namespace engine {
class Button;
class Label;
class LoopAnimation;
class Node;
class PartFinder;
}  // namespace engine

// The tutorial's last panel: the finished face, a finger on 展示到画廊 (hang it in the
// gallery), then a finger on the way back home. Its parts are the tutorial layout's
// "UI2DManager/finished_panel".
class TeachFinishPanel {
public:
    static constexpr float kOpenSeconds = 0.3f;

    // False when the layout lacks one of the panel's parts (each is logged).
    bool Find(const engine::PartFinder& parts);
    // Grows the panel open; the gallery's finger shows once it is open.
    void Open();
    // Hangs the face in the gallery and ends the tutorial in one store batch, then points at
    // the way home; false (and nothing done) once it has.
    bool HangInGallery();

private:
    engine::Node* panel = nullptr;
    engine::Button* gallery = nullptr;
    engine::Label* gallery_text = nullptr;
    engine::LoopAnimation* gallery_animation = nullptr;
    engine::Node* teach_1 = nullptr;  // Finish_Teach_1
    engine::Node* gallery_finger = nullptr;
    engine::Node* btn_return = nullptr;
    engine::Node* teach_2 = nullptr;  // Finish_Teach_2
    engine::Node* return_finger = nullptr;
};

#pragma once
#include <string>

#include "engine/core/Vec2.h"
#include "engine/image/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/tutorial/TeachFinishPanel.h"
#include "game/tutorial/TeachSteps.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

// The guided first picture: a scripted walk through the three-colour face that teaches
// zooming, choosing a colour, painting, hold-then-drag, the fill tool and the auto tool,
// and ends with the face hung in the gallery. The board is a fixed layout of ready-made
// cells under "UI2DManager/scale_canvas"; whatever a step wants the player to reach is
// lifted above the mask "UI2DManager/teach_mask" and later put back.
class TeachManager : public engine::Component {
public:
    static constexpr int kPictureId = 186;
    static constexpr float kHoldDistance = 20;  // pixels from the press that still count as holding
    static constexpr float kHoldSeconds = 0.2f;
    static constexpr int kYellowPaintsToLearn = 15;
    static constexpr int kBlackPaintsToLearn = 18;
    static constexpr double kTypeSeconds = 0.05;
    static constexpr double kMessageSeconds = 1.5;
    static constexpr double kFinishPanelDelay = 0.5;
    static constexpr char kTypedMessage[] = "正确涂色的方格不会被重新涂色。";

    static TeachManager* instance;
    static TeachManager* GetInstance() { return instance; }

    ~TeachManager() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // --- handlers bound in the layout
    void OnNextClick();
    void OnC1Click();
    void OnC2Click();
    void OnC3Click();
    void OnBtnGunClick();
    void OnBtnAutoClick();
    void OnGralleryClick();
    void OnReturnClick();

    // The paint request of one cell of colour `color` (1 to 3), whose square is `button`.
    void TUSE(int color, engine::Image& button);

    // --- state
    int current_teach = 1;  // 1 to 11; 0 while a scripted zoom runs
    int c1_count = 88;
    int c2_count = 240;
    int c3_count = 8;
    engine::Color c1_color = engine::Color::FromBytes(0, 0, 0);
    engine::Color c2_color = engine::Color::FromBytes(255, 204, 0);
    engine::Color c3_color = engine::Color::FromBytes(255, 0, 0);
    int select_index = 0;
    bool isGun = false;
    bool isEnter = false;  // drag painting armed by a long press
    float last_finger_distance = 0;
    int teach_6_count = 0;
    int teach_10_count = 0;

    // --- parts
    engine::Node* ui = nullptr;  // "UI2DManager", where lifted things go
    engine::Node* scale_canvas = nullptr;
    engine::Node* c1 = nullptr;
    engine::Node* c2 = nullptr;
    engine::Node* c3 = nullptr;
    engine::Node* select = nullptr;
    engine::Image* select_color = nullptr;
    engine::Label* select_count = nullptr;

private:
    // State and parts that only the tutorial itself reads.
    bool isAuto = false;
    engine::Vec2 last_finger_pos;
    float MouseDownTime = 0;
    engine::Node* l = nullptr;
    engine::Node* l_1 = nullptr;
    engine::Node* zy = nullptr;
    engine::Node* yy = nullptr;
    engine::Node* z = nullptr;
    engine::Node* color_scorll = nullptr;

    struct Tips {
        engine::Node* mask = nullptr;
        engine::Node* teach[11] = {};  // teach_1 ... teach_10 at their own numbers
        engine::Node* teach_6_1 = nullptr;
        engine::Node* teach_6_2 = nullptr;
        engine::Label* typed = nullptr;  // teach_4/Text
    };
    struct Tools {
        engine::Node* gun = nullptr;
        engine::Node* gun_selected = nullptr;
        engine::Node* automatic = nullptr;
        engine::Node* auto_selected = nullptr;
    };
    bool FindParts();
    void PrepareLabels();

    // --- input read every frame
    void TrackHold();
    void ReadZoomGesture();
    void OnZoomed(bool byGesture);

    // --- the steps (TeachSteps), each entered once
    void EnterStep(int n);
    void EndStep(TeachSteps::End end);
    void Do(const TeachSteps::Action& action);
    engine::Node* PartOf(TeachSteps::Part part) const;
    void ChooseYellow();
    engine::Routine Teach4();
    engine::Routine Teach10();

    // --- painting
    engine::Color& PaintOf(int color);
    int& CountOf(int color);
    void PaintCell(int color, engine::Image& cell);
    void ApplyStepRule(int color);
    void SelectColor(int color, engine::Node& button);
    void ShowGroupNumbers();

    // Above the mask, as the last child of UI2DManager, where it is on screen now.
    void Lift(engine::Node* n);
    void PutBack(engine::Node* n, engine::Node* parent);
    void LeaveToHome();

    Tips tips_;
    Tools tools_;
    TeachFinishPanel finish_;
    bool ready_ = false;
};

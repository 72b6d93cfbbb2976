/*
 * Runs the colouring tutorial as a numbered sequence of steps. Clicks, paints, gestures and typed
 * text report an End to EndStep, which moves on when the current step waits for it; EnterStep then
 * carries out the new step's actions from TeachSteps. The two zooms, leaving steps 1 and 5, are
 * handled in OnZoomed instead. Cells reach TUSE through TeachColorButton, and the part being
 * taught is lifted out of its group to lie above the mask. Input and painting depend on ready_,
 * set when Awake has found the whole layout.
 */
#include "game/tutorial/TeachManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/core/SceneId.h"
#include "game/picture/PinchGesture.h"
#include "game/services/SDKManager.h"

using engine::Input;
using engine::Node;
using engine::Vec2;

namespace {

constexpr float kZoomSeconds = 0.5f;
// Shorter than kZoomSeconds, so the move is over 0.1 s before the scale completes and step 2
// begins.
constexpr float kFirstMoveSeconds = 0.4f;
constexpr Vec2 kZoomedIn{0.5f, 0.5f};
constexpr Vec2 kZoomedInAt{50, 500};
constexpr Vec2 kWholeFace{0.3f, 0.3f};
constexpr Vec2 kFinished{0.1f, 0.1f};
constexpr Vec2 kFinishedAt{0, 150};

// Accepts null, so callers can pass the result of a search for a cell's "Text" directly.
void SetActive(Node* n, bool active) {
    if (n) n->SetActive(active);
}

// The first n characters of a UTF-8 text.
std::string FirstCharacters(std::string_view text, size_t n) {
    // Cuts before the start byte of character n + 1, so no character is split. With n = 1 and a
    // three-byte character followed by "a", bytes 1 and 2 are continuations, byte 3 starts the
    // second character, and the first three bytes are returned. An n beyond the end gives the
    // whole text.
    size_t end = 0;
    for (size_t seen = 0; end < text.size(); ++end) {
        const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (startsCharacter && seen++ == n) break;
    }
    return std::string(text.substr(0, end));
}

size_t CharacterCount(std::string_view text) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx; counting the other bytes counts the characters.
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace

TeachManager* TeachManager::instance = nullptr;

// Covers destruction without an earlier OnDestroy; after one, the instance test makes this call do
// nothing.
TeachManager::~TeachManager() { OnDestroy(); }

void TeachManager::OnDestroy() {
    // A tutorial that is no longer the current one must not hand back the back key the current one
    // holds.
    if (instance != this) return;
    instance = nullptr;
    SDKManager::back_key_taken = false;
}

void TeachManager::Awake() {
    instance = this;
    // The back key leaves the tutorial for the home screen, not the game.
    SDKManager::back_key_taken = true;
    ready_ = FindParts();
    // With ready_ false, Update and the painting and tool handlers return early, so the null parts
    // are not touched while the home screen loads.
    if (!ready_) {
        engine::Log::Error("the tutorial layout is incomplete; back to the home screen");
        engine::SceneManager::Get().LoadScene(kHomeScene);
        return;
    }
    // The face hangs in the gallery at the end, so it is also the board's picture now.
    GameData::texture_path = "Expression/";
    GameData::texture_name = "expression_001";
    GameData::texture_id = kPictureId;
    PrepareLabels();
}

bool TeachManager::FindParts() {
    const engine::PartFinder parts(node(), "the tutorial");
    ui = parts.Find("UI2DManager");
    scale_canvas = parts.Find("UI2DManager/scale_canvas");
    if (!ui || !scale_canvas) return false;
    l = parts.Find("UI2DManager/scale_canvas/l");
    l_1 = parts.Find("UI2DManager/scale_canvas/l_1");
    zy = parts.Find("UI2DManager/scale_canvas/zy");
    yy = parts.Find("UI2DManager/scale_canvas/yy");
    z = parts.Find("UI2DManager/scale_canvas/z");
    color_scorll = parts.Find("UI2DManager/color_scorll");
    c1 = parts.Find("UI2DManager/color_scorll/c1");
    c2 = parts.Find("UI2DManager/color_scorll/c2");
    c3 = parts.Find("UI2DManager/color_scorll/c3");
    select = parts.Find("UI2DManager/color_scorll/select");
    select_color = parts.Find<engine::Image>("UI2DManager/color_scorll/select/count/select_color");
    select_count = parts.Find<engine::Label>("UI2DManager/color_scorll/select/count/select_count");

    tools_.gun = parts.Find("UI2DManager/btn_gun");
    tools_.gun_selected = parts.Find("UI2DManager/btn_gun/selected");
    tools_.automatic = parts.Find("UI2DManager/btn_auto");
    tools_.auto_selected = parts.Find("UI2DManager/btn_auto/selected");

    tips_.mask = parts.Find("UI2DManager/teach_mask");
    // The index is the number in the tip's name, so slot 0 is not filled here.
    for (int i = 1; i <= 10; ++i) tips_.teach[i] = parts.Find("UI2DManager/teach_mask/teach_" + std::to_string(i));
    tips_.teach_6_1 = parts.Find("UI2DManager/teach_mask/teach_6/teach_6_1");
    tips_.teach_6_2 = parts.Find("UI2DManager/teach_mask/teach_6/teach_6_2");
    tips_.typed = parts.Find<engine::Label>("UI2DManager/teach_mask/teach_4/Text");

    // Called on its own line: inside the && chain below, an earlier missing part would skip it and
    // its log lines.
    const bool finish = finish_.Find(parts);

    bool all = l && l_1 && zy && yy && z && color_scorll && c1 && c2 && c3 && select && select_color && select_count &&
               tools_.gun && tools_.gun_selected && tools_.automatic && tools_.auto_selected && tips_.mask &&
               tips_.teach_6_1 && tips_.teach_6_2 && tips_.typed && finish;
    for (int i = 1; i <= 10; ++i) all = all && tips_.teach[i];
    return all;
}

// The eyes are dark, so their numbers are white; the big yellow group and the mouth get
// their numbers here. The outline's numbers stay as the layout has them.
void TeachManager::PrepareLabels() {
    auto eachLabel = [](Node* group, const auto& fn) {
        // Cells without a "Text" child or a label on it are passed over.
        for (const auto& cell : group->children())
            if (Node* text = cell->Find("Text"))
                if (auto* label = text->GetComponent<engine::Label>()) fn(*label);
    };
    for (Node* eye : {zy, yy}) eachLabel(eye, [](engine::Label& label) { label.color = engine::Color::White(); });
    eachLabel(l, [](engine::Label& label) { label.text = "2"; });
    eachLabel(z, [](engine::Label& label) { label.text = "3"; });
}

void TeachManager::Update() {
    if (!ready_) return;
    if (Input::backPressed()) {
        // The scene is being left, so the rest of the frame's input is not read.
        LeaveToHome();
        return;
    }
    TrackHold();
    ReadZoomGesture();
}

// --- input read every frame

// Distance is measured from where the pointer went down, so a drag that starts after a
// still hold stays armed however far it goes.
void TeachManager::TrackHold() {
    const Vec2 pointer = Input::mousePosition();
    if (Input::GetMouseButtonDown()) {
        last_finger_pos = pointer;
        MouseDownTime = 0;
    } else if (Input::GetMouseButton()) {
        if (Vec2::Distance(pointer, last_finger_pos) >= kHoldDistance) {
            // Only the timer restarts; isEnter keeps its value, which is what lets an armed drag
            // continue.
            MouseDownTime = 0;
        } else {
            MouseDownTime += engine::Time::deltaTime();
            // Armed once the still hold has lasted longer than kHoldSeconds; TeachColorButton
            // reads this when the pointer enters a cell.
            isEnter = MouseDownTime > kHoldSeconds;
        }
    } else if (Input::GetMouseButtonUp()) {
        isEnter = false;
    }
}

// Two fingers spreading (step 1) or closing (step 5); on a desktop a wheel notch forward
// or back stands for them.
void TeachManager::ReadZoomGesture() {
    if (current_teach != 1 && current_teach != 5) return;
    int steps = Input::touchCount() == 2 ? PinchGesture::FingerSteps(last_finger_distance) : 0;
    // The wheel is asked only when the fingers gave no step, so a pinch has priority.
    if (steps == 0) steps = PinchGesture::WheelSteps();
    if ((current_teach == 1 && steps > 0) || (current_teach == 5 && steps < 0)) OnZoomed(true);
}

// The button does the same as the gesture, for the same two steps, but passes false so that
// OnZoomed leaves l_1 for ChooseYellow to lift.
void TeachManager::OnNextClick() {
    if (!ready_ || (current_teach != 1 && current_teach != 5)) return;
    MediaManager::Play("button");
    OnZoomed(false);
}

void TeachManager::OnZoomed(bool byGesture) {
    if (current_teach == 1) {
        // Step 0 while the tween runs: a second gesture or click finds neither step 1 nor step 5
        // and cannot start the zoom twice. The real number returns in OnComplete.
        current_teach = 0;
        SetActive(tips_.teach[1], false);
        engine::Tween::Scale(*scale_canvas, kZoomedIn, kZoomSeconds).OnComplete([this] { EnterStep(2); });
        engine::Tween::MoveLocal(*scale_canvas, kZoomedInAt, kFirstMoveSeconds);
    } else if (current_teach == 5) {
        current_teach = 0;
        SetActive(tips_.teach[5], false);
        SetActive(tips_.teach[6], true);
        engine::Tween::Scale(*scale_canvas, kWholeFace, kZoomSeconds).OnComplete([this, byGesture] {
            // Set directly, not through EnterStep, so the table's actions for step 6 are not run;
            // tip 6 and the lifted c2 are arranged in this function.
            current_teach = 6;
            // A player who pinched sees the band to paint at once; after the skip button
            // it comes up with the colour.
            if (byGesture) Lift(l_1);
            Lift(c2);
        });
    }
}

// --- the steps

void TeachManager::EnterStep(int n) {
    // Set before the actions, so anything they start reports its End against the new step.
    current_teach = n;
    for (const TeachSteps::Action& action : TeachSteps::At(n).actions) Do(action);
}

// Only what ends the current step moves on: a tap or a paint meant for another step does nothing.
void TeachManager::EndStep(TeachSteps::End end) {
    // The range test comes first, so the table is not asked about a step outside it, and the last
    // step has no successor. Choosing red in a step that waits for another End still selects red
    // but moves nothing on.
    if (current_teach >= TeachSteps::kFirst && current_teach < TeachSteps::kLast &&
        TeachSteps::At(current_teach).end == end)
        EnterStep(current_teach + 1);
}

void TeachManager::Do(const TeachSteps::Action& action) {
    using Op = TeachSteps::Op;
    // Null for a part PartOf does not know. Show, Hide, Lift and PutBack accept that; ToFront and
    // ToBack need an action with a real part.
    Node* part = PartOf(action.part);
    switch (action.op) {
        case Op::Show:
            SetActive(part, true);
            break;
        case Op::Hide:
            SetActive(part, false);
            break;
        case Op::Lift:
            Lift(part);
            break;
        case Op::PutBack:
            PutBack(part, PartOf(action.into));
            break;
        case Op::ToFront:
            part->SetAsLastSibling();
            break;
        case Op::ToBack:
            part->SetAsFirstSibling();
            break;
        case Op::Numbers:
            ShowGroupNumbers();
            break;
        case Op::Type:
            StartRoutine(Teach4());
            break;
        case Op::DropGun:
            // Clears the flag alone; the selected mark is a part of its own, reached by Show and
            // Hide.
            isGun = false;
            break;
        case Op::FinalZoom:
            engine::Tween::MoveLocal(*scale_canvas, kFinishedAt, kZoomSeconds);
            // The move takes the same time as the scale, so the closing routine starts with the
            // face in place.
            engine::Tween::Scale(*scale_canvas, kFinished, kZoomSeconds).OnComplete([this] {
                StartRoutine(Teach10());
            });
            break;
    }
}

Node* TeachManager::PartOf(TeachSteps::Part part) const {
    using P = TeachSteps::Part;
    // Relies on the tips being the first enumerators, consecutive from Tip2: Tip2 gives 0 + 2 = 2,
    // and Tip10 gives 8 + 2 = 10. A new part belongs after Tip10.
    if (part <= P::Tip10) return tips_.teach[static_cast<int>(part) - static_cast<int>(P::Tip2) + 2];
    switch (part) {
        case P::Mask:
            return tips_.mask;
        case P::C3:
            return c3;
        case P::L:
            return l;
        case P::L_1:
            return l_1;
        case P::Z:
            return z;
        case P::ZY:
            return zy;
        case P::YY:
            return yy;
        case P::Gun:
            return tools_.gun;
        case P::GunSelected:
            return tools_.gun_selected;
        case P::Auto:
            return tools_.automatic;
        case P::Palette:
            return color_scorll;
        case P::Board:
            return scale_canvas;
        default:
            return nullptr;
    }
}

void TeachManager::ShowGroupNumbers() {
    for (Node* group : {l, z, zy, yy, l_1})
        for (const auto& cell : group->children()) SetActive(cell->Find("Text"), true);
}

engine::Routine TeachManager::Teach4() {
    const std::string_view message = kTypedMessage;
    const size_t length = CharacterCount(message);
    // Runs from the empty text to the full one: three characters make four texts with three waits
    // between them. The last text gets the longer kMessageSeconds instead.
    for (size_t n = 0; n <= length; ++n) {
        tips_.typed->text = FirstCharacters(message, n);
        MediaManager::Play("draw");
        if (n < length) co_await engine::Wait(kTypeSeconds);
    }
    co_await engine::Wait(kMessageSeconds);
    // Ignored if the player is no longer in the step that waits for the typing.
    EndStep(TeachSteps::End::Typed);
}

void TeachManager::ChooseYellow() {
    tips_.teach_6_1->SetActive(false);
    tips_.teach_6_2->SetActive(true);
    // After a pinch l_1 is already lifted, and this just brings it to the front again; after the
    // button it is lifted here for the first time.
    Lift(l_1);
    PutBack(c2, color_scorll);
}

engine::Routine TeachManager::Teach10() {
    tools_.automatic->SetAsFirstSibling();
    co_await engine::Wait(kFinishPanelDelay);
    finish_.Open();
}

// --- painting

engine::Color& TeachManager::PaintOf(int color) { return color == 1 ? c1_color : color == 2 ? c2_color : c3_color; }

int& TeachManager::CountOf(int color) { return color == 1 ? c1_count : color == 2 ? c2_count : c3_count; }

void TeachManager::TUSE(int color, engine::Image& button) {
    if (!ready_ || color < 1 || color > 3) return;
    // The auto tool paints the black cells in their own colour whatever is selected.
    if (select_index != color && !(color == 1 && isAuto)) return;
    const engine::Color paint = PaintOf(color);
    // The cell's own colour is the record of its being painted, so this test also keeps CountOf
    // from dropping twice for one cell.
    if (button.color == paint) return;  // a painted cell never changes again
    MediaManager::Play("draw");
    PaintCell(color, button);
    // Fills the tapped cell's group, not the whole colour: colour 1 is spread over "bk", "zy" and
    // "yy", and each needs its own tap. Cells already painted are skipped, so the count stays
    // right.
    if (isGun)
        for (const auto& cell : button.node().parent()->children())
            if (auto* square = cell->GetComponent<engine::Image>(); square && square->color != paint)
                PaintCell(color, *square);
    // After the painting, because the rule for red reads the count that PaintCell has just
    // lowered.
    ApplyStepRule(color);
}

void TeachManager::PaintCell(int color, engine::Image& cell) {
    cell.color = PaintOf(color);
    --CountOf(color);
    // The badge shows the selected colour: a black cell painted by the auto tool while yellow
    // is selected leaves yellow's dot and count as they were.
    if (select_index >= 1 && select_index <= 3) select_count->text = std::to_string(CountOf(select_index));
    SetActive(cell.node().Find("Text"), false);
}

// Once per paint request, however many cells the fill tool painted with it.
void TeachManager::ApplyStepRule(int color) {
    switch (color) {
        case 3:
            if (c3_count <= 0) EndStep(TeachSteps::End::RedPainted);
            break;
        case 2:
            if (isGun) EndStep(TeachSteps::End::GunPainted);
            // The increment stands behind the step test, so yellow paints in other steps do not
            // count towards the lesson.
            if (current_teach == 6 && ++teach_6_count == kYellowPaintsToLearn) EndStep(TeachSteps::End::YellowLearned);
            break;
        case 1:
            if (current_teach == 10 && ++teach_10_count == kBlackPaintsToLearn) EndStep(TeachSteps::End::BlackLearned);
            break;
        default:
            break;
    }
}

// --- buttons

void TeachManager::SelectColor(int color, Node& button) {
    // There is a single badge, moved under whichever colour button was chosen last and centred
    // there.
    select->SetParent(button, false);
    select->SetLocalPosition({0, 0});
    select->SetActive(true);
    select_color->color = PaintOf(color);
    select_count->text = std::to_string(CountOf(color));
    select_index = color;
}

void TeachManager::OnC1Click() {
    if (ready_) SelectColor(1, *c1);
}

void TeachManager::OnC2Click() {
    if (!ready_) return;
    SelectColor(2, *c2);
    // The colour can be selected in any step, but only step 6 swaps the tip and returns c2 to the
    // palette.
    if (current_teach == 6) ChooseYellow();
}

void TeachManager::OnC3Click() {
    if (!ready_) return;
    SelectColor(3, *c3);
    EndStep(TeachSteps::End::RedChosen);
}

void TeachManager::OnBtnGunClick() {
    if (!ready_) return;
    isGun = !isGun;
    tools_.gun_selected->SetActive(isGun);
    // Switching the tool off leaves the step as it is; only switching it on can end one.
    if (isGun) EndStep(TeachSteps::End::GunOn);
}

void TeachManager::OnBtnAutoClick() {
    if (!ready_) return;
    isAuto = !isAuto;
    tools_.auto_selected->SetActive(isAuto);
    engine::Log::Info("tutorial auto tool at step " + std::to_string(current_teach));
    if (isAuto) EndStep(TeachSteps::End::AutoOn);
}

void TeachManager::OnGralleryClick() {
    // The result is not needed: a repeated click changes nothing.
    if (ready_) finish_.HangInGallery();
}

// No ready_ test, since leaving uses none of the layout's parts.
void TeachManager::OnReturnClick() {
    MediaManager::Play("button");
    LeaveToHome();
}

void TeachManager::LeaveToHome() { engine::SceneManager::Get().LoadScene(kHomeScene); }

// --- lifting above the mask

void TeachManager::Lift(Node* n) {
    if (!n) return;
    // The mask is a child of ui as well, so being its last sibling puts the part in front of it;
    // under its own group it would stay behind.
    n->SetParent(*ui, true);
    n->SetAsLastSibling();
}

void TeachManager::PutBack(Node* n, Node* parent) {
    // Undoes a Lift by giving the part a parent again; the sibling order is left to ToFront and
    // ToBack.
    if (n && parent) n->SetParent(*parent, true);
}

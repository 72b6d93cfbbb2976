#pragma once

#include <span>

// The tutorial's steps as data: what each step does to the screen when it begins, in order,
// and what the player does to end it. Steps 1 and 5 end with the zoom (the pinch or the
// skip button), which TeachManager plays itself; step 6 begins when that zoom is over.
namespace TeachSteps {

// The parts a step shows, hides, lifts above the mask or puts back, by their names in the
// layout: the hints teach_2 ... teach_10, the red colour button c3, the
// face's groups l, l_1, z, zy, yy, the tools, the palette and the board they return to.
enum class Part {
    Tip2,
    Tip3,
    Tip4,
    Tip5,
    Tip6,
    Tip7,
    Tip8,
    Tip9,
    Tip10,
    Mask,
    C3,
    L,
    L_1,
    Z,
    ZY,
    YY,
    Gun,
    GunSelected,
    Auto,
    Palette,
    Board
};

// What ends a step.
enum class End { Zoomed, RedChosen, RedPainted, Typed, YellowLearned, GunOn, GunPainted, AutoOn, BlackLearned, Never };

enum class Op {
    Show,
    Hide,
    Lift,      // above the mask, in front
    PutBack,   // into `into`
    ToFront,   // last among its siblings
    ToBack,    // first among its siblings
    Numbers,   // the numbers on the face's groups
    Type,      // the typed message, which ends step 4
    DropGun,   // the fill tool is off for the auto tool's step
    FinalZoom  // out to the whole face, then the finish panel
};

struct Action {
    Op op;
    Part part = Part::Mask;
    Part into = Part::Board;
};

struct Step {
    std::span<const Action> actions;
    End end;
};

constexpr int kFirst = 1;
constexpr int kLast = 11;

// Step n of kFirst..kLast.
const Step& At(int n);

}  // namespace TeachSteps

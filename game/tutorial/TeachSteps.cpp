/*
 * Holds the tutorial as constant tables: for each step, an ordered run of screen actions and the
 * event that ends it. Each row of kSteps only views its action array through a span, so those
 * arrays must keep static storage. At turns a step number into its row and plays nothing itself.
 */
#include "game/tutorial/TeachSteps.h"

#include <array>

namespace TeachSteps {
namespace {

using enum Op;
using P = Part;

constexpr Action kStep2[] = {{Lift, P::C3}, {Lift, P::Tip2}, {Show, P::Tip2}, {Numbers}};
constexpr Action kStep3[] = {{Hide, P::Tip2}, {PutBack, P::C3, P::Palette}, {Lift, P::Z}, {Show, P::Tip3}};
constexpr Action kStep4[] = {{Show, P::Tip4}, {Hide, P::Tip3}, {Type}, {PutBack, P::Z, P::Board}};
constexpr Action kStep5[] = {{Hide, P::Tip4}, {Show, P::Tip5}};
constexpr Action kStep7[] = {
    {Hide, P::Tip6}, {Show, P::Tip7}, {Show, P::Gun}, {ToFront, P::Gun}, {PutBack, P::L_1, P::Board}};
// Tip8 is lifted after L because each lift makes its part the last child, so the hint ends up in
// front.
constexpr Action kStep8[] = {{Hide, P::Tip7}, {Show, P::Tip8}, {Lift, P::L}, {Lift, P::Tip8}};
constexpr Action kStep9[] = {{Hide, P::Tip8}, {Show, P::Tip9},    {DropGun},       {Hide, P::GunSelected},
                             {Show, P::Auto}, {ToFront, P::Auto}, {ToBack, P::Gun}};
constexpr Action kStep10[] = {{Hide, P::Tip9}, {Show, P::Tip10}, {PutBack, P::L, P::Board},
                              {Lift, P::ZY},   {Lift, P::YY},    {Lift, P::Tip10}};
constexpr Action kStep11[] = {
    {PutBack, P::ZY, P::Board}, {PutBack, P::YY, P::Board}, {Hide, P::Mask}, {Hide, P::Tip10}, {FinalZoom}};

constexpr std::array<Step, kLast> kSteps = {{
    {{}, End::Zoomed},  // 1: zoom in, by a pinch or the skip button
    {kStep2, End::RedChosen},
    {kStep3, End::RedPainted},
    {kStep4, End::Typed},
    {kStep5, End::Zoomed},  // zoom out to the whole face
    {{}, End::YellowLearned},
    {kStep7, End::GunOn},
    {kStep8, End::GunPainted},
    {kStep9, End::AutoOn},
    {kStep10, End::BlackLearned},
    {kStep11, End::Never},  // the finish panel's buttons take over
}};

}  // namespace

// Steps count from 1 and the array from 0, so step 11 reads index 10. Step 0 or 12 makes at()
// throw std::out_of_range.
const Step& At(int n) { return kSteps.at(n - kFirst); }

}  // namespace TeachSteps

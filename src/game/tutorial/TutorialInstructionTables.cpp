// Where each instruction's callout sits on its screen (reference canvas 1920 x 1080, from the
// screen's centre, y up; 29 and 32 from the top centre), where its chicken points from, and how
// much room the longer languages need.
#include "game/tutorial/TutorialInstructionModal.hpp"

namespace game {
namespace {

struct Row {
    int n;
    engine::Vec2 box, pointer;
    float height;
    engine::Vec2 sk, hu;
};

// Instructions without a row are not used by the tutorial and take the low centre.
constexpr engine::Vec2 kLowCentre{0, -360}, kPointerLeft{-600, 40};

constexpr Row kRows[] = {
    {2, {0, 0}, {0, 0}, 0, {0, 0}, {0, 0}},
};

} // namespace

void TutorialInstructionModal::FillTables(TutorialInstructionModal& modal) {
    for (int n = 0; n < kInstructionCount; ++n) {
        const auto i = static_cast<size_t>(n);
        modal.bgXY[i] = kLowCentre;
        modal.pointerXY[i] = kPointerLeft;
        modal.widthHeight[i] = {0, 0};
        modal.skSizeBoost[i] = {0, 0};
        modal.huSizeBoost[i] = {0, 0};
    }
    for (const Row& row : kRows) {
        const auto i = static_cast<size_t>(row.n);
        modal.bgXY[i] = row.box;
        modal.pointerXY[i] = row.pointer;
        modal.widthHeight[i] = {0, row.height};
        modal.skSizeBoost[i] = row.sk;
        modal.huSizeBoost[i] = row.hu;
    }
}

} // namespace game

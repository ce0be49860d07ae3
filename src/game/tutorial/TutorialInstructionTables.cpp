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

// Numbers without a row are pages, never shown as callouts; they take the low centre.
constexpr engine::Vec2 kLowCentre{0, -360}, kPointerLeft{-600, 40};

// Where a box starts, on the screens as laid out at 1920 x 1080 in English: the room's buttons
// stand in columns 840 units left and right of its centre; the coding screen's name field and save
// button near its top, its slots low in the middle; the feed's filters on its left with the load
// button under them. Once shown, a box that names a control moves beside it (see the header); the
// table's row still decides whether it sits above or below the control when both have room, and
// places the callouts that name none (22, a swipe). Hungarian and the Slavic languages need a third
// line here and there: the box grows and moves by its boost.
constexpr Row kRows[] = {
    {8, {-120, 380}, {-600, 10}, 0, {0, 40}, {0, 60}},     // Hugo's profile card (room, top left)
    {9, {120, -90}, {600, 10}, 0, {0, 40}, {0, 60}},       // the codex (room, right)
    {11, {-120, -310}, {-600, 10}, 0, {0, 0}, {0, 40}},    // to the feed (room, left)
    {13, {0, -330}, {0, 10}, 0, {0, 0}, {0, 40}},          // on to the coding screen (feed)
    {15, {260, 250}, {480, 30}, 0, {0, 0}, {0, 0}},        // new filter (coding, drawer's top)
    {16, {0, 150}, {-420, 40}, 0, {0, 40}, {0, 40}},       // the name field (coding, top)
    {17, {0, -340}, {-420, 40}, 0, {0, 40}, {0, 60}},      // drag the node into the slot
    {18, {0, -340}, {0, 40}, 0, {0, 40}, {0, 40}},         // the node in the slot
    {19, {0, -400}, {0, 40}, 0, {0, 40}, {0, 60}},         // the value list
    {21, {-160, 170}, {-400, 40}, 0, {0, 0}, {0, 0}},      // save (coding, top left of centre)
    {22, {0, -340}, {0, 40}, 0, {0, 0}, {0, 40}},          // back to the feed
    {24, {-60, 250}, {-480, 40}, 0, {0, 40}, {0, 40}},     // the filter's switch (feed, left)
    {25, {180, -380}, {0, 40}, 0, {0, 40}, {0, 60}},       // a caught post's box
    {27, {180, -380}, {0, 40}, 0, {0, 40}, {0, 40}},       // a post's headline
    {29, {0, -160}, {-420, 40}, 0, {0, 40}, {0, 40}},      // load (hangs from the top)
    {31, {120, -310}, {600, 10}, 0, {0, 40}, {0, 60}},     // to the laptop (room, right)
    {32, {0, -160}, {0, 40}, 0, {0, 40}, {0, 60}},         // the blog post (hangs from the top)
    {34, {-120, -310}, {-600, 10}, 0, {0, 40}, {0, 40}},   // to the feed again (room, left)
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

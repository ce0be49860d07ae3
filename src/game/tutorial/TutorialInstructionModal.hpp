#pragma once
// The intro tutorial's callout: a small box with the instruction and a pointing chicken, placed
// next to the control the player must use. It does not block the screen. Where it sits comes from
// five tables indexed by the instruction's number (0 to 34): the box's position, the pointer's
// position in the box, the box's height, and the growth Slovak/Czech and Hungarian texts need
// (also taken off the position, so the longer box grows away from the screen's edge). One frame
// after it was set up, a box that would leave the screen is pulled back in with a margin.
//
// The tables are only where a box starts: the screens lay out differently at each window shape
// and language, so once it is shown the callout follows the live rectangle of the control its
// instruction names (TutorialScreens::instructionTarget). The box goes beside it, above or below
// (on the side the table put it when there is room), and the chicken sits on the box's edge
// nearest to it, turned so that its wing points at it. That control also gets the keyboard focus
// once, so Enter or Space does the step; the callout stays on it when the player tabs away.
#include "engine/math/Math.hpp"
#include "engine/motion/Routine.hpp"
#include "engine/motion/Tween.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

#include <array>
#include <string>

namespace engine {
class Canvas;
class Group;
class Input;
class Node;
} // namespace engine

namespace game {

class TeskText;
class TitleController;

class TutorialInstructionModal : public engine::Component {
public:
    static constexpr int kInstructionCount = 35;
    using Table = std::array<engine::Vec2, kInstructionCount>;

    // `input` takes the keyboard focus to each instruction's control; none: focus is left alone.
    static TutorialInstructionModal& Create(engine::Node& parent, TitleController& controller, engine::Input* input = nullptr);

    TutorialInstructionModal(TitleController& controller, engine::Input* input) : controller_(controller), input_(input) {}

    engine::Ref<engine::Group> cg;
    engine::Ref<engine::Canvas> canvas;
    bool activated = false;
    // The pointer's picture is a child of `chickenPointer`, mirrored to point left; the pulse
    // scales and the aim turns `chickenPointer` itself.
    engine::Ref<engine::Node> bg, chickenPointer, chickenPicture;
    engine::Vec2 chickenPointerStartPosition{};
    engine::Ref<TeskText> messageText;
    // Box position (from the screen's centre, or its top centre for 29 and 32), pointer position
    // in the box, box height (y; 0 = the default), extra size for Slovak and Czech, for Hungarian.
    Table bgXY{}, pointerXY{}, widthHeight{}, skSizeBoost{}, huSizeBoost{};
    std::string contextKey;
    static constexpr float TutorialModalDelay = 0.5f;
    static constexpr float TutorialHighlightDelay = 0.5f;

    static constexpr engine::Vec2 kBoxSize{1140, 190}, kTextSize{1050, 140};
    // What the bounds check keeps between the box and the screen's edge.
    static constexpr float kScreenMargin = 35;

    void SetupMessage(const std::string& key);
    void Activate(bool instant);
    void Deactivate(bool instant);

    // The instruction number of a key (0 when it is not a number).
    static int InstructionNumber(const std::string& key);
    // Instructions that hang from the top edge and are not pulled back in.
    static bool HangsFromTop(int n) { return n == 29 || n == 32; }
    // The box's position and size, and the text's size, for instruction n in `language`.
    struct Placement {
        engine::Vec2 position, boxSize, textSize;
    };
    Placement placementFor(int n, const std::string& language) const;
    // Where the bounds check moves a box of `size` at `position` on a screen of `screen` units;
    // unchanged when it is inside.
    static engine::Vec2 keptOnScreen(engine::Vec2 position, engine::Vec2 size, engine::Vec2 screen);

    // The tables' placement of every instruction, filled for the game's screens.
    static void FillTables(TutorialInstructionModal& modal);

    // The control the shown instruction names and the callout points at; empty when it names
    // none or it is not on screen (the tables' place holds then).
    engine::Ref<engine::Node> target;
    // Where the chicken's wing tip is, in window pixels.
    engine::Vec2 pointerTip() const;

    // The place beside `target` for a box of `boxSize`, on a screen of `screen`, all in the
    // callout's own space (the screen's centre at 0, y up): the box above or below the target and
    // `clear` (what the player must see besides it) with room for the chicken, kept
    // `kScreenMargin` inside the screen, and the chicken's centre, turn (degrees) and mirroring
    // so that its tip touches the target.
    struct Aim {
        engine::Vec2 boxCentre, pointerCentre;
        float rotation = 0;
        bool mirrored = false;
    };
    static Aim aimAt(engine::Rect target, engine::Rect clear, engine::Vec2 boxSize, engine::Vec2 screen, bool preferAbove);
    // The wing tip in the pointer's own space (unmirrored), at the pointer's resting scale.
    static constexpr engine::Vec2 kTip{105, 76};
    static constexpr float kPointerScale = 0.9f;

protected:
    void awake() override;
    void start() override;
    void lateUpdate(float dt) override;

private:
    engine::Routine pointerRoutine(bool instant);
    // One frame after setup: the bounds check (unless the box hangs from the top), then the box
    // follows its target.
    engine::Routine settle();
    void followTarget();
    void focusTarget(engine::Node& control);

    TitleController& controller_;
    engine::Input* input_ = nullptr;
    int shown_ = 0;
    bool settled_ = false;
    // Where the tables put the box: the side of its target it keeps when there is room.
    engine::Vec2 tablePosition_{};
    engine::Ref<engine::Node> focused_;
    engine::RoutineHandle pointerHandle_, settle_;
    engine::TweenHandle pulse_, fade_;
};

} // namespace game

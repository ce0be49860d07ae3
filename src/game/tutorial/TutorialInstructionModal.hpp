#pragma once
// The intro tutorial's callout: a small box with the instruction and a pointing chicken, placed
// next to the control the player must use. It does not block the screen. Where it sits comes from
// five tables indexed by the instruction's number (0 to 34): the box's position, the pointer's
// position in the box, the box's height, and the growth Slovak/Czech and Hungarian texts need
// (also taken off the position, so the longer box grows away from the screen's edge). One frame
// after it was set up, a box that would leave the screen is pulled back in with a margin.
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
class Node;
} // namespace engine

namespace game {

class TeskText;
class TitleController;

class TutorialInstructionModal : public engine::Component {
public:
    static constexpr int kInstructionCount = 35;
    using Table = std::array<engine::Vec2, kInstructionCount>;

    static TutorialInstructionModal& Create(engine::Node& parent, TitleController& controller);

    explicit TutorialInstructionModal(TitleController& controller) : controller_(controller) {}

    engine::Ref<engine::Group> cg;
    engine::Ref<engine::Canvas> canvas;
    bool activated = false;
    engine::Ref<engine::Node> bg, chickenPointer;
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

protected:
    void awake() override;
    void start() override;

private:
    engine::Routine pointerRoutine(bool instant);
    engine::Routine boundsCheck();

    TitleController& controller_;
    engine::RoutineHandle pointerHandle_;
    engine::TweenHandle pulse_, fade_;
};

} // namespace game

#pragma once
// Two small animations inside a TeskText on the same node: a bracketed progress bar that fills
// cell by cell with a turning spinner at its head, and a bracketed spinner alone. Template value 0
// of the text gets the monospace width (it follows the big-font setting), value 1 the bar or spinner.
// Each runs while its screen's canvas draws and ends within one `delay` once it stops.
#include "engine/motion/Routine.hpp"
#include "engine/scene/Group.hpp"
#include "game/ui/UiContext.hpp"

#include <array>
#include <string>
#include <string_view>

namespace game {

class TeskText;

class TextLoopAnimation : public engine::Component {
public:
    explicit TextLoopAnimation(UiContext context) : context_(std::move(context)) {}

    float delay = 0.5f;
    int progress = 0;
    int max_progress = 40;
    int indexProgressSteps = 4;
    int progressStringLength = 10;
    std::array<std::string_view, 4> IndexCharSequence{"-", "\\", "|", "/"};
    std::string progressString;
    // Its drawing switch ends the animation; when not set, the nearest canvas above the text.
    engine::Ref<engine::Canvas> ParentScreen;
    engine::RoutineHandle animation;

    bool running() const { return isRunning(animation); }

protected:
    // Starts the loop (again, if it runs).
    void startLoop();

private:
    engine::Routine loop();
    // The monospace tag of value 0, and the text of value 1 at `progress`.
    virtual std::string_view monospace(bool bigFonts) const = 0;
    virtual std::string build() const = 0;
    virtual void found(bool /*text*/) const {}
    void show(TeskText& text);

    UiContext context_;
};

class textProgressAnimation : public TextLoopAnimation {
public:
    using TextLoopAnimation::TextLoopAnimation;
    void TextProgressBar() { startLoop(); }

    // "[" + one '#' per `steps` of progress + the spinner + one '.' per `steps` left + "]".
    static std::string ProgressString(int progress, int maxProgress, int steps,
                                      const std::array<std::string_view, 4>& spinner);

protected:
    void start() override;

private:
    std::string_view monospace(bool bigFonts) const override;
    std::string build() const override;
};

class textIndexAnimation : public TextLoopAnimation {
public:
    using TextLoopAnimation::TextLoopAnimation;
    void TextAnimatedIndex() { startLoop(); }

private:
    std::string_view monospace(bool bigFonts) const override;
    std::string build() const override;
    void found(bool text) const override;
};

} // namespace game

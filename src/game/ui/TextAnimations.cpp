/*
 * Animates a label by rewriting two template values of the `TeskText` on the same node. One shared
 * loop writes the spacing tag once, then redraws value 1 after every `delay` with what the
 * subclass builds for the current `progress`. The progress bar starts itself at its first frame,
 * while the spinner waits for a call to `TextAnimatedIndex`.
 */
#include "game/ui/TextAnimations.hpp"

#include "engine/platform/Log.hpp"
#include "game/ui/TeskText.hpp"
#include "game/util/Util.hpp"

#include <algorithm>

namespace game {

void TextLoopAnimation::startLoop() {
    stopRoutine(animation);
    animation = startRoutine(loop());
}

void TextLoopAnimation::show(TeskText& text) {
    progressString = build();
    text.SetTemplateValue(progressString, 1);
}

engine::Routine TextLoopAnimation::loop() {
    co_await engine::nextFrame();
    auto* text = node().getComponent<TeskText>();
    found(text != nullptr);
    if (!text) co_return;
    if (!ParentScreen) ParentScreen = node().getComponentInAncestors<engine::Canvas>();
    // Both values must exist for the bar to show.
    if (text->GetTemplateValues().size() < 2) {
        auto values = text->GetTemplateValues();
        // Values already there are kept and missing ones become empty; `SetTemplateValue` ignores
        // an index outside the list, so a shorter list would show nothing.
        values.resize(2);
        text->SetTemplateValues(std::move(values));
    }
    progress = 0;
    max_progress = indexProgressSteps * progressStringLength;
    text->SetTemplateValue(monospace(context_.isOn("big_fonts")), 0);
    show(*text);
    while (progress < max_progress) {
        co_await engine::wait(delay);
        // Counting wraps from 39 to 0 with the default 40 steps, so it never reaches the maximum
        // itself. Only the canvas check below sets that value, which ends the loop.
        progress = progress + 1 >= max_progress ? 0 : progress + 1;
        show(*text);
        if (ParentScreen && !ParentScreen->enabled()) progress = max_progress;
    }
    animation = {};
}

std::string textProgressAnimation::ProgressString(int progress, int maxProgress, int steps,
                                                  const std::array<std::string_view, 4>& spinner) {
    // At least 1, because it divides below. Progress 9 of 40 with steps of 4 gives 9/4 = 2 '#',
    // the spinner's second sign and 30/4 = 7 '.', ten cells in all; 0 and 39 give ten as well.
    steps = std::max(1, steps);
    std::string bar = "[";
    bar.append(size_t(std::max(0, progress / steps)), '#');
    bar += spinner[size_t(Util::Modulo(progress, 4))];
    bar.append(size_t(std::max(0, (maxProgress - 1 - progress) / steps)), '.');
    bar += "]";
    return bar;
}

void textProgressAnimation::start() {
    if (!running()) TextProgressBar();
}

std::string_view textProgressAnimation::monospace(bool bigFonts) const {
    return bigFonts ? "<mspace=mspace=25>" : "<mspace=mspace=19>";
}

std::string textProgressAnimation::build() const {
    return ProgressString(progress, max_progress, indexProgressSteps, IndexCharSequence);
}

std::string_view textIndexAnimation::monospace(bool bigFonts) const {
    return bigFonts ? "<mspace=mspace=22>" : "<mspace=mspace=17>";
}

std::string textIndexAnimation::build() const {
    std::string spinner = "[";
    spinner += IndexCharSequence[size_t(Util::Modulo(progress, 4))];
    spinner += "]";
    return spinner;
}

void textIndexAnimation::found(bool text) const {
    engine::Log::infof("textIndexAnimation: text component ", text ? "found" : "NOT found", " | ", node().path());
}

} // namespace game

/*
 * Switches between sibling screens by sliding and fading them. Activate deactivates the siblings
 * itself, so callers need not close the old screen, and activatedInspectorInfo turns a repeated
 * Activate or Deactivate into a log line. The Do methods carry out the change: at once when
 * instant, otherwise through a transition. The history is static and so shared by all screens; it
 * holds Refs, since a screen may be gone before it is popped.
 */
#include "game/ui/SwitchableScreen.hpp"

#include "engine/platform/Log.hpp"
#include "game/util/InputUtils.hpp"

namespace game {
namespace {
constexpr float kScreenWidth = 1920;
}

std::vector<engine::Node*> SwitchableScreen::activeSiblings() const {
    std::vector<engine::Node*> siblings;
    if (engine::Node* parent = node().parent()) {
        for (const auto& child : parent->children()) {
            if (child->activeSelf() && !child->isDestroyed()) siblings.push_back(child.get());
        }
    }
    return siblings;
}

void SwitchableScreen::ActivateWithHistory(bool instant, bool swipeLeft) {
    if (activatedInspectorInfo) return;
    history.emplace_back(this);
    Activate(instant, swipeLeft);
}

void SwitchableScreen::Activate(bool instant, bool swipeLeft) {
    if (activatedInspectorInfo) {
        engine::Log::info("SwitchableScreen:Activate() request IGNORED because already Active! | " + node().name());
        return;
    }
    // Asked before the siblings are touched, so a refusal leaves the old screen up.
    if (!mayProceed(instant)) return;
    DeactivateSiblings(instant, swipeLeft);
    activatedInspectorInfo = true;
    DoActivate(instant, swipeLeft);
}

void SwitchableScreen::Deactivate(bool instant, bool swipeLeft) {
    if (!activatedInspectorInfo) {
        engine::Log::info("SwitchableScreen:Deactivate() request IGNORED because already NOT Active! | " +
                          node().name());
        return;
    }
    if (!mayProceed(instant)) return;
    activatedInspectorInfo = false;
    DoDeactivate(instant, swipeLeft);
}

void SwitchableScreen::DeactivateSiblings(bool instant, bool swipeLeft) {
    for (engine::Node* sibling : activeSiblings()) {
        if (sibling == &node()) continue;
        if (auto* screen = sibling->getComponent<SwitchableScreen>()) screen->Deactivate(instant, swipeLeft);
    }
}

void SwitchableScreen::Back(bool swipeLeft) {
    // The last entry stays, as there is nothing to return to. From A, B, popping B activates A,
    // and that call deactivates B if it is an active sibling.
    if (history.size() <= 1) return;
    context.playEffect(1);
    history.pop_back();
    if (SwitchableScreen* top = history.back().get()) top->Activate(false, swipeLeft);
}

void SwitchableScreen::DoActivate(bool instant, bool swipeLeft) {
    show(instant);
    if (instant) return;
    // Taken only when sliding; the callback given to transition releases it, while the instant
    // path never locks.
    InputUtils::LockInput();
    transition({swipeLeft ? kScreenWidth : -kScreenWidth, 0}, {0, 0}, 0, 1, transitionDuration,
               [] { InputUtils::UnlockInput(); }, nullptr);
}

void SwitchableScreen::DoDeactivate(bool instant, bool swipeLeft) {
    if (instant) {
        setDrawn(false, false);
        return;
    }
    engine::Ref<SwitchableScreen> self(this);
    // With swipeLeft this ends at -1920 while the new screen starts at 1920, so both move left.
    transition({0, 0}, {swipeLeft ? -kScreenWidth : kScreenWidth, 0}, 1, 0, transitionDuration, nullptr, [self] {
        if (self) self->hideAfterFade();
    });
}

SwitchableScreen* SwitchableScreen::Neighbour(bool next) const {
    engine::Node* parent = node().parent();
    if (!parent) return nullptr;
    const auto& children = parent->children();
    const long count = static_cast<long>(children.size());
    const long step = next ? 1 : -1;
    // Signed, so stepping back from index 0 gives -1 and ends the loop. Inactive screens count,
    // unlike in activeSiblings.
    for (long i = static_cast<long>(node().siblingIndex()) + step; i >= 0 && i < count; i += step) {
        engine::Node& sibling = *children[static_cast<size_t>(i)];
        if (sibling.isDestroyed()) continue;
        if (auto* screen = sibling.getComponent<SwitchableScreen>()) return screen;
    }
    return nullptr;
}

SwitchableScreen* SwitchableScreen::PopFromHistory() {
    while (!history.empty()) {
        engine::Ref<SwitchableScreen> top = history.back();
        history.pop_back();
        if (top) return top.get();
    }
    return nullptr;
}

} // namespace game

#pragma once
// A full-screen view. Within one parent one screen is active at a time: activating a screen
// deactivates its siblings with the same `instant` and `swipeLeft`, so the old screen slides out
// while the new one slides in (from the right when `swipeLeft`, the finger having moved left).
// A shared history stack gives `Back`.
#include "game/ui/View.hpp"

#include <vector>

namespace game {

class SwitchableScreen : public View {
public:
    explicit SwitchableScreen(UiContext context = {}) : View(std::move(context)) {}

    static constexpr float transitionDuration = 0.5f;
    // True while the screen counts as active; true from the start, so that the instant
    // deactivation at start-up is carried out.
    bool activatedInspectorInfo = true;

    // Does nothing when active; otherwise pushes the screen on the history and activates it.
    virtual void ActivateWithHistory(bool instant, bool swipeLeft);
    virtual void Activate(bool instant, bool swipeLeft);
    virtual void Deactivate(bool instant, bool swipeLeft);
    virtual void DeactivateSiblings(bool instant, bool swipeLeft);
    // With more than one screen in the history: the back sound, pop, activate the new top.
    virtual void Back(bool swipeLeft);
    virtual void DoActivate(bool instant, bool swipeLeft);
    virtual void DoDeactivate(bool instant, bool swipeLeft);

    // The first screen of type T among the active children of this screen's parent (this one included).
    template <typename T> T* FindSibling() const {
        for (engine::Node* sibling : activeSiblings()) {
            if (auto* screen = sibling->getComponent<T>()) return screen;
        }
        return nullptr;
    }

    // The nearest screen before (`next` false) or after this one among its parent's children, where
    // the game's screens lie in their row order, left to right; none at an end.
    SwitchableScreen* Neighbour(bool next) const;

    // The top of the history, taken off it; none when empty.
    static SwitchableScreen* PopFromHistory();
    // Empties the history (a new scene).
    static void ResetHistory() { history.clear(); }
    static inline std::vector<engine::Ref<SwitchableScreen>> history;

protected:
    // Escape goes back.
    void cancelByKey() override { Back(false); }

private:
    std::vector<engine::Node*> activeSiblings() const;
};

} // namespace game

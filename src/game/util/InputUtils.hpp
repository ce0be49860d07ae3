#pragma once
// The global input lock of screen transitions, and whether the pointer is over a control.
#include "engine/input/Input.hpp"
#include "engine/scene/Scene.hpp"

namespace game {

class InputUtils {
public:
    // The input context that pointer events come from (the app's); null when there is none.
    static void SetEventSystem(engine::Input* input);

    // Sets InputLocked at once; pointer delivery is switched off one frame later.
    static void LockInput();
    // Only when locked and an event system has been remembered: switches delivery back on and
    // makes the next 5 BlockedByUI calls answer true, so the click that ended a transition does
    // not reach the world behind the controls.
    static void UnlockInput();
    static bool BlockedByUI();
    static bool InputLocked() { return locked_; }

    // The delayed half of LockInput; run once per frame by the game loop.
    static void OnFrame();
    // Wires the lock into a running app: `input` is the event system and `scene` runs OnFrame
    // at the start of each of its frames, unlocked (a lock held on an earlier app's input is dropped).
    // Without it a screen's lock is never lifted.
    static void Attach(engine::Scene& scene, engine::Input& input);

private:
    static inline engine::Input* current_ = nullptr;
    static inline engine::Input* remembered_ = nullptr;
    static inline bool locked_ = false;
    static inline bool lockPending_ = false;
    static inline int forcedBlocked_ = 0;
};

} // namespace game

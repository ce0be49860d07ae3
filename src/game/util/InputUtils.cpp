#include "game/util/InputUtils.hpp"

namespace game {
namespace {
constexpr int kBlockedAfterUnlock = 5;
}

void InputUtils::SetEventSystem(engine::Input* input) {
    current_ = input;
    if (!input) remembered_ = nullptr;
}

void InputUtils::Attach(engine::Scene& scene, engine::Input& input) {
    // A new app starts unlocked: a lock the one before left behind belonged to its own input.
    remembered_ = nullptr;
    locked_ = lockPending_ = false;
    forcedBlocked_ = 0;
    SetEventSystem(&input);
    scene.addFrameHook([](float) { OnFrame(); });
}

void InputUtils::LockInput() {
    if (locked_) return;
    locked_ = true;
    lockPending_ = true;
}

void InputUtils::OnFrame() {
    if (!lockPending_) return;
    lockPending_ = false;
    // A lock undone within its own frame leaves delivery on.
    if (!locked_ || !current_) return;
    remembered_ = current_;
    remembered_->setLocked(true);
}

void InputUtils::UnlockInput() {
    if (!locked_ || !remembered_) return;
    locked_ = false;
    remembered_->setLocked(false);
    forcedBlocked_ = kBlockedAfterUnlock;
}

bool InputUtils::BlockedByUI() {
    if (forcedBlocked_ > 0) {
        --forcedBlocked_;
        return true;
    }
    if (locked_ || !current_) return true;
    return current_->hovered(0) != nullptr;
}

} // namespace game

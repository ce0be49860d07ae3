#pragma once
// The gallery (`--gallery`): one screen that shows what the engine draws and animates,
// pictures, rounded panels, masks, tweens, routines and a modal, so a change to the engine can be
// looked at in one place; the header's tabs switch to the text sheet and to the game's UI kit
// (KitPage.hpp). Node names let tests find each piece.
#include "engine/app/App.hpp"

namespace gallery {

// Builds the gallery under the app's scene root.
void build(engine::App& app);

// Times of the modal's cycle, in seconds from the start: tests look at the screen in between.
inline constexpr float kModalShownAt = 1.0f;  // starts sliding up
inline constexpr float kModalSlide = 0.4f;
inline constexpr float kModalHiddenAt = 3.0f; // starts sliding down
inline constexpr float kModalCycle = 5.0f;

} // namespace gallery

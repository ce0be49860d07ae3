#pragma once
// The gallery's UI kit page: the game's controls in each of their states, live ones to play with,
// a dialog over a blurred screen, a tooltip, template texts and floating texts, on two screens to
// swipe between (or step through with the arrows at the bottom). Node names let input scripts
// find each piece: "kit-controls" and "kit-texts" are the screens, "kit-dialog" the dialog.
#include "engine/app/App.hpp"

namespace gallery {

// Builds the page under `parent`, inactive; showing it starts its screens.
engine::Node& buildKitPage(engine::App& app, engine::Node& parent);

} // namespace gallery

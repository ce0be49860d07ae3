#pragma once
// The game's colours: dark teal backgrounds, light cyan text, grey, mint, the yellow-green
// highlight, the filter green and the dark red of losses.
#include "engine/math/Math.hpp"

namespace game::palette {

inline constexpr engine::Color teal = engine::Color::rgb(0x023738);
inline constexpr engine::Color deepTeal = engine::Color::rgb(0x012728);
inline constexpr engine::Color cyan = engine::Color::rgb(0xBAFBFF);
inline constexpr engine::Color grey = engine::Color::rgb(0x79A3A6);
inline constexpr engine::Color mint = engine::Color::rgb(0x6BE9BE);
inline constexpr engine::Color highlight = engine::Color::rgb(0xD5E26C);
inline constexpr engine::Color filterGreen = engine::Color::rgb(0x5EA585);
inline constexpr engine::Color lossRed = engine::Color::rgb(0x2D060C);

} // namespace game::palette

#pragma once
// UTF-8 decoding that never fails: each invalid byte reads as U+FFFD, so broken input still shows.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at `pos`; advances `pos` past it (by at least one byte).
char32_t decode(std::string_view text, size_t& pos);
void append(std::string& out, char32_t cp);
std::u32string toUtf32(std::string_view text);
std::string fromUtf32(std::u32string_view text);
// Byte offset of the code point boundary at or before `pos`.
size_t boundaryBefore(std::string_view text, size_t pos);

} // namespace engine::utf8

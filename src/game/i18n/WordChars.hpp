#pragma once
// The word characters of the table and markup patterns: ASCII letters, digits, underscore, and every
// byte of a non-ASCII UTF-8 character (the letters of the four languages).

namespace game {

inline bool isWordByte(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u >= 0x80;
}

} // namespace game

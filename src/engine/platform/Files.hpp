#pragma once
// Reading a whole file, the one way every loader does it.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or none when it cannot be opened or read (missing, a folder, unreadable).
// Callers log in their own words.
std::optional<std::string> readFile(const std::filesystem::path& file);

} // namespace engine

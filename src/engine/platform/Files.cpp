#include "engine/platform/Files.hpp"

#include <fstream>

namespace engine {

std::optional<std::string> readFile(const std::filesystem::path& file) {
    // A folder opens as a stream on some systems, and its end position is no size.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    // Sized once from the end position: one read instead of growing a buffer byte by byte.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string content(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(content.data(), size)) return std::nullopt;
    return content;
}

} // namespace engine

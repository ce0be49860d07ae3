#pragma once
// The persistent data folder. Every path is relative to it, with '/' between folders; a path that
// would leave the folder (absolute, or with a ".." part) is refused with a log line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Storage {
public:
    explicit Storage(std::filesystem::path root);

    // SDL's per-user folder for this game, or `override` when one is given (--data-dir).
    static Storage open(const std::string& overrideDir);

    const std::filesystem::path& root() const { return root_; }

    // The file's whole text; none when it does not exist. A folder or a file larger than
    // kLargestFile standing at the path is logged and moved aside as "<path>.bad".
    std::optional<std::string> read(std::string_view path) const;
    static constexpr std::uintmax_t kLargestFile = 16u << 20;
    // Writes through a temporary file and an atomic rename, so a crash never leaves half a file.
    bool write(std::string_view path, std::string_view content) const;
    bool exists(std::string_view path) const;
    bool isFolder(std::string_view path) const;
    // Names of the folders directly inside `path`, sorted.
    std::vector<std::string> listFolders(std::string_view path) const;
    bool createFolder(std::string_view path) const;
    bool remove(std::string_view path) const;
    bool copy(std::string_view from, std::string_view to) const;

    // The absolute path for a relative one, or none when it would leave the folder.
    std::optional<std::filesystem::path> resolve(std::string_view path) const;

private:
    void moveAside(const std::filesystem::path& full, const std::string& why) const;

    std::filesystem::path root_;
};

} // namespace engine

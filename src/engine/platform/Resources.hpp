#pragma once
// Packaged resources, addressed by a path without extension ("I18n/en", "Images/filtering/05",
// "Audio/Music"). The first root that holds a file wins, so a test can lay its own assets over
// the packaged ones.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    explicit Resources(std::vector<std::filesystem::path> roots);

    // The asset folder beside the running binary.
    static Resources packaged();

    // The file for `path` with the first of `extensions` (".json", ".svg", …) that exists.
    std::optional<std::filesystem::path> find(std::string_view path,
                                              std::initializer_list<std::string_view> extensions) const;
    std::optional<std::string> readText(std::string_view path,
                                        std::initializer_list<std::string_view> extensions) const;
    // Resource paths (without extension) of the files in `folder` with one of `extensions`,
    // sorted by file name; a name found in several roots is listed once.
    std::vector<std::string> list(std::string_view folder,
                                  std::initializer_list<std::string_view> extensions) const;

    const std::vector<std::filesystem::path>& roots() const { return roots_; }

private:
    std::vector<std::filesystem::path> roots_;
};

} // namespace engine

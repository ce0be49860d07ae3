/*
 * Looks up asset files by extensionless path across an ordered list of root folders. readText()
 * relies on find() for the first match and logs when nothing is found or read, while list()
 * gathers a folder's names from all roots. Its results carry no extension, so they can be passed
 * back to readText().
 */
#include "engine/platform/Resources.hpp"

#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"

#include <SDL.h>

#include <algorithm>
#include <set>

namespace engine {
namespace fs = std::filesystem;

Resources::Resources(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

Resources Resources::packaged() {
    fs::path base = ".";
    if (char* path = SDL_GetBasePath()) {
        base = path;
        // SDL hands this string over to the caller; `base` has its own copy.
        SDL_free(path);
    }
    return Resources({base / "assets"});
}

std::optional<fs::path> Resources::find(std::string_view path,
                                        std::initializer_list<std::string_view> extensions) const {
    std::error_code ec;
    for (const auto& root : roots_) {
        // Roots take precedence over extensions: the first root with any of them wins.
        for (auto ext : extensions) {
            fs::path candidate = root / fs::path(std::string(path) + std::string(ext));
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::readText(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) const {
    auto file = find(path, extensions);
    if (!file) {
        Log::errorf("Resources: no resource ", path);
        return std::nullopt;
    }
    auto content = readFile(*file);
    if (!content) Log::errorf("Resources: cannot read ", file->string());
    return content;
}

std::vector<std::string> Resources::list(std::string_view folder,
                                         std::initializer_list<std::string_view> extensions) const {
    // The set sorts the names and merges one found in several roots or under several extensions.
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& root : roots_) {
        fs::path dir = root / fs::path(folder);
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            auto ext = entry.path().extension().string();
            // The extension includes its dot, so callers pass `.json` rather than `json`.
            if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
            names.insert(entry.path().stem().string());
        }
    }
    std::vector<std::string> paths;
    for (const auto& name : names) paths.push_back(std::string(folder) + "/" + name);
    return paths;
}

} // namespace engine

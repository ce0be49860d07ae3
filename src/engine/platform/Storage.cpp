/*
 * Keeps a program's files under one root folder, which open picks and the constructor creates.
 * Relative paths go through resolve before the disk is touched, and a refused path ends the call
 * there. The root is the only state held, so each call looks at the disk afresh. Failures the
 * methods check for come back as false, none or an empty list.
 */
#include "engine/platform/Storage.hpp"

#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {
void syncFolder(const fs::path& folder) {
    // Best effort: if the folder cannot be opened the flush is skipped, and the write that asked
    // for it still counts as done.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

// A failure here is only logged and the object stays usable; write tries to create the missing
// folders again.
Storage::Storage(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) Log::errorf("Storage: cannot create data folder ", root_.string(), " | ", ec.message());
}

Storage Storage::open(const std::string& overrideDir) {
    // Made absolute at once, so a later change of working directory does not move the data.
    if (!overrideDir.empty()) return Storage(fs::absolute(overrideDir));
    if (char* pref = SDL_GetPrefPath("Tesk", "HugosFeed")) {
        fs::path path(pref);
        // SDL allocates this string and the caller must free it; the path above already holds its
        // own copy.
        SDL_free(pref);
        return Storage(path);
    }
    Log::errorf("Storage: no per-user folder (", SDL_GetError(), "), using ./data");
    return Storage(fs::absolute("data"));
}

std::optional<fs::path> Storage::resolve(std::string_view path) const {
    fs::path rel(path);
    if (rel.is_absolute() || rel.has_root_name()) {
        Log::errorf("Storage: refused absolute path ", path);
        return std::nullopt;
    }
    // Whole parts are compared, so "a..b" passes while "a/../b" is refused even though it would
    // end up inside the root. An empty path passes and stands for the root itself.
    for (const auto& part : rel) {
        if (part == "..") {
            Log::errorf("Storage: refused path leaving the data folder ", path);
            return std::nullopt;
        }
    }
    return root_ / rel;
}

std::optional<std::string> Storage::read(std::string_view path) const {
    auto full = resolve(path);
    if (!full) return std::nullopt;
    std::error_code ec;
    const auto status = fs::status(*full, ec);
    if (!fs::exists(status)) return std::nullopt; // not written yet: no error
    // Neither a folder nor a giant can be a file of ours; moved aside, the path can be written again.
    if (fs::is_directory(status)) {
        moveAside(*full, "is a folder, not a file");
        return std::nullopt;
    }
    // The limit is 16 << 20 = 16777216 bytes, and a file of exactly that size is still read. If
    // the size cannot be had, the read is tried anyway.
    if (const auto size = fs::file_size(*full, ec); !ec && size > kLargestFile) {
        moveAside(*full, "is " + std::to_string(size) + " bytes, larger than any file of the game");
        return std::nullopt;
    }
    auto content = readFile(*full);
    if (!content) Log::errorf("Storage: read failed ", full->string());
    return content;
}

bool Storage::write(std::string_view path, std::string_view content) const {
    auto full = resolve(path);
    if (!full) return false;
    std::error_code ec;
    fs::create_directories(full->parent_path(), ec);
    fs::path temp = *full;
    // The temporary file sits beside its target because a rename is atomic only within one
    // filesystem: "a.json" is written as "a.json.tmp".
    temp += ".tmp";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        Log::errorf("Storage: cannot write ", full->string());
        return false;
    }
    bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // "&& ok" comes last so that each call runs even after an earlier failure; the file must be
    // closed either way. The fsync comes before the rename, or a power cut could leave the new
    // name on missing data.
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok) {
        fs::rename(temp, *full, ec);
        ok = !ec;
    }
    // The rename itself is only durable once the folder's entry is flushed (a power cut).
    if (ok) syncFolder(full->parent_path());
    // When a step before the rename failed, the previous file is still whole and only the
    // temporary one is dropped.
    if (!ok) {
        Log::errorf("Storage: write failed ", full->string(), ec ? " | " + ec.message() : "");
        fs::remove(temp, ec);
    }
    return ok;
}

void Storage::moveAside(const fs::path& full, const std::string& why) const {
    fs::path aside = full;
    aside += ".bad";
    std::error_code ec;
    // An earlier ".bad" goes first, since a rename cannot replace a folder that has content. Only
    // the latest one is kept.
    fs::remove_all(aside, ec);
    fs::rename(full, aside, ec);
    if (ec) {
        Log::errorf("Storage: ", full.string(), " ", why, " - and cannot be moved aside: ", ec.message());
    } else {
        Log::errorf("Storage: ", full.string(), " ", why, " - moved aside as ", aside.filename().string());
    }
}

bool Storage::exists(std::string_view path) const {
    auto full = resolve(path);
    std::error_code ec;
    return full && fs::exists(*full, ec);
}

bool Storage::isFolder(std::string_view path) const {
    auto full = resolve(path);
    std::error_code ec;
    return full && fs::is_directory(*full, ec);
}

std::vector<std::string> Storage::listFolders(std::string_view path) const {
    std::vector<std::string> names;
    auto full = resolve(path);
    std::error_code ec;
    if (!full || !fs::is_directory(*full, ec)) return names;
    for (const auto& entry : fs::directory_iterator(*full, ec)) {
        if (entry.is_directory(ec)) names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order.
    std::sort(names.begin(), names.end());
    return names;
}

bool Storage::createFolder(std::string_view path) const {
    auto full = resolve(path);
    if (!full) return false;
    std::error_code ec;
    // A folder that already exists is no error, so the call returns true for it.
    fs::create_directories(*full, ec);
    if (ec) Log::errorf("Storage: cannot create folder ", full->string(), " | ", ec.message());
    return !ec;
}

bool Storage::remove(std::string_view path) const {
    auto full = resolve(path);
    if (!full) return false;
    std::error_code ec;
    // Takes a folder with all it holds. A path that does not exist is no error, so removing twice
    // returns true both times.
    fs::remove_all(*full, ec);
    return !ec;
}

bool Storage::copy(std::string_view from, std::string_view to) const {
    // The content passes through memory, so read's size limit and its moving aside apply to the
    // source.
    auto content = read(from);
    return content && write(to, *content);
}

} // namespace engine

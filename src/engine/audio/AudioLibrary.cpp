#include "engine/audio/AudioLibrary.hpp"

#include "engine/platform/Log.hpp"

namespace engine {

std::vector<ClipPtr> AudioLibrary::folder(std::string_view folder, AudioClip::Load how) {
    std::vector<ClipPtr> clips;
    for (const auto& path : resources_.list(folder, {".ogg"})) clips.push_back(clip(path, how));
    return clips;
}

ClipPtr AudioLibrary::clip(std::string_view path, AudioClip::Load how) {
    if (auto it = loaded_.find(path); it != loaded_.end()) return it->second;
    ClipPtr clip;
    if (auto file = resources_.find(path, {".ogg"}))
        clip = AudioClip::load(*file, how);
    else
        Log::errorf("Audio: missing clip ", path);
    loaded_.emplace(std::string(path), clip);
    return clip;
}

} // namespace engine

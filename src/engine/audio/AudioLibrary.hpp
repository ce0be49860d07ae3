#pragma once
// Clips from the packaged resources ("Audio/Music", "Audio/Voices/chicsLow"), each loaded once.
#include "engine/audio/AudioClip.hpp"
#include "engine/platform/Resources.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioLibrary {
public:
    explicit AudioLibrary(Resources resources) : resources_(std::move(resources)) {}

    // Every clip of `folder`, in file-name order, so that a clip's index is its number. A clip
    // that fails to load keeps its place as an empty entry: the ones after it keep their numbers.
    std::vector<ClipPtr> folder(std::string_view folder, AudioClip::Load how);
    // One clip by resource path, loaded on first use; empty (logged the first time) when it is
    // missing or broken.
    ClipPtr clip(std::string_view path, AudioClip::Load how);

private:
    Resources resources_;
    std::map<std::string, ClipPtr, std::less<>> loaded_;
};

} // namespace engine

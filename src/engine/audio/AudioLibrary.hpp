#pragma once
// Clips from the packaged resources ("Audio/Music", "Audio/Voices/chicsLow"), each loaded once.
#include "engine/audio/AudioClip.hpp"
#include "engine/platform/Resources.hpp"

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class AudioLibrary {
public:
    explicit AudioLibrary(Resources resources) : resources_(std::move(resources)) {}
    // Stops the worker after the clip it is reading; the clips it did not reach are read by
    // whoever first needs them.
    ~AudioLibrary();
    AudioLibrary(const AudioLibrary&) = delete;
    AudioLibrary& operator=(const AudioLibrary&) = delete;

    // Every clip of `folder`, in file-name order, so that a clip's index is its number. The clips
    // are read by one worker thread in that order (see AudioClip::deferred), so that start-up does
    // not wait on decoding; one that fails keeps its place, holding no audio.
    std::vector<ClipPtr> folder(std::string_view folder, AudioClip::Load how);
    // One clip by resource path, loaded on first use; empty (logged the first time) when it is
    // missing or broken.
    ClipPtr clip(std::string_view path, AudioClip::Load how);

private:
    void prepareInBackground(ClipPtr clip);
    void work(std::stop_token stop);

    Resources resources_;
    std::map<std::string, ClipPtr, std::less<>> loaded_;

    std::mutex queueMutex_;
    std::deque<ClipPtr> queue_; // clips for the worker, in order
    bool working_ = false;      // the worker is running or about to
    std::jthread worker_;       // last: it goes (and is joined) before what it uses
};

} // namespace engine

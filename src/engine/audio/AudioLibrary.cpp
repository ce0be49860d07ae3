/*
 * Hands out shared clips by resource path and remembers each result, failures included. folder
 * creates deferred clips and queues them for a single worker thread, while clip loads on the
 * calling thread. The mutex guards only the queue and working_, not loaded_, so calls to folder
 * and clip must not overlap.
 */
#include "engine/audio/AudioLibrary.hpp"

#include "engine/platform/Log.hpp"

namespace engine {

AudioLibrary::~AudioLibrary() {
    {
        std::lock_guard lock(queueMutex_);
        queue_.clear();
    }
    worker_.request_stop();
}

std::vector<ClipPtr> AudioLibrary::folder(std::string_view folder, AudioClip::Load how) {
    std::vector<ClipPtr> clips;
    for (const auto& path : resources_.list(folder, {".ogg"})) {
        // The first request for a path decides its Load mode; later ones get the same clip
        // whatever they ask for.
        auto [it, added] = loaded_.try_emplace(path);
        if (added) {
            if (auto file = resources_.find(path, {".ogg"})) {
                it->second = AudioClip::deferred(*file, how);
                prepareInBackground(it->second);
            } else {
                Log::errorf("Audio: missing clip ", path);
            }
        }
        clips.push_back(it->second);
    }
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

void AudioLibrary::prepareInBackground(ClipPtr clip) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(clip));
    // Once working_ is false the worker no longer needs the mutex, so joining it below while
    // holding the lock cannot deadlock.
    if (working_) return;
    // A worker that found the queue empty has ended (or is about to): joined, then a new one.
    if (worker_.joinable()) worker_.join();
    working_ = true;
    worker_ = std::jthread([this](std::stop_token stop) { work(stop); });
}

void AudioLibrary::work(std::stop_token stop) {
    while (!stop.stop_requested()) {
        ClipPtr next;
        {
            std::lock_guard lock(queueMutex_);
            if (queue_.empty()) {
                // Cleared under the same lock that found the queue empty; otherwise a clip pushed
                // in between would see a running worker and never be picked up.
                working_ = false;
                return;
            }
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        // Outside the lock, so that queueing more clips does not wait for decoding.
        next->prepare();
    }
}

} // namespace engine

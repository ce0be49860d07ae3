/*
 * Queues whole-file writes and carries them out one at a time on a worker thread. Callers add to
 * pending_, run() takes from its front and records an Outcome, and flush() waits until queue and
 * worker are both idle. One mutex guards this state but is released during the disk write.
 */
#include "engine/platform/FileWriter.hpp"

#include <algorithm>
#include <utility>

namespace engine {

// thread_ is declared last, so run() starts with the other members built.
FileWriter::FileWriter(Storage storage) : storage_(std::move(storage)), thread_([this] { run(); }) {}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between its test and its sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void FileWriter::write(std::string path, std::string content) {
    {
        std::lock_guard lock(mutex_);
        // A write already under way has left the queue, so its path is queued anew.
        auto same = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.path == path; });
        if (same != pending_.end()) {
            same->content = std::move(content);
        } else {
            pending_.push_back({std::move(path), std::move(content)});
        }
    }
    wake_.notify_one();
}

void FileWriter::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
}

std::vector<FileWriter::Outcome> FileWriter::takeOutcomes() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcomes_, {});
}

void FileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) break; // stopping, and nothing is left to write
        Pending next = std::move(pending_.front());
        pending_.pop_front();
        busy_ = true;
        lock.unlock();
        const bool written = storage_.write(next.path, next.content);
        lock.lock();
        busy_ = false;
        outcomes_.push_back({std::move(next.path), written});
        if (pending_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

} // namespace engine

#pragma once
// Writes files of a data folder on a thread of its own, so that a save never costs the game loop
// the disk's flush. Each write still goes through the storage's temporary file and rename, so a
// kill at any moment leaves the old or the new file. A path written again before its turn keeps
// only the newest text: what reaches the disk is always the latest state.
#include "engine/platform/Storage.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class FileWriter {
public:
    explicit FileWriter(Storage storage);
    // Writes what is still pending before the thread ends.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void write(std::string path, std::string content);
    // Blocks until everything handed over so far is on the disk (quit, going to the background,
    // a read of a file just written).
    void flush();

    struct Outcome {
        std::string path;
        bool written;
    };
    // The writes finished since the last call, in their order; for the game thread to report.
    std::vector<Outcome> takeOutcomes();

private:
    struct Pending {
        std::string path, content;
    };
    void run();

    Storage storage_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Pending> pending_;
    std::vector<Outcome> outcomes_;
    bool busy_ = false, stopping_ = false;
    std::thread thread_;
};

} // namespace engine

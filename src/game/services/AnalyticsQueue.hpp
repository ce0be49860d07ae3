#pragma once
// Where recorded analytics events go: a bounded queue kept in the data folder and sent in batches
// to the configured collector by a worker thread, so that neither the file nor the network ever
// holds up a frame.
//
// - File "analytics-queue.json" ({"events":[{"name":…,"parameters":{…}},…]}), rewritten whole
//   (through a temporary file) whenever events come in or leave. At most kCapacity events: past
//   that the oldest are dropped. A file cut short or not in this shape is kept as
//   "analytics-queue.json.bad" and a new queue begins. The file is written at most once per
//   kWriteDelay while events keep coming.
// - Sending starts with StartSending (after the player's consent): batches of up to kBatchSize
//   events POSTed as that JSON over verified HTTPS; a batch leaves the queue once the collector
//   answered 2xx. A failure waits kFirstRetry, doubling up to kLongestRetry, before the next try.
// - Destroying the queue writes what is pending and stops the worker, ending a send in flight;
//   the events wait in the file for the next run.
#include "engine/platform/Storage.hpp"
#include "game/services/ServicesConfig.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace game {

using EventParameters = std::vector<std::pair<std::string, std::string>>;

struct AnalyticsEvent {
    std::string name;
    EventParameters parameters;
};

// What the analytics controller records into; the queue in the game, a recorder in tests.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Record(AnalyticsEvent event) = 0;
    virtual void StartSending() = 0;
};

class AnalyticsQueue : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics-queue.json";
    static constexpr size_t kCapacity = 1000;
    static constexpr size_t kBatchSize = 50;
    static constexpr std::chrono::seconds kFirstRetry{2};
    static constexpr std::chrono::seconds kLongestRetry{300};
    static constexpr std::chrono::seconds kSendTimeout{15};
    static constexpr std::chrono::milliseconds kWriteDelay{100};

    // Starts the worker, which first reads the file.
    AnalyticsQueue(engine::Storage storage, AnalyticsSettings settings);
    ~AnalyticsQueue() override;
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // The game thread's part: a move into memory and a wake-up.
    void Record(AnalyticsEvent event) override;
    void StartSending() override;

    // Waits until the worker has nothing to do now (everything recorded is in the file, and
    // nothing can be sent or the next try waits for its back-off); false after `timeout`.
    bool WaitUntilIdle(std::chrono::milliseconds timeout);
    // Events in the queue (as of the worker's last step).
    size_t stored() const { return stored_.load(); }

    // The queue file's text of `events`, and its events back; none when the text is not in its shape.
    static std::string FormatFile(const std::vector<AnalyticsEvent>& events);
    static std::optional<std::vector<AnalyticsEvent>> ParseFile(const std::string& text);

private:
    void run();
    void load();
    void save() const;
    bool sendBatch(size_t count, std::string& error);

    engine::Storage storage_;
    AnalyticsSettings settings_;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<AnalyticsEvent> pending_; // recorded, not yet in the queue (game thread adds)
    bool sending_ = false;
    bool busy_ = true;
    std::atomic<bool> stop_{false};

    // The worker's own.
    std::vector<AnalyticsEvent> queue_;
    std::chrono::seconds retry_ = kFirstRetry;
    std::chrono::steady_clock::time_point nextTry_{};
    std::atomic<size_t> stored_{0};

    std::thread worker_;
};

} // namespace game

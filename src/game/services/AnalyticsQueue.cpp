/*
 * Takes events from the game's threads and lets one worker thread store them in a file and post
 * them in batches. Record only appends to pending_ and wakes the worker, which moves the events
 * into queue_, saves the file and, once sending is switched on, posts from the front. The mutex
 * guards pending_ and the flags; queue_ is touched by the worker alone, so disk and network work
 * runs unlocked. Events leave the file after a successful post or when the capacity is exceeded,
 * so unsent ones wait for the next run.
 */
#include "game/services/AnalyticsQueue.hpp"

#include "engine/platform/Log.hpp"
#include "game/services/Curl.hpp"
#include "game/services/InitEnvironmentDefaults.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {
namespace {

using nlohmann::ordered_json;
using engine::Log;

// Writes the first `count` events, so a batch needs no copy of the queue; `count` must not exceed
// the number of events.
ordered_json toJson(const std::vector<AnalyticsEvent>& events, size_t count) {
    ordered_json list = ordered_json::array();
    for (size_t i = 0; i < count; ++i) {
        ordered_json parameters = ordered_json::object();
        for (const auto& [name, value] : events[i].parameters) parameters[name] = value;
        list.push_back({{"name", events[i].name}, {"parameters", std::move(parameters)}});
    }
    return ordered_json{{"events", std::move(list)}};
}

// The events of a queue file; throws on anything not in the queue's shape.
std::vector<AnalyticsEvent> fromJson(const ordered_json& file) {
    std::vector<AnalyticsEvent> events;
    for (const auto& entry : file.at("events")) {
        AnalyticsEvent event{entry.at("name").get<std::string>(), {}};
        for (const auto& [name, value] : entry.at("parameters").items()) event.parameters.emplace_back(name, value.get<std::string>());
        events.push_back(std::move(event));
    }
    return events;
}

// Reporting the full size tells libcurl that the data was consumed; a smaller number would abort
// the transfer.
size_t discardOnWrite(char*, size_t size, size_t count, void*) { return size * count; }

} // namespace

// The worker starts during construction, so the members run() uses must be initialised before it,
// which follows their declaration order in the class.
AnalyticsQueue::AnalyticsQueue(engine::Storage storage, AnalyticsSettings settings)
    : storage_(std::move(storage)), settings_(std::move(settings)), worker_([this] { run(); }) {}

AnalyticsQueue::~AnalyticsQueue() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the change cannot fall between the worker's test of its
        // condition and its going to sleep, which would lose the wake-up.
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void AnalyticsQueue::Record(AnalyticsEvent event) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(event));
        // Set together with the push, so that a WaitUntilIdle right after Record cannot find the
        // queue idle.
        busy_ = true;
    }
    wake_.notify_one();
}

void AnalyticsQueue::StartSending() {
    {
        std::lock_guard lock(mutex_);
        if (sending_) return;
        sending_ = true;
        busy_ = true;
    }
    wake_.notify_one();
}

bool AnalyticsQueue::WaitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Returns false when the timeout passes first. Idle does not mean everything was sent: between
    // retries events stay queued while busy_ is false.
    return idle_.wait_for(lock, timeout, [this] { return !busy_ && pending_.empty(); });
}

std::string AnalyticsQueue::FormatFile(const std::vector<AnalyticsEvent>& events) { return toJson(events, events.size()).dump(); }

std::optional<std::vector<AnalyticsEvent>> AnalyticsQueue::ParseFile(const std::string& text) {
    // Covers malformed text as well as missing keys and values of the wrong type, as the library's
    // errors share this base class.
    try {
        return fromJson(ordered_json::parse(text));
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

void AnalyticsQueue::load() {
    auto text = storage_.read(kFileName);
    if (!text) return;
    if (auto events = ParseFile(*text)) {
        queue_ = std::move(*events);
    } else {
        // The unreadable text is copied aside before the original is removed, and queue_ stays
        // empty.
        storage_.write(std::string(kFileName) + ".bad", *text);
        storage_.remove(kFileName);
        Log::errorf("Analytics: ", kFileName, " is cut short or not a queue - kept as ", kFileName,
                    ".bad, a new queue begins");
        return;
    }
    Log::infof("Analytics: ", queue_.size(), " events wait from an earlier run");
}

void AnalyticsQueue::save() const {
    if (!storage_.write(kFileName, FormatFile(queue_))) Log::error("Analytics: the queue file cannot be written");
}

bool AnalyticsQueue::sendBatch(size_t count, std::string& error) {
    char detail[CURL_ERROR_SIZE];
    curl::Easy easy = curl::MakeEasy(settings_.caFile, kSendTimeout, detail, &stop_);
    if (!easy) {
        error = "no transfer handle";
        return false;
    }
    const curl::Api& lib = *curl::Lib(); // there when a handle is
    // libcurl keeps only a pointer to the post data, so the body has to live until easy_perform
    // returns; the header list likewise is freed only afterwards.
    const std::string body = toJson(queue_, count).dump();
    curl_slist* headers = lib.slist_append(nullptr, "Content-Type: application/json");
    CURL* h = easy.get();
    lib.easy_setopt(h, CURLOPT_URL, settings_.collectorUrl.c_str());
    lib.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    lib.easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    lib.easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
    lib.easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    lib.easy_setopt(h, CURLOPT_WRITEFUNCTION, discardOnWrite);
    CURLcode code = lib.easy_perform(h);
    long status = 0;
    lib.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    lib.slist_free_all(headers);
    if (code != CURLE_OK) {
        error = curl::ErrorText(code, detail);
        return false;
    }
    // CURLE_OK says that the transfer ran, not that the request was accepted: a 500 can arrive
    // with it.
    if (status < 200 || status > 299) {
        error = "the collector answered " + std::to_string(status);
        return false;
    }
    return true;
}

void AnalyticsQueue::run() {
    InitEnvironmentDefaults::LowerThreadPriority();
    load();
    stored_ = queue_.size();
    // The lock is held at the top of each round and released around file and network work, so
    // Record does not wait for either.
    std::unique_lock lock(mutex_);
    while (true) {
        auto canSend = [this] { return sending_ && !queue_.empty() && std::chrono::steady_clock::now() >= nextTry_; };
        if (pending_.empty() && !stop_ && !canSend()) {
            busy_ = false;
            idle_.notify_all();
            // busy_ is part of the last condition because it is false during a retry pause:
            // without it the wait would end at once and the loop would spin until nextTry_.
            // StartSending sets it to get stored events moving.
            auto woken = [this] { return !pending_.empty() || stop_ || (sending_ && !queue_.empty() && busy_); };
            if (sending_ && !queue_.empty()) wake_.wait_until(lock, nextTry_, woken);
            else wake_.wait(lock, woken);
            busy_ = true;
            continue;
        }
        // Comes before the stop test, so events recorded before shutdown are still written to the
        // file.
        if (!pending_.empty()) {
            // A burst of events costs one write of the file: more may come in meanwhile.
            wake_.wait_for(lock, kWriteDelay, [this] { return stop_.load(); });
            std::vector<AnalyticsEvent> taken;
            taken.swap(pending_);
            lock.unlock();
            queue_.insert(queue_.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
            if (queue_.size() > kCapacity) {
                const size_t dropped = queue_.size() - kCapacity;
                // The front holds the oldest events: three over capacity drop the first three.
                queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(dropped));
                Log::errorf("Analytics: the queue is full - the ", dropped, " oldest events were dropped");
            }
            save();
            stored_ = queue_.size();
            lock.lock();
            continue;
        }
        if (stop_) break;
        // canSend
        lock.unlock();
        const size_t count = std::min(queue_.size(), kBatchSize);
        std::string error;
        if (sendBatch(count, error)) {
            // A batch is removed only after it was accepted; a failed one stays at the front and
            // is tried again.
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
            save();
            stored_ = queue_.size();
            retry_ = kFirstRetry;
            Log::infof("Analytics: ", count, " events sent | ", queue_.size(), " wait");
        } else if (!stop_) {
            // The pause doubles with each failure up to kLongestRetry, and a success sets it back
            // to kFirstRetry. On shutdown no further try is planned and the loop ends.
            nextTry_ = std::chrono::steady_clock::now() + retry_;
            Log::errorf("Analytics: ", count, " events not sent - ", error, " | next try in ", retry_.count(), " s");
            retry_ = std::min(retry_ * 2, kLongestRetry);
        }
        lock.lock();
    }
    busy_ = false;
    idle_.notify_all();
}

} // namespace game

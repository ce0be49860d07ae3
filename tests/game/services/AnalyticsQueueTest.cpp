// The analytics queue: its file (bounded, kept across runs, a bad one set aside) and its batches
// sent to a real HTTPS collector started by the test, with the certificate checked.
#include "game/services/AnalyticsQueue.hpp"
#include "support/LocalServer.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

using namespace game;
using namespace std::chrono_literals;

namespace {

// The level id doubles as a running number, so the tests can read order and losses straight from
// the ids.
AnalyticsEvent event(int i) { return {"level_start", {{"level_id", std::to_string(i)}, {"level_day", "1"}}}; }

// Reads what is on disk, not what a queue holds in memory. A missing key or a wrong type throws in
// at() or get() and so fails the calling test.
std::vector<std::string> fileLevels(const test::TempFolder& data) {
    std::vector<std::string> ids;
    const auto file = nlohmann::json::parse(data.read(AnalyticsQueue::kFileName));
    for (const auto& e : file.at("events")) {
        ids.push_back(e.at("parameters").at("level_id").get<std::string>());
    }
    return ids;
}

// Every batch the collector received, as the events' level ids; with the content types seen.
struct Received {
    std::vector<std::vector<std::string>> batches;
    std::vector<std::string> contentTypes;
};
// The collector writes one line per request: the content type, a tab, then the JSON body. Only the
// first tab separates, so the body is taken whole. A file that does not exist gives no batches.
Received received(const std::filesystem::path& file) {
    Received r;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        r.contentTypes.push_back(line.substr(0, tab));
        std::vector<std::string> ids;
        const auto batch = nlohmann::json::parse(line.substr(tab + 1));
        for (const auto& e : batch.at("events")) {
            EXPECT_EQ(e.at("name"), "level_start");
            ids.push_back(e.at("parameters").at("level_id").get<std::string>());
        }
        r.batches.push_back(ids);
    }
    return r;
}

// Runs two queues one after the other on the same folder, so that the limit is tested on events
// from the file and new ones together.
TEST(AnalyticsQueueTest, TheFileKeepsTheNewestEventsUpToItsCapacity) {
    test::TempFolder data;
    // StartSending is never called in this test, so the address is not contacted and events leave
    // the queue only through the limit.
    AnalyticsSettings nowhere{"https://127.0.0.1:9/unused", ""};
    {
        AnalyticsQueue queue(engine::Storage(data.path()), nowhere);
        for (int i = 0; i < 10; ++i) queue.Record(event(i));
        // Recording may not be finished when Record returns, so the count is taken only once the
        // queue is idle.
        ASSERT_TRUE(queue.WaitUntilIdle(20s));
        EXPECT_EQ(queue.stored(), 10u);
    }
    EXPECT_EQ(fileLevels(data).front(), "0");
    test::LogCapture log;
    {
        AnalyticsQueue queue(engine::Storage(data.path()), nowhere);
        // The 10 events of the first run and kCapacity + 5 new ones make kCapacity + 15, with ids
        // from 0 to kCapacity + 14. The 15 oldest, 0 to 14, have to go, which leaves 15 at the
        // front.
        for (int i = 10; i < static_cast<int>(AnalyticsQueue::kCapacity) + 15; ++i) queue.Record(event(i));
        ASSERT_TRUE(queue.WaitUntilIdle(20s));
        EXPECT_EQ(queue.stored(), AnalyticsQueue::kCapacity);
    }
    auto ids = fileLevels(data);
    ASSERT_EQ(ids.size(), AnalyticsQueue::kCapacity);
    EXPECT_EQ(ids.front(), "15") << "the oldest were dropped";
    EXPECT_EQ(ids.back(), std::to_string(AnalyticsQueue::kCapacity + 14));
    EXPECT_TRUE(log.has("10 events wait from an earlier run"));
    EXPECT_TRUE(log.has("oldest events were dropped"));
}

TEST(AnalyticsQueueTest, ABadFileIsKeptAsBadAndANewQueueBegins) {
    const std::string whole = R"({"events":[{"name":"game_start","parameters":{"game_version":"2.6.3"}}]})";
    // In turn: a file cut off halfway, text that is no JSON, a name that is a number, a missing
    // events list, and a parameter that is not a text. The last three are valid JSON, so parsing
    // alone does not catch them.
    const std::string bad[] = {whole.substr(0, whole.size() / 2), "not json", R"({"events":[{"name":1}]})", R"({"queue":[]})",
                               R"({"events":[{"name":"a","parameters":{"x":3}}]})"};
    for (const std::string& content : bad) {
        SCOPED_TRACE(content);
        test::TempFolder data;
        data.write(AnalyticsQueue::kFileName, content);
        test::LogCapture log;
        {
            AnalyticsQueue queue(engine::Storage(data.path()), {"https://127.0.0.1:9/unused", ""});
            queue.Record(event(7));
            ASSERT_TRUE(queue.WaitUntilIdle(20s));
            // Only the new event counts: nothing is picked out of a bad file, even where part of
            // it could be read.
            EXPECT_EQ(queue.stored(), 1u);
        }
        // The old content is kept byte for byte under the new name, while the queue goes on with
        // the normal file.
        EXPECT_EQ(data.read(std::string(AnalyticsQueue::kFileName) + ".bad"), content);
        EXPECT_EQ(fileLevels(data), std::vector<std::string>{"7"});
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(log.has("kept as analytics-queue.json.bad"));
    }
}

// Goes through four queues on one data folder: one without a collector, one that trusts the wrong
// certificate, and one that first waits and then sends; what the file holds carries over between
// them.
TEST(AnalyticsQueueTest, EventsWaitWhileTheCollectorIsDownAndAreSentAfterARestart) {
    test::TempFolder data, serverFolder;
    auto cert = test::Certificate::make(serverFolder.path(), "collector");
    ASSERT_TRUE(cert.ok()) << "openssl makes the collector's certificate";
    const auto out = serverFolder.path() / "received.txt";
    // Both servers get the same certificate and the same output file, so an existing file would
    // show that some request had arrived.
    std::vector<std::string> args = {"--cert", cert.cert.string(), "--key", cert.key.string(), "--out", out.string()};

    // A port that was just given up: nothing listens there.
    int downPort = 0;
    {
        test::LocalServer gone("collector.py", args);
        ASSERT_TRUE(gone.ok());
        downPort = gone.port();
    }
    {
        test::LogCapture log;
        AnalyticsQueue queue(engine::Storage(data.path()),
                             {"https://127.0.0.1:" + std::to_string(downPort) + "/batch", cert.cert.string()});
        queue.StartSending();
        for (int i = 0; i < 3; ++i) queue.Record(event(i));
        ASSERT_TRUE(test::eventually([&] { return log.has("events not sent"); }));
        ASSERT_TRUE(queue.WaitUntilIdle(20s));
        // A failed batch stays in the queue; events are not given up because one try did not work.
        EXPECT_EQ(queue.stored(), 3u);
    }
    EXPECT_EQ(fileLevels(data), (std::vector<std::string>{"0", "1", "2"})) << "kept for the next run";

    test::LocalServer collector("collector.py", args);
    ASSERT_TRUE(collector.ok());
    const std::string url = "https://127.0.0.1:" + std::to_string(collector.port()) + "/batch";
    {
        // A collector whose certificate is not the trusted one gets nothing.
        auto other = test::Certificate::make(serverFolder.path(), "other");
        test::LogCapture log;
        // This queue trusts only the other certificate while the collector shows its own, so the
        // connection is refused before any event is sent.
        AnalyticsQueue queue(engine::Storage(data.path()), {url, other.cert.string()});
        queue.StartSending();
        ASSERT_TRUE(test::eventually([&] { return log.has("events not sent"); }));
        EXPECT_TRUE(log.has("certificate")) << "the reason is said";
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    {
        AnalyticsQueue queue(engine::Storage(data.path()), {url, cert.cert.string()});
        // The three events left from the first run and kBatchSize new ones make kBatchSize + 3:
        // one full batch and a second one of three.
        for (int i = 3; i < 3 + static_cast<int>(AnalyticsQueue::kBatchSize); ++i) queue.Record(event(i));
        ASSERT_TRUE(queue.WaitUntilIdle(20s));
        EXPECT_TRUE(std::filesystem::exists(out) == false) << "nothing is sent before StartSending";
        queue.StartSending();
        ASSERT_TRUE(test::eventually([&] { return queue.stored() == 0; }));
    }
    Received r = received(out);
    ASSERT_EQ(r.batches.size(), 2u) << "batches of at most " << AnalyticsQueue::kBatchSize;
    EXPECT_EQ(r.batches[0].size(), AnalyticsQueue::kBatchSize);
    EXPECT_EQ(r.batches[0].front(), "0") << "oldest first";
    EXPECT_EQ(r.batches[1].size(), 3u);
    // The new ids begin at 3, so the last is 3 + kBatchSize - 1.
    EXPECT_EQ(r.batches[1].back(), std::to_string(2 + AnalyticsQueue::kBatchSize));
    EXPECT_EQ(r.contentTypes[0], "application/json");
    // Sent events are taken out of the file as well, otherwise the next run would send them again.
    EXPECT_TRUE(fileLevels(data).empty());
}

} // namespace

/*
 * Sends each log line to the installed sink, or to stderr without one, one line at a time under a
 * mutex.
 */
#include "engine/platform/Log.hpp"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex sinkMutex;
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}
} // namespace

void Log::write(LogLevel level, std::string_view line) {
    std::lock_guard lock(sinkMutex);
    if (auto& sink = currentSink()) {
        // The lock is held during the call, so a sink must not log or replace the sink itself.
        sink(level, line);
        return;
    }
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                 static_cast<int>(line.size()), line.data());
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(sinkMutex);
    auto previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

} // namespace engine

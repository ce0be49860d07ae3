// The services' readers of outside text: services.json and the analytics queue file.
#include "engine/platform/Log.hpp"
#include "game/services/AnalyticsQueue.hpp"
#include "game/services/ServicesConfig.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setSink([](engine::LogLevel, std::string_view) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Stays empty when the text is accepted, so it tells refusal from acceptance below.
    std::string why;
    game::ServicesConfig config = game::ServicesConfig::Parse(text, &why);
    // Refused means both off; accepted means a reason-less result with sound values.
    if (!why.empty() && (config.analytics || config.mail)) __builtin_trap();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (config.analytics && config.analytics->collectorUrl.rfind("https://", 0) != 0) __builtin_trap();
    if (config.mail && (!config.mail->useSSL || config.mail->port < 1 || config.mail->port > 65535 ||
                        config.mail->password.empty())) {
        __builtin_trap();
    }

    // Round trip: an accepted queue, written out and read again, must be accepted with equal names
    // and parameters in the same order. The sizes are compared first, so that the indexing below
    // stays within both lists.
    if (auto events = game::AnalyticsQueue::ParseFile(text)) {
        auto again = game::AnalyticsQueue::ParseFile(game::AnalyticsQueue::FormatFile(*events));
        if (!again || again->size() != events->size()) __builtin_trap();
        for (size_t i = 0; i < events->size(); ++i) {
            if ((*again)[i].name != (*events)[i].name || (*again)[i].parameters != (*events)[i].parameters) __builtin_trap();
        }
    }
    return 0;
}

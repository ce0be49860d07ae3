// The translation table loader on arbitrary file text: preprocessing, parsing and flattening
// must refuse or accept, never crash.
#include "engine/platform/Log.hpp"
#include "game/i18n/I18n.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setSink([](engine::LogLevel, std::string_view) {}), true);
    (void)quiet;
    std::string_view raw(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto table = game::I18n::ParseTable(game::I18n::ConvertMultilineStrings(raw), error);
    if (!table && error.empty()) __builtin_trap(); // a refusal always says why
    return 0;
}

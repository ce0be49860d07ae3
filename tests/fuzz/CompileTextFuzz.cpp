// Display-text compilation on arbitrary markup and template values. The input is the text, then
// template values, separated by NUL bytes.
#include "engine/platform/Log.hpp"
#include "game/i18n/I18n.hpp"
#include "game/i18n/TextMarkup.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A small table in a temporary folder, so that t(…) references can resolve.
game::I18n& table() {
    static game::I18n i18n = [] {
        auto root = std::filesystem::temp_directory_path() / "hf-compile-text-fuzz";
        std::filesystem::create_directories(root / "I18n");
        std::ofstream(root / "I18n" / "en.json") << R"({"a": "A $0 <br>", "b": {"c": "t(a) $icon:save"}})";
        return game::I18n(engine::Resources({root}));
    }();
    return i18n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setSink([](engine::LogLevel, std::string_view) {}), true);
    (void)quiet;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t end = input.find('\0');
    std::string_view text = input.substr(0, end);
    std::vector<std::string> values;
    while (end != std::string_view::npos) {
        size_t next = input.find('\0', end + 1);
        values.emplace_back(input.substr(end + 1, next == std::string_view::npos ? std::string_view::npos : next - end - 1));
        end = next;
    }
    auto compiled = game::TextMarkup::CompileText(text, values.empty() ? nullptr : &values, table());
    // Compiling a text without any markup character leaves it as it is.
    if (text.find_first_of("t$<") == std::string_view::npos && compiled != text) __builtin_trap();
    return 0;
}

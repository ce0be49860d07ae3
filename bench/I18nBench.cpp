// Translation tables: loading and flattening a table the size of the game's, compiling display
// texts, and one key lookup.
#include "engine/platform/Log.hpp"
#include "game/i18n/I18n.hpp"
#include "game/i18n/TextMarkup.hpp"
#include "support/Figures.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A table of 3,000 entries shaped like the game's: 100 menu texts and 145 catalogue messages with
// numbers, tags and multi-line backtick bodies, with comments between them.
std::string generatedTable() {
    // Leaves "critical" open so the loop below can add its labels. With new_game and accept, the
    // 98 labels make 100 entries.
    std::string text = "{\n  // menus\n  \"critical\": {\"main_menu\": {\"new_game\": \"New game\"}, \"accept\": \"OK\",\n";
    for (int i = 0; i < 98; ++i) {
        std::string number = std::to_string(i);
        text += "    \"label";
        text += number;
        text += "\": \"A menu label number ";
        text += number;
        text += "\",\n";
    }
    // An empty text closes the list, because each label ends in a comma and needs a member after
    // it. It counts as an entry too, the 101st.
    text += "    \"end\": \"\"},\n  \"msgs2\": {\n";
    // The \n here is a real line break and the quotes around MyTown are bare, which only the
    // backticks permit; the tags value below has to escape its line breaks instead.
    const std::string body = "`Hugo read that the <c2>chickens</c2> of \"MyTown\" are\nsaid to be planning something. "
                             "Experts disagree,\nbut +$0 people shared it anyway. $icon:help`";
    // Starts at the 101 entries already written. The remaining 2899 are 144 messages of twenty
    // fields and a 145th of nineteen, which stops before trigger01.
    for (int id = 1, entries = 101; entries < 3000; ++id) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", id);
        text += "    /* message ";
        text += number;
        text += " */\n    \"";
        text += number;
        text += "\": {";
        const char* suffixes[] = {"tags", "total", "likes", "hearts", "angry", "comments", "shares", "reacts",
                                  "medium", "headline", "author", "react01", "comment01", "paranoia01", "good01",
                                  "food01", "danger01", "veg01", "nut01", "trigger01"};
        bool first = true;
        for (const char* suffix : suffixes) {
            if (entries >= 3000) break;
            if (!first) text += ", ";
            first = false;
            // A string_view makes the comparisons below look at characters; two const char* would
            // compare addresses.
            std::string_view name = suffix;
            text += '"';
            text += name;
            text += "\": ";
            if (name == "tags") {
                text += "\"sub_chick\\nsource_my_town\\nemo_lang_fear\"";
            } else if (name == "headline") {
                text += body;
            } else {
                text += '"';
                // Varies the number by message and keeps it below 5000: id 77 gives 2849, id 145
                // gives 5365 % 5000 = 365.
                text += std::to_string(id * 37 % 5000);
                text += '"';
            }
            ++entries;
        }
        text += "},\n";
    }
    // Takes the comma left by the final message. Being an empty object, it adds nothing to the
    // 3000 entries.
    text += "    \"last\": {}\n  }\n}\n";
    return text;
}

struct Fixture {
    fs::path root = fs::temp_directory_path() / "hf-i18n-bench";
    Fixture() {
        engine::Log::setSink([](engine::LogLevel, std::string_view) {});
        fs::create_directories(root / "I18n");
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a benchmark can read it.
        std::ofstream(root / "I18n" / "en.json") << generatedTable();
    }
    ~Fixture() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// The table is written on the first call, shared by the benchmarks that follow, and removed at
// program exit.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Runs the whole benchmark loop itself, so call it once per run and do the setup before it. The
// iteration count is read after the loop has finished.
template <typename Body> double meanSeconds(benchmark::State& state, Body body) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(state.iterations());
}

void LoadAndFlattenTable(benchmark::State& state) {
    game::I18n i18n(engine::Resources({fixture().root}));
    // Checks the table loaded by the constructor, outside the timing. Changing the number of
    // generated entries means changing this count too.
    if (i18n.translations().size() != 3000) state.SkipWithError("the generated table does not hold 3000 entries");
    double seconds = meanSeconds(state, [&] { benchmark::DoNotOptimize(i18n.LoadTranslations("en")); });
    bench::figure("i18n_load_3000_entries", seconds * 1e3, "ms");
}
BENCHMARK(LoadAndFlattenTable)->Unit(benchmark::kMillisecond);

void CompileLabel(benchmark::State& state) {
    game::I18n i18n(engine::Resources({fixture().root}));
    // The key follows the nesting of the generated table, joined with dots, so renaming a menu
    // object there breaks this lookup.
    const std::string label = "</u>t(critical.main_menu.new_game)";
    double seconds = meanSeconds(state, [&] {
        benchmark::DoNotOptimize(game::TextMarkup::CompileText(label, nullptr, i18n));
    });
    bench::figure("compile_text_label", seconds * 1e6, "us");
}
BENCHMARK(CompileLabel);

void CompileMessageBody(benchmark::State& state) {
    game::I18n i18n(engine::Resources({fixture().root}));
    std::string body;
    while (body.size() < 560) {
        body += "Hugo read that the <c2>chickens</c2> of MyTown are planning something big. "
                "Experts <small>disagree</small>, but +$0 people shared it. ";
    }
    body += "<br>t(critical.accept) $icon:help $1";
    body.resize(600, ' ');
    const std::vector<std::string> values{"1200", "x"};
    double seconds = meanSeconds(state, [&] {
        benchmark::DoNotOptimize(game::TextMarkup::CompileText(body, &values, i18n));
    });
    bench::figure("compile_text_600_chars", seconds * 1e6, "us");
}
BENCHMARK(CompileMessageBody);

void LookUpOneKey(benchmark::State& state) {
    game::I18n i18n(engine::Resources({fixture().root}));
    // Message 77 is well inside the 145 generated, and ids are padded to three digits. The string
    // is built before timing starts, so its construction isn't measured.
    const std::string key = "msgs2.077.medium";
    double seconds = meanSeconds(state, [&] { benchmark::DoNotOptimize(i18n.Get(key)); });
    bench::figure("i18n_get", seconds * 1e9, "ns");
}
BENCHMARK(LookUpOneKey);

} // namespace

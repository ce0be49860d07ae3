// Rich-text layout: a 600-character paragraph with 20 tags wrapped at 1,400 units, and a one-line
// label, each parsed, laid out and turned into draw-list quads; then Pango laying out the same
// paragraph as Pango markup (layout only, nothing drawn), for the speed-up figure.
#include "support/Figures.hpp"

#include "engine/render/DrawList.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/GlyphAtlas.hpp"
#include "engine/text/TextMesh.hpp"

#include <benchmark/benchmark.h>
#include <pango/pangoft2.h>

#include <chrono>
#include <string>

namespace {

// Ten tag pairs in our markup and in Pango's, around the same words.
struct Markup {
    // The constants below fill these by position, so moving a member swaps tags in both of them
    // without an error.
    const char *colorOn, *colorOff, *boldOn, *boldOff, *underOn, *underOff, *largeOn, *largeOff, *nobrOn, *nobrOff;
};
constexpr Markup kOurs{"<color=#D5E26C>", "</color>", "<b>", "</b>", "<u>", "</u>", "<size=133%>", "</size>", "<nobr>", "</nobr>"};
// Pango reads a bare size number in 1024ths of a point: 39936 / 1024 = 39 points, against the base
// size of 30.
constexpr Markup kPango{"<span foreground=\"#D5E26C\">", "</span>", "<b>", "</b>", "<u>", "</u>",
                        "<span size=\"39936\">", "</span>", "<span allow_breaks=\"false\">", "</span>"};

// Builds the same visible text for either markup, since only the tags come from `m`. Each of the
// two passes writes five pairs, which makes ten pairs or twenty tags.
std::string paragraph(const Markup& m) {
    std::string s;
    const char* words = "Hugo reads his feed every morning and the filters decide what reaches him today ";
    for (int i = 0; i < 2; ++i) {
        s += std::string(m.colorOn) + "Hugo" + m.colorOff + " reads his " + m.boldOn + "feed" + m.boldOff +
             " every morning, and the " + m.underOn + "filters" + m.underOff + " you build decide what reaches him. " +
             m.largeOn + "Chickens" + m.largeOff + " cluck, the laptop hums, " + m.nobrOn + "Mother of Hens" + m.nobrOff +
             " watches. ";
        s += words;
        s += "Every message carries tags; a filter catches them all, so be it, dear Hugo. ";
    }
    return s;
}

using Clock = std::chrono::steady_clock;
// Handed from our paragraph benchmark to the Pango one; 0 means that ours has not run.
double oursParagraphMicros = 0;

// Members are initialised in the order they are declared: the renderer draws on the surface, and
// the atlas takes the renderer and the fonts. Keep that order.
struct Ours {
    engine::FontLibrary fonts{engine::Resources({HF_BUILD_DIR "/assets"})};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    engine::GlyphAtlas atlas{renderer, fonts};
    engine::DrawList list;

    // One full pass from markup to quads, returning the number of lines. The draw list is a member
    // reused by each call, so it is cleared before the new mesh goes in.
    size_t build(const std::string& markup, float width) {
        engine::RichText rich = engine::parseRichText(markup);
        engine::TextLayoutSettings settings;
        settings.fontSize = 30;
        settings.width = width;
        engine::TextLayout layout = engine::layoutText(rich, settings, fonts);
        list.clear();
        engine::TextMeshSettings mesh;
        engine::buildTextMesh(rich, layout, atlas, mesh, list);
        return layout.lines.size();
    }
};

// Built on the first call and then shared, so fonts and atlas carry over from one benchmark to the
// next.
Ours& ours() {
    static Ours o;
    return o;
}

// Reads the clock only around the whole loop and returns the mean: 2,000 us over 500 iterations
// gives 4. With no iterations it returns 0 instead of dividing by zero.
template <typename Body> double timeLoop(benchmark::State& state, Body body) {
    auto start = Clock::now();
    for (auto _ : state) body();
    std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
    return state.iterations() ? elapsed.count() / double(state.iterations()) : 0;
}

void BM_ParagraphLayoutAndDrawList(benchmark::State& state) {
    const std::string text = paragraph(kOurs);
    // This untimed build also sets up the shared fixture, which keeps its construction out of the
    // timed loop.
    state.counters["lines"] = double(ours().build(text, 1400));
    state.counters["chars"] = double(engine::parseRichText(text).chars.size());
    oursParagraphMicros = timeLoop(state, [&] { benchmark::DoNotOptimize(ours().build(text, 1400)); });
    bench::figure("text_paragraph_layout_us", oursParagraphMicros, "us");
}
// Benchmarks run in the order they are registered, so this one must stay ahead of Pango's, which
// divides by its result.
BENCHMARK(BM_ParagraphLayoutAndDrawList);

void BM_LabelLayoutAndDrawList(benchmark::State& state) {
    const std::string text = "</u><b>New game</b> \xEE\xA4\x8F";
    double micros = timeLoop(state, [&] { benchmark::DoNotOptimize(ours().build(text, 0)); });
    bench::figure("text_label_layout_us", micros, "us");
}
BENCHMARK(BM_LabelLayoutAndDrawList);

void BM_PangoParagraphLayout(benchmark::State& state) {
    const std::string text = paragraph(kPango);
    PangoFontMap* map = pango_ft2_font_map_new();
    pango_ft2_font_map_set_resolution(PANGO_FT2_FONT_MAP(map), 72, 72); // points are pixels
    PangoContext* context = pango_font_map_create_context(map);
    PangoFontDescription* font = pango_font_description_from_string("Inter");
    pango_font_description_set_absolute_size(font, 30 * PANGO_SCALE);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
    // Pango takes widths in its own units, 1024 to a pixel here: 1400 becomes 1,433,600.
    pango_layout_set_width(layout, 1400 * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    auto run = [&] {
        // Setting the markup discards the previous layout. Pango lays out lazily, so it is the
        // size query that makes it do the work; without it the loop would time little more than
        // markup parsing.
        pango_layout_set_markup(layout, text.c_str(), int(text.size()));
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        benchmark::DoNotOptimize(w + h);
    };
    // One run outside the timing loads the fonts and gives the line count below a text to count.
    run();
    state.counters["lines"] = pango_layout_get_line_count(layout);
    double micros = timeLoop(state, run);
    bench::figure("pango_paragraph_layout_us", micros, "us");
    // Above 1 means ours is faster: 300 us against 100 us gives 3. The figure is left out when a
    // filter skipped our paragraph benchmark.
    if (oursParagraphMicros > 0) bench::figure("text_layout_speedup_vs_pango", micros / oursParagraphMicros, "ratio");
    g_object_unref(layout);
    pango_font_description_free(font);
    g_object_unref(context);
    g_object_unref(map);
}
BENCHMARK(BM_PangoParagraphLayout);

} // namespace

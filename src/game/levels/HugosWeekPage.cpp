/*
 * Draws a summary page of one week: a line chart put together from panels, two rows of daily
 * counts, and a list of posts that can open one post's text. awake builds the fixed frame, the
 * list buttons and the empty containers; Show then fills them from a HugosWeek and can run again,
 * because it clears the chart and count nodes before drawing. The posts Show picks stay in
 * hurtful_, and a list button hands its place in that vector to ShowPost. The page does not close
 * itself: its two bottom buttons only send "back" or "continue" through onAction.
 */
#include "game/levels/HugosWeekPage.hpp"

#include "engine/input/PointerHandler.hpp"
#include "engine/render/Panel.hpp"
#include "engine/ui/Build.hpp"
#include "game/feed/MessageCatalogue.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {
namespace {

using namespace engine::ui;
using engine::Node;

// Y grows upwards in these layouts, so a place below the page's top edge has a negative y, as in
// kPlotTop.
constexpr engine::Vec2 kPageSize{1600, 880};
// The plot, from the page's top-left: one column per day.
constexpr float kPlotLeft = 210, kPlotTop = -150, kPlotHeight = 360, kDayWidth = 100;
// Eight days have seven gaps, so the plot is 700 wide and runs from x = 210 to 910, clear of the
// right column at 990. A ninth day would end at 1010 and run into that column.
constexpr int kDays = 8;
constexpr float kRightColumn = 990, kRightWidth = 560;

// How each stat is drawn: its colour, its marker (never the colour alone) and its name.
enum class Marker { Circle, Square, Frame, Ring, Wide, Tall };
// `stat` is a pointer to a member of scoreData, so one loop can read any of the six numbers from a
// day's score. `key` serves twice: as the prefix of node names and as the end of the text key
// "critical.week.<key>", so it must match an entry in the texts.
struct StatLine {
    int scoreData::*stat;
    const char* key;
    engine::Color color;
    Marker marker;
};
// The order here is the drawing order and the legend order. The chart's scale, its lines, its
// markers and the legend all loop over this table, so a new row appears in each of them.
const StatLine kStats[] = {
    {&scoreData::paranoia, "paranoia", engine::Color::rgb(0xB89BF2), Marker::Circle},
    {&scoreData::good, "good", palette::mint, Marker::Square},
    {&scoreData::food, "food", engine::Color::rgb(0xF6A04D), Marker::Frame},
    {&scoreData::danger, "danger", engine::Color::rgb(0xF0645A), Marker::Ring},
    {&scoreData::veg, "veg", palette::highlight, Marker::Wide},
    {&scoreData::nut, "nut", engine::Color::rgb(0x6BC6E8), Marker::Tall},
};

// Centres the text vertically in its box; the full post text overrides that with Top. Anchors,
// position and size are left to the caller.
TeskText& label(Node& parent, std::string name, std::string templateText, float size, engine::TextAlign align) {
    auto& text = TeskText::Create(std::move(templateText), std::nullopt, parent, std::move(name));
    text.setFontSize(size);
    text.setAlignment(align);
    text.verticalAlign = engine::VerticalAlign::Middle;
    return text;
}

// A box from the page's top-left corner.
Builder fromTopLeft(Node& parent, std::string name, float x, float y, float w, float h) {
    return build(parent, std::move(name)).anchor(TopLeft).at(x, y).size(w, h);
}

// Draws one marker centred on `at`, measured from the parent's bottom-left corner. The chart and
// the legend both call it, so a stat's shape is the same in both places.
void marker(Node& parent, std::string name, engine::Vec2 at, const StatLine& line) {
    engine::Vec2 size{20, 20};
    float radius = 0;
    switch (line.marker) {
    // A radius of half the side turns the 20 by 20 square into a circle; Ring does the same with
    // 22 and 11. Wide and Tall get 6, half their short side, which rounds them into pills.
    case Marker::Circle: radius = 10; break;
    case Marker::Square: break;
    case Marker::Frame: size = {21, 21}, radius = 3; break;
    case Marker::Ring: radius = 11, size = {22, 22}; break;
    case Marker::Wide: size = {28, 12}, radius = 6; break;
    case Marker::Tall: size = {12, 28}, radius = 6; break;
    }
    build(parent, std::move(name)).anchor(BottomLeft).pivot(Center).at(at.x, at.y).size(size.x, size.y)
        .with<engine::Panel>([&](engine::Panel& p) {
            p.cornerRadius = radius;
            // Ring and Frame look hollow because they are filled with the page's own background
            // colour inside a coloured border. The fill also covers the lines that pass beneath,
            // so a change of the page colour has to be made here too.
            if (line.marker == Marker::Ring || line.marker == Marker::Frame) {
                p.color = palette::deepTeal;
                p.borderWidth = 5;
                p.borderColor = line.color;
            } else {
                p.color = line.color;
            }
        });
}

// A straight stroke from `a` to `b` in the parent's bottom-left space.
void segment(Node& parent, std::string name, engine::Vec2 a, engine::Vec2 b, float width, engine::Color color) {
    // The panel is pinned by the middle of its left edge at `a`, stretched to the distance and
    // turned around that point, so its far end lands on `b`. From (0, 0) to (100, 60) the length
    // is about 116.6 and the angle about 31 degrees. Equal points give length 0 and angle 0.
    engine::Vec2 d = b - a;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    float degrees = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
    build(parent, std::move(name)).anchor(BottomLeft).pivot({0, 0.5f}).at(a.x, a.y).size(length, width).rotation(degrees)
        .with<engine::Panel>([&](engine::Panel& p) {
            p.color = color;
            p.cornerRadius = width / 2;
        });
}

} // namespace

HugosWeekPage::HugosWeekPage(UiContext ui) : ui_(std::move(ui)) {}

// Builds everything that does not depend on a particular week. The Refs stored here are what Show,
// ShowPost and the drawing helpers work on; where one is empty, they skip that part.
void HugosWeekPage::awake() {
    // A shade over the room keeps the eye, and the pointer, on the page.
    node().rect().stretch();
    node().addComponent<engine::Panel>().color = palette::deepTeal.withAlpha(0.8f);
    node().addComponent<engine::HitBlocker>();
    Node& page = build(node(), "window").anchor(Center).size(kPageSize.x, kPageSize.y);
    auto& frame = page.addComponent<engine::Panel>();
    frame.color = palette::deepTeal;
    frame.cornerRadius = 40;
    frame.borderWidth = 4;
    frame.borderColor = palette::mint;

    auto& header = label(page, "header", "t(critical.week.title)", 46, engine::TextAlign::Center);
    header.setBold(true);
    header.node().rect().anchorAt(Top);
    header.node().rect().pivot = Top;
    header.node().rect().anchoredPosition = {0, -36};
    header.node().rect().sizeDelta = {1400, 70};

    Node* chart = nullptr;
    // The chart gets a container of its own, as large as the page, so drawChart can destroy all
    // its children without touching the header or the buttons, and can still place things in page
    // coordinates.
    fromTopLeft(page, "chart", 0, 0, kPageSize.x, kPageSize.y).pivot(TopLeft).bind(chart);
    chart_ = *chart;

    // Under the days, the posts he saw and those that were stopped.
    Node* counts = nullptr;
    fromTopLeft(page, "counts", 0, 0, kPageSize.x, kPageSize.y).pivot(TopLeft).bind(counts);
    counts_ = *counts;
    const char* rows[] = {"t(critical.week.seen)", "t(critical.week.withheld)"};
    // These row names are children of the page and not of the counts container, so they survive
    // when fillCounts clears it. Their heights, -740 and -790, must stay equal to those of the
    // numbers in fillCounts.
    for (int r = 0; r < 2; ++r) {
        auto& name = label(page, r == 0 ? "seenLabel" : "withheldLabel", rows[r], 28, engine::TextAlign::Right);
        name.color = palette::grey;
        name.node().rect().anchorAt(TopLeft);
        name.node().rect().pivot = {1, 0.5f};
        name.node().rect().anchoredPosition = {kPlotLeft - 30, -740.f - 50.f * float(r)};
        name.node().rect().sizeDelta = {200, 44};
    }

    auto& hurtHeader = label(page, "hurtHeader", "t(critical.week.hurt_most)", 32, engine::TextAlign::Left);
    hurtHeader.color = palette::highlight;
    hurtHeader.setWrapping(true);
    hurtHeader.node().rect().anchorAt(TopLeft);
    hurtHeader.node().rect().pivot = TopLeft;
    hurtHeader.node().rect().anchoredPosition = {kRightColumn, -120};
    hurtHeader.node().rect().sizeDelta = {kRightWidth, 90};

    Node* list = nullptr;
    fromTopLeft(page, "list", kRightColumn, -220, kRightWidth, 480).pivot(TopLeft).bind(list);
    list_ = *list;
    auto& none = label(*list, "none", "t(critical.week.hurt_none)", 28, engine::TextAlign::Left);
    none.setWrapping(true);
    none.node().rect().stretch();
    noneText_ = none;
    // Buttons sit 122 apart and are 108 high, which leaves a gap of 14. The fourth starts at 366
    // and ends at 474, just inside the list's height of 480, so a larger kHurtfulShown needs a new
    // layout.
    for (size_t i = 0; i < kHurtfulShown; ++i) {
        auto& button = TextButton::Create(*list, "post" + std::to_string(i), "", ui_, {kRightWidth, 108});
        button.node().rect().anchorAt(Top);
        button.node().rect().pivot = Top;
        button.node().rect().anchoredPosition = {0, -122.f * float(i)};
        if (TeskText* text = button.text.get()) {
            text->setFontSize(24);
            text->setWrapping(true);
            text->setAlignment(engine::TextAlign::Left);
            text->node().rect().stretch(14);
            text->node().rect().sizeDelta = {-56, -16};
        }
        // The button's index is captured by value and is also the index into hurtful_, so
        // postButtons and hurtful_ must keep the same order.
        button.onClick.addListener([this, i] { ShowPost(static_cast<int>(i)); });
        postButtons.emplace_back(button);
    }

    Node* post = nullptr;
    // Takes the same place and size as the list and starts inactive; ShowPost switches between the
    // two so that one of them shows at a time.
    fromTopLeft(page, "fullText", kRightColumn, -220, kRightWidth, 480).pivot(TopLeft).active(false)
        .with<engine::Panel>([](engine::Panel& p) {
            p.color = palette::teal;
            p.cornerRadius = 24;
            p.borderWidth = 3;
            p.borderColor = palette::grey;
        })
        .bind(post);
    post_ = *post;
    auto& text = label(*post, "text", "", 24, engine::TextAlign::Left);
    text.verticalAlign = engine::VerticalAlign::Top;
    text.setWrapping(true);
    text.node().rect().stretch();
    // The text is 120 shorter than its box and moved up by 40, which keeps the bottom free for the
    // button back to the list, whose top edge is at 16 + 76 = 92.
    text.node().rect().sizeDelta = {-44, -120};
    text.node().rect().anchoredPosition = {0, 40};
    fullText = text;
    auto& toList = TextButton::Create(*post, "toListButton", "t(critical.week.to_list)", ui_, {360, 76});
    toList.node().rect().anchorAt(Bottom);
    toList.node().rect().pivot = Bottom;
    toList.node().rect().anchoredPosition = {0, 16};
    if (TeskText* l = toList.text.get()) l->setFontSize(28);
    toList.onClick.addListener([this] { ShowPost(-1); });

    // The continue button starts without a text because the dialog that owns the page labels it
    // through continueButton. The two x values are 290 apart and the buttons 270 wide, so 20
    // remains between them.
    const struct {
        const char* name;
        const char* text;
        const char* action;
        float x;
    } buttons[] = {{"backButton", "t(critical.week.back)", "back", kRightColumn + 130},
                   {"continueButton", "", "continue", kRightColumn + 420}};
    for (const auto& b : buttons) {
        auto& button = TextButton::Create(page, b.name, b.text, ui_, {270, 100});
        button.node().rect().anchorAt(BottomLeft);
        button.node().rect().anchoredPosition = {b.x, 80};
        if (TeskText* l = button.text.get()) l->setFontSize(34);
        // Copied into a string of its own because the listener lives on after this local table is
        // gone.
        std::string action = b.action;
        button.onClick.addListener([this, action] { onAction.invoke(action); });
        if (action == "continue") continueButton = button;
    }
}

// hurtful_ has to be replaced before the buttons are filled and before ShowPost runs, since both
// index into it.
void HugosWeekPage::Show(const HugosWeek& week) {
    drawChart(week);
    fillCounts(week);
    hurtful_ = week.mostHurtful(kHurtfulShown);
    for (size_t i = 0; i < postButtons.size(); ++i) {
        TextButton* button = postButtons[i].get();
        if (!button) continue;
        // With fewer posts than buttons the rest are hidden: two posts leave buttons 2 and 3
        // inactive. With none, all four are hidden and the "none" text takes their place.
        const bool listed = i < hurtful_.size();
        button->node().setActive(listed);
        if (!listed) continue;
        const SeenPost& post = hurtful_[i];
        // A post does not carry its day here, so the day is found by looking the post up in each
        // day's list. The search does not stop at the first match: a post seen on days 2 and 5 is
        // labelled 5. The number is passed as an argument to the text template.
        int day = 0;
        for (const WeekDay& d : week.days) {
            for (const SeenPost& seen : d.seenPosts) {
                if (seen == post) day = d.day;
            }
        }
        if (TeskText* text = button->text.get()) {
            text->SetAll("<b>t(" + MessageCatalogue::Key(post.id, "headline") + ")</b>\n<color=#79A3A6>" +
                             "t(critical.week.post_day)</color>",
                         std::vector<std::string>{std::to_string(day)});
        }
    }
    if (TeskText* none = noneText_.get()) none->node().setActive(hurtful_.empty());
    // Goes back to the list, so a post left open from an earlier showing does not stay on top of
    // the new week.
    ShowPost(-1);
}

// An index outside hurtful_ counts as a request for the list, not only -1. With two posts, 0 and 1
// open a text and 2 shows the list. The sign is checked before the cast, since -1 as a size_t
// would be a huge number.
void HugosWeekPage::ShowPost(int listed) {
    const bool open = listed >= 0 && static_cast<size_t>(listed) < hurtful_.size();
    if (Node* list = list_.get()) list->setActive(!open);
    if (Node* post = post_.get()) post->setActive(open);
    if (!open) return;
    // Reached only when a post opens, so the ShowPost(-1) at the end of Show does not play the
    // effect.
    ui_.playEffect(0);
    const int id = hurtful_[static_cast<size_t>(listed)].id;
    if (TeskText* text = fullText.get()) {
        text->SetAll("<b>t(" + MessageCatalogue::Key(id, "headline") + ")</b>\n<color=#79A3A6>t(" +
                         MessageCatalogue::Key(id, "medium") + ")</color>\n\n" + "t(" + MessageCatalogue::Key(id, "text") + ")",
                     std::vector<std::string>{});
    }
}

// Rebuilds the whole chart, legend included. Points are given in the plot's bottom-left space,
// while the legend uses the page-sized container's top-left space.
void HugosWeekPage::drawChart(const HugosWeek& week) {
    Node* chart = chart_.get();
    if (!chart) return;
    for (const auto& child : chart->children()) child->destroy();
    Node& plot = fromTopLeft(*chart, "plot", kPlotLeft, kPlotTop, kDayWidth * (kDays - 1), kPlotHeight).pivot(TopLeft);

    // The scale starts at 6 so that the limit line at 5 is visible even in a quiet week, and grows
    // with the highest value of any stat. One shared scale keeps the six lines comparable.
    int top = 6;
    for (const WeekDay& day : week.days) {
        for (const StatLine& line : kStats) top = std::max(top, day.score.*line.stat);
    }
    // Day 1 lies on the left edge and value 0 on the bottom. With top = 6, day 3 and value 5 give
    // (200, 300); with top = 9 the same value drops to 200.
    auto point = [&](int day, int value) {
        return engine::Vec2{kDayWidth * float(day - 1), kPlotHeight * float(value) / float(top)};
    };
    // A faint line per point of a stat, and the line above which fear, dinner or danger end the week.
    for (int v = 0; v <= top; ++v) {
        const bool limit = v == 5;
        segment(plot, "grid" + std::to_string(v), point(1, v), point(kDays, v), limit ? 4.f : 2.f,
                limit ? palette::grey : palette::grey.withAlpha(0.25f));
    }
    // The "5" here, point(1, 5) below and the `v == 5` test in the grid loop describe the same
    // line and have to change together.
    auto& limit = label(plot, "limit", "5", 24, engine::TextAlign::Right);
    limit.color = palette::grey;
    limit.node().rect().anchorAt(BottomLeft);
    limit.node().rect().pivot = {1, 0.5f};
    limit.node().rect().anchoredPosition = {-16, point(1, 5).y};
    limit.node().rect().sizeDelta = {60, 30};
    for (int d = 1; d <= kDays; ++d) {
        auto& dayText = label(plot, "day" + std::to_string(d), std::to_string(d), 26, engine::TextAlign::Center);
        dayText.node().rect().anchorAt(BottomLeft);
        dayText.node().rect().anchoredPosition = {point(d, 0).x, -34};
        dayText.node().rect().sizeDelta = {60, 34};
    }
    auto& days = label(plot, "daysCaption", "t(critical.week.days)", 26, engine::TextAlign::Right);
    days.color = palette::grey;
    days.node().rect().anchorAt(BottomLeft);
    days.node().rect().pivot = {1, 0.5f};
    days.node().rect().anchoredPosition = {-30, -34};
    days.node().rect().sizeDelta = {180, 34};

    for (const StatLine& line : kStats) {
        // The first plotted day has no line leading to it. `previous` moves on only at days inside
        // 1 to 8, so a missing day is bridged: days 1, 2 and 4 give the strokes 1 to 2 and 2 to 4.
        const WeekDay* previous = nullptr;
        for (const WeekDay& day : week.days) {
            if (day.day < 1 || day.day > kDays) continue;
            std::string name = std::string(line.key) + "-" + std::to_string(day.day);
            if (previous) {
                segment(plot, name + "-line", point(previous->day, previous->score.*line.stat),
                        point(day.day, day.score.*line.stat), 5, line.color);
            }
            previous = &day;
        }
        // A second pass, so that this stat's markers are added after all its strokes and lie over
        // them, hiding the joints.
        for (const WeekDay& day : week.days) {
            if (day.day < 1 || day.day > kDays) continue;
            marker(plot, std::string(line.key) + "-" + std::to_string(day.day), point(day.day, day.score.*line.stat), line);
        }
    }

    // The legend: marker and name of every stat, three to a row.
    for (size_t i = 0; i < std::size(kStats); ++i) {
        const StatLine& line = kStats[i];
        // Column is i % 3 and row is i / 3: the last stat, i = 5, lands at x = 610, y = -668,
        // still above the count rows at -740.
        const float x = 70 + 270.f * float(i % 3), y = -620.f - 48.f * float(i / 3);
        Node& entry = fromTopLeft(*chart, std::string("legend-") + line.key, x, y, 260, 44).pivot(TopLeft);
        marker(entry, "marker", {16, 22}, line);
        auto& name = label(entry, "name", std::string("t(critical.week.") + line.key + ")", 28, engine::TextAlign::Left);
        name.color = line.color;
        name.node().rect().stretch();
        // Leaves 44 on the left for the marker; the widest one is centred at 16 and reaches to 30.
        name.node().rect().sizeDelta = {-44, 0};
        name.node().rect().anchoredPosition = {22, 0};
    }
}

// Clears and refills the numbers under the chart. Each uses the x of its day in the plot, so day 3
// stands at 210 + 200 = 410, right below its points.
void HugosWeekPage::fillCounts(const HugosWeek& week) {
    Node* counts = counts_.get();
    if (!counts) return;
    for (const auto& child : counts->children()) child->destroy();
    for (const WeekDay& day : week.days) {
        // The same range test as in the chart, so a day without a column gets no numbers either.
        if (day.day < 1 || day.day > kDays) continue;
        const int values[] = {day.seen, day.withheld};
        for (int r = 0; r < 2; ++r) {
            auto& text = label(*counts, (r == 0 ? "seen-" : "withheld-") + std::to_string(day.day),
                               std::to_string(values[r]), 28, engine::TextAlign::Center);
            text.color = r == 0 ? palette::cyan : palette::highlight;
            text.node().rect().anchorAt(TopLeft);
            text.node().rect().anchoredPosition = {kPlotLeft + kDayWidth * float(day.day - 1), -740.f - 50.f * float(r)};
            text.node().rect().sizeDelta = {80, 44};
        }
    }
}

} // namespace game

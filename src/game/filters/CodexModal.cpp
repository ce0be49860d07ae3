/*
 * Builds a scrolling list of bias entries, unfolds their descriptions and awards the medals of the
 * first ten. A click, the tutorial and a preset expandBiasIndex lead to one coroutine,
 * ExpandBiasDescription, which folds the open entry before it unfolds another; the handle unfold_
 * keeps two runs from overlapping. openBias_ follows the container that is open, while
 * expandBiasIndex is the bias reported to the outside. Medals live in the controller's
 * NewSettings: AwardMedalsFor finds the earned ones, AddCodexAchievementMedal records them and
 * showMedal draws them. The lists are filled in awake, so the other methods need it to have run.
 */
#include "game/filters/CodexModal.hpp"

#include "engine/effects/ParticleBurst.hpp"
#include "engine/effects/Pulse.hpp"
#include "engine/input/Focus.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/RectMask.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Build.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/VerticalLayout.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/DialogFrame.hpp"
#include "game/filters/FilterRules.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

#include <algorithm>
#include <cstdio>

namespace game {
namespace {

using namespace engine::ui;

// The frame picture's own proportions.
constexpr engine::Vec2 kWindowSize{1400, 860};
constexpr float kListWidth = 1240;
// A folded entry is kButtonHeight tall. Unfolded it measures 112 + 20 + text height + 34, so a
// description 120 high gives 286. The inset comes off both sides, which leaves the text 1240 - 100
// = 1140 wide.
constexpr float kButtonHeight = 112, kTextGap = 20, kTextBottom = 34, kTextInset = 50;
constexpr const char* kLockedMedal = "Images/little human/codex/medal-locked";
constexpr const char* kUnlockedMedal = "Images/little human/codex/medal-unlocked";

// Keys and picture names count biases from 01 while the entries' indices start at 0, so the build
// loop passes i + 1: index 0 becomes "01" and index 13 becomes "14".
std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// Top and bottom of a node in window pixels (y down).
std::pair<float, float> verticalSpan(const engine::Node& node) {
    engine::Vec2 c[4];
    node.worldCorners(c);
    // Taking the minimum and maximum over the four corners makes the result independent of the
    // order in which worldCorners lists them.
    float top = c[0].y, bottom = c[0].y;
    for (const engine::Vec2& p : c) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {top, bottom};
}

} // namespace

CodexModal& CodexModal::Create(engine::Node& parent, std::string name, UiContext ui, TitleController& controller) {
    engine::Node& node = parent.addChild(std::move(name));
    node.rect().stretch();
    return node.addComponent<CodexModal>(std::move(ui), controller);
}

void CodexModal::awake() {
    Modal::awake();
    addBackdrop();
    // The listeners below outlive this call, so they hold a Ref and test it before use instead of
    // capturing the bare pointer.
    engine::Ref<CodexModal> self(this);
    engine::Node* list = nullptr;
    build(node(), "window").anchor(Center).size(kWindowSize.x, kWindowSize.y).children([&](engine::Node& w) {
        build(w, "frame").stretch().with<engine::Image>("Images/ui/dialog");
        build(w, "headerText").anchors({0, 1}, {1, 1}).pivot(Top).at(0, -54).size(-300, 90).with<TeskText>([](TeskText& t) {
            t.setFontSize(54);
            t.setBold(true);
            t.setCharacterSpacing(4);
            t.color = palette::highlight;
            t.setAlignment(engine::TextAlign::Center);
            t.verticalAlign = engine::VerticalAlign::Middle;
            t.TemplateText("t(critical.main_screen.codex)");
        });
        exitButton = TextButton::Create(w, "exitButton", "", context, {120, 120}, TextButton::Backdrop::None);
        build(exitButton->node(), "icon").stretch().with<engine::Image>("Images/ui/buttons/close");
        exitButton->node().rect().anchorAt(TopRight);
        exitButton->node().rect().anchoredPosition = {-40, -40};
        exitButton->node().addComponent<engine::FocusStop>().order = 1;

        engine::ScrollView* scroll = nullptr;
        // The size is relative to the stretched anchors: 1400 - 160 leaves the list 1240 wide, and
        // 860 - 228 leaves a view 632 high between the header and the lower edge.
        build(w, "content").anchors({0, 0}, {1, 1}).at(0, -36).size(-(kWindowSize.x - kListWidth), -228)
            .with<engine::RectMask>()
            .with<engine::ScrollView>([](engine::ScrollView& s) { s.ends = engine::ScrollView::Ends::Clamped; })
            .bind(scroll)
            .children([&](engine::Node& viewport) {
                build(viewport, "biasList").anchors({0, 1}, {1, 1}).pivot(Top).size(0, 0)
                    .with<engine::VerticalLayout>([](engine::VerticalLayout& l) {
                        l.spacing = 14;
                        l.padding = {0, 0, 8, 8};
                        // The column takes an entry's height from its LayoutElement. That lets
                        // ExpandBiasDescription open an entry by animating preferredHeight alone,
                        // with the entries below moving along.
                        l.controlChildHeight = true;
                    })
                    .with<engine::ContentSizeFitter>()
                    .with<engine::FocusGroup>([](engine::FocusGroup& g) { g.arrows = engine::FocusGroup::Arrows::UpDown; })
                    .bind(list);
                scroll->content = *list;
            });
        contentScrollRect = *scroll;
    });

    for (int i = 0; i < kBiasCount; ++i) {
        const std::string number = twoDigits(i + 1);
        Entry entry;
        engine::Node& container = build(*list, "bias" + number).size(kListWidth, kButtonHeight)
                                      .with<engine::LayoutElement>([](engine::LayoutElement& e) { e.preferredHeight = kButtonHeight; })
                                      .node();
        entry.container = container;
        entry.height = *container.getComponent<engine::LayoutElement>();

        TextButton& button = TextButton::Create(container, "button", "t(critical.profile.bias_" + number + ")", context,
                                                {kListWidth, kButtonHeight});
        button.node().rect().anchorAt(Top);
        button.node().rect().pivot = Top;
        button.text->setAlignment(engine::TextAlign::Left);
        button.text->setBold(true);
        button.text->node().rect().sizeDelta = {-340, -8};
        button.text->node().rect().anchoredPosition = {10, 0};
        // Entries 0 to 9 get their own badge picture, a medal and its glitter; entries 10 to 13
        // get the help icon and no medal.
        if (i < kMedalCount) {
            build(button.node(), "badge").anchor(Left).at(30, 0).size(88, 88)
                .with<engine::Image>("Images/little human/codex/bias-" + number);
            engine::Image* medal = nullptr;
            engine::Image* glitter = nullptr;
            build(button.node(), "medal").anchor(Right).at(-40, 0).size(76, 95).with<engine::Image>(kLockedMedal).bind(medal)
                .children([&](engine::Node& m) {
                    build(m, "glitter").anchor(Center).size(150, 150).with<engine::Image>("Images/little human/codex/glitter")
                        .bind(glitter)
                        .with<engine::Pulse>([](engine::Pulse& p) {
                            p.period = 1.2f;
                            p.peakScale = {1.18f, 1.18f};
                            p.peakAlpha = 0.6f;
                        })
                        .with<engine::ParticleBurst>([](engine::ParticleBurst& b) {
                            b.count = 18;
                            b.speed = 260;
                            b.size = 14;
                            b.colors = {palette::highlight, palette::cyan, engine::Color::rgb(0xF6E27A)};
                        })
                        .active(false);
                });
            // One element is appended per medal in the order of i, so bias b ends up at b - 1.
            // showMedal and the click handler index these lists on that promise.
            biasMedalImageList.emplace_back(*medal);
            biasMedalParticleList.emplace_back(*glitter);
        } else {
            TeskText& icon = TeskText::Create("$icon:help", std::nullopt, button.node(), "badge");
            icon.node().rect().anchorAt(Left);
            icon.node().rect().pivot = Left;
            icon.node().rect().anchoredPosition = {30, 0};
            icon.node().rect().sizeDelta = {88, 88};
            icon.setFontSize(64);
            icon.setAlignment(engine::TextAlign::Center);
            icon.verticalAlign = engine::VerticalAlign::Middle;
            icon.color = palette::mint;
        }
        button.onClick.addListener([self, i] {
            if (self) self->ExpandBiasDescriptionHandler(i);
        });
        // The keyboard scrolls the list along.
        button.onSelectionChanged.addListener([self, i](bool focused) {
            // A positive duration lets scrollTo leave the list where it is when the focused entry
            // is already in view.
            if (self && focused) self->scrollTo(i, 0.2f);
        });
        biasButtonsList.emplace_back(button);

        TeskText* text = nullptr;
        // The height of 10 is a placeholder. The real one depends on the language and the profile
        // name, so it is measured when the entry unfolds.
        build(container, "description").anchor(Top).at(0, -(kButtonHeight + kTextGap)).size(kListWidth - 2 * kTextInset, 10)
            .with<TeskText>([&](TeskText& t) {
                t.setFontSize(34);
                t.setCharacterSpacing(2);
                t.setWrapping(true);
                t.color = palette::cyan;
                t.TemplateText("t(critical.profile.flaw" + number + ")");
            })
            .bind(text)
            .with<engine::Group>([](engine::Group& g) { g.alpha = 0; })
            .active(false);
        entry.description = *text;
        entries_.push_back(entry);
    }

    exitButton->onClick.addListener([self] {
        if (self) self->Cancel();
    });
    // This has to follow the loop, because it indexes the medal lists that the loop fills.
    RestoreMedals();
}

bool CodexModal::medalWon(int b) const {
    // A lookup with find leaves the settings as they are; a missing key counts as a medal not won,
    // just like a value other than "true".
    auto it = controller_.NewSettings.find(medalKey(b));
    return it != controller_.NewSettings.end() && it->second == "true";
}

void CodexModal::showMedal(int b, bool glitter) {
    engine::Image& medal = *biasMedalImageList[static_cast<size_t>(b - 1)];
    // A glittering medal is drawn as won even though its setting is still missing:
    // AddCodexAchievementMedal calls this before it writes the setting.
    const bool won = medalWon(b) || glitter;
    medal.path = won ? kUnlockedMedal : kLockedMedal;
    medal.color = engine::Color{1, 1, 1, 1};
    engine::Image& sparkle = *biasMedalParticleList[static_cast<size_t>(b - 1)];
    sparkle.node().setActive(glitter);
    if (!glitter) return;
    // The pulse and the burst start after the node has been made active two lines up.
    sparkle.node().getComponent<engine::Pulse>()->play();
    sparkle.node().getComponent<engine::ParticleBurst>()->burst();
}

void CodexModal::RestoreMedals() {
    for (int b = 1; b <= kMedalCount; ++b) showMedal(b, false);
}

void CodexModal::AddCodexAchievementMedal(int b) {
    // Medals are numbered from 1 here, so 0 or 11 would index outside the lists; such a call is
    // logged and changes nothing.
    if (b < 1 || b > kMedalCount) {
        engine::Log::errorf("Add Achievement Medal: no medal ", b);
        return;
    }
    engine::Log::infof("Add Achievement Medal ", b);
    controller_.achievementsNewParticles = true;
    context.playEffect(3);
    if (unlockNotice) {
        // Two medals from one save call this twice in a row. The running notice is stopped first,
        // so the second restarts the line instead of animating it in parallel.
        stopRoutine(notice_);
        notice_ = startRoutine(unlockNoticeAnimation());
    }
    showMedal(b, true);
    controller_.NewSettings[medalKey(b)] = "true";
    // The setting is already in memory at this point. If writing fails, the medal stays won for
    // the running game and the failure is logged.
    if (!controller_.WriteGameSettings()) engine::Log::errorf("Add Achievement Medal ", b, " | the settings could not be saved");
}

int CodexModal::AwardMedalsFor(const filterData& filter) {
    // The complete list is worked out before the first award, since awarding changes the same
    // settings that the check reads.
    const std::vector<int> medals = medalsToAward(filter.tags, controller_.NewSettings);
    for (int b : medals) AddCodexAchievementMedal(b);
    return static_cast<int>(medals.size());
}

// Slides the notice in, lets it swell and settle, holds it and fades it out, in 0.25 + 2.25 + 1 =
// 3.5 seconds.
engine::Routine CodexModal::unlockNoticeAnimation() {
    TeskText& text = *unlockNotice;
    engine::Node& rect = unlockNoticeRect ? *unlockNoticeRect : text.node();
    // A notice cut short leaves the line wherever it was: start from its resting place.
    engine::Tweens& tweens = scene()->tweens();
    if (!tweens.running(&rect).isRunning()) noticeRestY_ = rect.rect().anchoredPosition.y;
    tweens.kill(&rect);
    tweens.kill(&text);
    text.SetAll("t(critical.coding_screen.unlock)", std::nullopt);
    rect.setActive(true);
    text.node().setActive(true);
    text.color = palette::cyan.withAlpha(0);
    // With the coding screen's notice row resting at -44, the slide starts at -94 and rises back
    // to -44.
    rect.rect().anchoredPosition.y = noticeRestY_ - 50;
    rect.rect().scale = {1, 1};
    engine::tween::anchoredY(rect, noticeRestY_, 0.3f);
    engine::tween::scale(rect, {1.05f, 1.05f}, 0.25f);
    engine::tween::color(text, palette::highlight, 0.25f);
    co_await engine::wait(0.25f);
    engine::tween::scale(rect, {1, 1}, 0.25f);
    engine::tween::color(text, palette::cyan, 0.25f);
    co_await engine::wait(2.25f);
    engine::tween::color(text, palette::cyan.withAlpha(0), 1);
    co_await engine::wait(1);
    rect.setActive(false);
    // The fade ended at alpha 0. The full colour is put back so that the next text on this line is
    // visible again.
    text.color = palette::cyan;
}

void CodexModal::Activate(bool instant) {
    // Position 1 is the top of the list, as the formula in scrollTo shows; a reopened codex
    // therefore starts there unless a bias is preset.
    contentScrollRect->setNormalizedPosition(1);
    Modal::Activate(instant);
    controller_.achievementsNewParticles = false;
    // The descriptions name the profile of the level.
    const std::string profile = "t(critical.profile.name_" + twoDigits(std::clamp(controller_.level, 1, 5)) + ")";
    for (Entry& e : entries_) e.description->SetTemplateValues({profile});
    engine::Ref<CodexModal> self(this);
    if (controller_.IntroTutorialRuns() && controller_.tutorialStep == 10) {
        if (LittleHumanScreen* room = controller_.littleHumanScreen.get()) room->setGlow(RoomGlow::Codex, false);
        if (LevelView* level = controller_.levelView) level->closeTutorialInstruction();
        expandBiasIndex = kTutorialBias;
        // The slower delay holds for one unfold: ExpandBiasDescription copies it at its start and
        // sets delayBase again at its end.
        delay = delayTutorial;
        startRoutine(unfoldAfter(0.5f, kTutorialBias));
    } else if (expandBiasIndex >= 0 && expandBiasIndex < kBiasCount) {
        // A duration of 0 jumps to the entry before it starts to unfold, so the opening is seen in
        // place.
        scrollTo(expandBiasIndex, 0);
        startRoutine(unfoldAfter(0.25f, expandBiasIndex));
    }
}

void CodexModal::Cancel() {
    // An unset Activated counts as closed. A second Escape during or after closing therefore
    // neither repeats the action nor shows the tutorial page again.
    if (!Activated.value_or(false)) return;
    onAction.invoke("cancel");
    Deactivate(false);
    if (controller_.IntroTutorialRuns() && controller_.tutorialStep == 10) {
        if (LevelView* level = controller_.levelView) level->showTutorialMessage("10");
    }
}

void CodexModal::Deactivate(bool instant) {
    DialogFrame::ReleaseFocus(*this);
    Modal::Deactivate(instant);
    // Passing the bias that is open makes the coroutine fold it, so the next opening starts with a
    // closed list. Nothing is started while an unfold is still running.
    if (expandBiasIndex >= 0 && !unfolding()) unfold_ = startRoutine(ExpandBiasDescription(expandBiasIndex));
}

engine::Routine CodexModal::unfoldAfter(float seconds, int index) {
    co_await engine::wait(seconds);
    // Both conditions are tested after the wait, because the player may have clicked a bias or
    // closed the codex in the meantime.
    if (!unfolding() && Activated.value_or(false)) unfold_ = startRoutine(ExpandBiasDescription(index));
}

bool CodexModal::unfolding() const { return unfold_.valid() && isRunning(unfold_); }

void CodexModal::ExpandBiasDescriptionHandler(int index) {
    if (index < 0 || index >= kBiasCount) return;
    if (index < kMedalCount) {
        engine::Image& sparkle = *biasMedalParticleList[static_cast<size_t>(index)];
        // The glitter ends even when the click comes during a running unfold and is otherwise
        // ignored.
        if (sparkle.node().activeSelf()) sparkle.node().setActive(false);
    }
    if (!unfolding()) unfold_ = startRoutine(ExpandBiasDescription(index));
}

engine::Routine CodexModal::ExpandBiasDescription(int index) {
    // The delay is copied because it can change while the coroutine is suspended. At 0.2 the old
    // text fades for 0.1 seconds and its entry shrinks for 0.1, while the new entry grows for 0.2
    // and then fades its text in.
    const float d = delay;
    const int open = openBias_;
    if (open >= 0) {
        Entry& was = entries_[static_cast<size_t>(open)];
        context.playEffect(1);
        engine::tween::fade(*was.description->node().getComponent<engine::Group>(), 0, d / 2);
        co_await engine::wait(d / 2);
        engine::Ref<engine::Node> text(was.description->node());
        engine::LayoutElement& height = *was.height;
        engine::tween::value(height, height.preferredHeight, kButtonHeight, d / 2, [&height](float h) { height.preferredHeight = h; })
            .onComplete([text] {
                if (text) text->setActive(false);
            });
        openBias_ = -1;
    }
    // The clicked bias was the open one, so folding was the whole task. The shrinking tween goes
    // on by itself after the coroutine has ended.
    if (open == index) {
        expandBiasIndex = -1;
        co_await engine::nextFrame();
        delay = delayBase;
        co_return;
    }
    context.playEffect(0);
    Entry& entry = entries_[static_cast<size_t>(index)];
    TeskText& text = *entry.description;
    // The text is measured at its final width while it is still hidden, since the container's
    // target height is needed before the text appears.
    const float textHeight = text.layoutSizes(kListWidth - 2 * kTextInset).preferredHeight;
    text.node().rect().sizeDelta.y = textHeight;
    engine::LayoutElement& height = *entry.height;
    engine::tween::value(height, height.preferredHeight, kButtonHeight + kTextGap + textHeight + kTextBottom, d,
                         [&height](float h) { height.preferredHeight = h; });
    // Set before scrollTo is called, which uses it to scroll to the open entry even when its top
    // is already in view.
    openBias_ = index;
    co_await engine::wait(d);
    scrollTo(index, d);
    text.node().setActive(true);
    engine::tween::fade(*text.node().getComponent<engine::Group>(), 1, d);
    // If the codex was closed during the wait, -1 is stored, so the next opening does not take
    // this bias for a preset one.
    expandBiasIndex = Activated.value_or(false) ? index : -1;
    delay = delayBase;
}

void CodexModal::scrollTo(int index, float duration) {
    engine::ScrollView& scroll = *contentScrollRect;
    engine::Node* content = scroll.content.get();
    if (!content || index < 0 || index >= kBiasCount) return;
    const auto [viewTop, viewBottom] = verticalSpan(scroll.node());
    const auto [contentTop, contentBottom] = verticalSpan(*content);
    const auto [top, bottom] = verticalSpan(*entries_[static_cast<size_t>(index)].container);
    // The part of the content that does not fit the view. Zero or less means there is nothing to
    // scroll, and leaving early also avoids dividing by it below.
    const float hidden = (contentBottom - contentTop) - (viewBottom - viewTop);
    if (hidden <= 0) return;
    // Already in view: a keyboard step moves the list only when it must.
    if (duration > 0 && top >= viewTop && bottom <= viewBottom && openBias_ != index) return;
    // Puts the entry's top at the top of the view as far as the list reaches. With 1000 hidden
    // pixels, an entry 250 below the content's top gives 0.75; one at 1200 would give -0.2 and is
    // held at 0, the bottom.
    const float target = std::clamp(1 - (top - contentTop) / hidden, 0.f, 1.f);
    if (duration <= 0) {
        scroll.setNormalizedPosition(target);
        return;
    }
    engine::Ref<engine::ScrollView> view(scroll);
    engine::tween::value(scroll, scroll.normalizedPosition(), target, duration, [view](float p) {
        if (view) view->setNormalizedPosition(p);
    }).ease(engine::Ease::Linear);
}

} // namespace game

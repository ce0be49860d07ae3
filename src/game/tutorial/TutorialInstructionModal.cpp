#include "game/tutorial/TutorialInstructionModal.hpp"

#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/scene/Group.hpp"
#include "engine/ui/Build.hpp"
#include "engine/ui/Layout.hpp"
#include "game/core/TitleController.hpp"
#include "game/i18n/I18n.hpp"
#include "game/i18n/Services.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

#include <cstdlib>

namespace game {
namespace {

using namespace engine::ui;

constexpr engine::Vec2 kPointerSize{220, 220};
// The pointer's pulse: down to this scale and back, four times, then a rest.
constexpr float kPulseScale = 0.78f, kPulseHalf = 0.5f, kPulseRest = 4;

engine::Vec2 sizeOf(const engine::Node& node) {
    engine::Vec2 size = node.rect().size();
    if (size.x > 0 && size.y > 0) return size;
    // Before the first layout the rect reads 0 x 0: what the next layout will give it.
    return engine::currentSize(node);
}

} // namespace

TutorialInstructionModal& TutorialInstructionModal::Create(engine::Node& parent, TitleController& controller) {
    engine::Node& node = parent.addChild("tutorialInstructionModal");
    node.rect().stretch();
    auto& modal = node.addComponent<TutorialInstructionModal>(controller);
    FillTables(modal);
    return modal;
}

void TutorialInstructionModal::awake() {
    engine::Node& self = node();
    canvas = self.addComponent<engine::Canvas>();
    cg = self.addComponent<engine::Group>();
    // Clicks pass through to the control it points at.
    cg->blocksHits = false;
    cg->interactable = false;
    cg->alpha = 0;
    canvas->hitTesting = false;
    canvas->setEnabled(false);

    bg = build(self, "bg").anchor(Center).size(kBoxSize.x, kBoxSize.y).with<engine::Image>("Images/tutorial/callout").node();
    TeskText& text = TeskText::Create("", std::nullopt, *bg, "messageText");
    text.node().rect().anchorAt(Center);
    text.node().rect().pivot = Center;
    text.node().rect().sizeDelta = kTextSize;
    text.setFontSize(36);
    text.setWrapping(true);
    text.setAlignment(engine::TextAlign::Center);
    text.verticalAlign = engine::VerticalAlign::Middle;
    messageText = text;
    chickenPointer = build(*bg, "chickenPointer").anchor(Center).at(-600, 40).size(kPointerSize.x, kPointerSize.y)
                         .with<engine::Image>("Images/tutorial/pointer").with<engine::Group>().node();
}

void TutorialInstructionModal::start() { chickenPointerStartPosition = chickenPointer->rect().anchoredPosition; }

int TutorialInstructionModal::InstructionNumber(const std::string& key) {
    if (key.empty() || key.size() > 2) return 0;
    for (char c : key) {
        if (c < '0' || c > '9') return 0;
    }
    return std::atoi(key.c_str());
}

TutorialInstructionModal::Placement TutorialInstructionModal::placementFor(int n, const std::string& language) const {
    const size_t i = static_cast<size_t>(n >= 0 && n < kInstructionCount ? n : 0);
    const float h = widthHeight[i].y;
    engine::Vec2 boost{};
    if (language == "sk" || language == "cz") boost = skSizeBoost[i];
    else if (language == "hu") boost = huSizeBoost[i];
    Placement p;
    p.position = boost.x != 0 ? bgXY[i] - boost : bgXY[i];
    p.boxSize = {kBoxSize.x + boost.x, (h != 0 ? h : kBoxSize.y) + boost.y};
    p.textSize = {kTextSize.x + boost.x, (h != 0 ? h - 50 : kTextSize.y) + boost.y};
    return p;
}

engine::Vec2 TutorialInstructionModal::keptOnScreen(engine::Vec2 position, engine::Vec2 size, engine::Vec2 screen) {
    // The box's shadow and outline reach past its rect.
    const engine::Vec2 outer = size + engine::Vec2{13, 13};
    auto keep = [](float at, float extent, float room) {
        if (at > 0 && at + extent / 2 > room / 2) return room / 2 - extent / 2 - kScreenMargin;
        if (at <= 0 && extent / 2 - at > room / 2) return extent / 2 + kScreenMargin - room / 2;
        return at;
    };
    // Across too: a narrow screen (a tablet's 4:3) would cut a box placed for a wide one.
    return {keep(position.x, outer.x, screen.x), keep(position.y, outer.y, screen.y)};
}

void TutorialInstructionModal::SetupMessage(const std::string& key) {
    contextKey = key;
    messageText->SetAll("</u>" + Services::i18n().GetSafe({"critical.tutorial", key}), std::nullopt);
    const int n = InstructionNumber(key);
    const engine::Vec2 anchor = HangsFromTop(n) ? Top : Center;
    bg->rect().anchorAt(anchor);
    const std::string& language = controller_.i18n().Language;
    const bool knownLanguage = language == "en" || language == "sk" || language == "cz" || language == "hu";
    const Placement p = placementFor(n, language);
    if (knownLanguage) bg->rect().anchoredPosition = p.position;

    // The pointer: at the page's Next for instruction 02, else in the box.
    chickenPointer->setActive(true);
    chickenPointer->getComponent<engine::Group>()->alpha = 0;
    TutorialMessageModal* page = controller_.tutorialMessageModal.get();
    if (n == 2 && page) {
        chickenPointer->setParent(&page->visibleNextButton().node());
        chickenPointer->rect().anchorAt(Center);
        chickenPointer->rect().pivot = Center;
        chickenPointer->rect().anchoredPosition = {70, 0};
    } else {
        chickenPointer->setParent(bg.get());
        const engine::Vec2 at = n == 32 || (n >= 15 && n < 30) ? Top : Center;
        chickenPointer->rect().anchorAt(at);
        chickenPointer->rect().pivot = Center;
        chickenPointer->rect().anchoredPosition = pointerXY[static_cast<size_t>(n)];
    }
    if (knownLanguage) {
        bg->rect().sizeDelta = p.boxSize;
        messageText->node().rect().sizeDelta = p.textSize;
    }
    // A shown callout only moves and refills: its pointer comes back in by itself.
    if (activated) engine::tween::fade(*chickenPointer->getComponent<engine::Group>(), 1, TutorialModalDelay);
    Activate(false);
    if (!HangsFromTop(n)) startRoutine(boundsCheck());
}

engine::Routine TutorialInstructionModal::boundsCheck() {
    co_await engine::nextFrame();
    const engine::Vec2 screen = sizeOf(node());
    engine::Log::infof("Tutorial Instruction Modal - screen aspect: ", screen.y > 0 ? screen.x / screen.y : 0,
                       " | screen size delta: ", screen.x, ", ", screen.y, " | tutorial step: ", controller_.tutorialStep);
    engine::RectTransform& box = bg->rect();
    if (controller_.tutorialStep == 2) {
        box.anchoredPosition = {screen.x / 2 - 685, screen.y / 2 - 140};
        co_return;
    }
    const engine::Vec2 kept = keptOnScreen(box.anchoredPosition, sizeOf(*bg), screen);
    if (kept.x != box.anchoredPosition.x || kept.y != box.anchoredPosition.y) {
        box.anchoredPosition = kept;
        engine::Log::infof("Tutorial Instruction Modal - screen bounds check - NEW pos: ", kept.x, ", ", kept.y);
    }
}

void TutorialInstructionModal::Activate(bool instant) {
    if (activated) return;
    activated = true;
    canvas->hitTesting = true;
    fade_.kill();
    cg->alpha = 0;
    canvas->setEnabled(true);
    fade_ = engine::tween::fade(*cg, 1, TutorialModalDelay);
    if (!isRunning(pointerHandle_)) pointerHandle_ = startRoutine(pointerRoutine(instant));
}

engine::Routine TutorialInstructionModal::pointerRoutine(bool instant) {
    chickenPointer->rect().scale = {0.9f, 0.9f};
    engine::Group& pointerGroup = *chickenPointer->getComponent<engine::Group>();
    if (instant) {
        pointerGroup.alpha = 1;
    } else {
        engine::tween::fade(pointerGroup, 1, TutorialModalDelay);
        co_await engine::wait(TutorialModalDelay);
    }
    while (activated) {
        pulse_ = engine::tween::scale(*chickenPointer, {kPulseScale, kPulseScale}, kPulseHalf)
                     .loops(4, engine::LoopType::Yoyo)
                     .ease(engine::Ease::InQuad);
        co_await engine::wait(kPulseRest);
        pulse_.kill();
    }
    pointerHandle_ = {};
}

void TutorialInstructionModal::Deactivate(bool) {
    if (!activated) return;
    activated = false;
    fade_.kill();
    engine::Ref<TutorialInstructionModal> self(this);
    fade_ = engine::tween::fade(*cg, 0, TutorialModalDelay).onComplete([self] {
        if (!self || self->activated) return;
        self->canvas->hitTesting = false;
        self->canvas->setEnabled(false);
        self->cg->alpha = 0;
        self->pulse_.kill();
        self->stopRoutine(self->pointerHandle_);
        self->pointerHandle_ = {};
    });
}

} // namespace game

#include "game/tutorial/TutorialInstructionModal.hpp"

#include "engine/input/Focus.hpp"
#include "engine/input/Input.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/scene/DrawOrder.hpp"
#include "engine/scene/Group.hpp"
#include "engine/ui/Build.hpp"
#include "engine/ui/Layout.hpp"
#include "game/core/TitleController.hpp"
#include "game/i18n/I18n.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"
#include "game/tutorial/TutorialScreens.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {
namespace {

using namespace engine::ui;

constexpr engine::Vec2 kPointerSize{220, 220};
// The pointer's pulse: down to this scale and back, four times, then a rest.
constexpr float kPulseScale = 0.78f, kPulseHalf = 0.5f, kPulseRest = 4;

// The tip lands this far inside the target's edge.
constexpr float kTipInset = 6;
// The chicken points across at its target, this many degrees up; its picture reaches so far above
// and below its centre; the box keeps this much away from it and from the target.
constexpr float kSideHeading = 12, kPointerHead = 95, kPointerFeet = 92, kBoxGap = 10;
// The box's end reaches this far past the chicken's centre.
constexpr float kPointerInBox = 60;
constexpr float kDegrees = 180.f / 3.14159265358979f;

engine::Vec2 sizeOf(const engine::Node& node) {
    engine::Vec2 size = node.rect().size();
    if (size.x > 0 && size.y > 0) return size;
    // Before the first layout the rect reads 0 x 0: what the next layout will give it.
    return engine::currentSize(node);
}

bool drawn(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent()) {
        if (engine::drawRole(*n) == engine::DrawRole::Hidden) return false;
    }
    return engine::Group::effectiveAlpha(node) > 0;
}

// The node's rectangle in `space`'s own coordinates (the bounds of its four corners).
engine::Rect rectIn(const engine::Node& node, const engine::Node& space) {
    const engine::Rect r = node.rect().rect;
    const engine::Affine toSpace = space.world().inverse();
    engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const engine::Vec2 corner : {engine::Vec2{r.x, r.y}, engine::Vec2{r.x + r.w, r.y}, engine::Vec2{r.x, r.y + r.h},
                                      engine::Vec2{r.x + r.w, r.y + r.h}}) {
        const engine::Vec2 p = toSpace.apply(node.world().apply(corner));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

engine::FocusStop* stopOf(engine::Node& control) {
    if (auto* stop = control.getComponent<engine::FocusStop>()) return stop;
    auto below = control.getComponentsInDescendants<engine::FocusStop>(false);
    return below.empty() ? nullptr : below.front();
}

} // namespace

TutorialInstructionModal& TutorialInstructionModal::Create(engine::Node& parent, TitleController& controller, engine::Input* input) {
    engine::Node& node = parent.addChild("tutorialInstructionModal");
    node.rect().stretch();
    auto& modal = node.addComponent<TutorialInstructionModal>(controller, input);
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
                         .with<engine::Group>().node();
    chickenPicture = build(*chickenPointer, "picture").stretch().with<engine::Image>("Images/tutorial/pointer").node();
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
    messageText->SetAll("</u>t(critical.tutorial." + key + ")", std::nullopt);
    const int n = InstructionNumber(key);
    if (n != shown_) focused_ = {};
    shown_ = n;
    settled_ = false;
    target = {};
    const engine::Vec2 anchor = HangsFromTop(n) ? Top : Center;
    bg->rect().anchorAt(anchor);
    const std::string& language = controller_.i18n().Language;
    const bool knownLanguage = language == "en" || language == "sk" || language == "cz" || language == "hu";
    const Placement p = placementFor(n, language);
    if (knownLanguage) bg->rect().anchoredPosition = p.position;
    tablePosition_ = bg->rect().anchoredPosition;

    // The pointer: at the page's Next for instruction 02, else in the box.
    chickenPointer->setActive(true);
    chickenPointer->getComponent<engine::Group>()->alpha = 0;
    chickenPointer->rect().rotation = 0;
    chickenPicture->rect().scale = {1, 1};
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
    stopRoutine(settle_);
    settle_ = startRoutine(settle());
}

engine::Routine TutorialInstructionModal::settle() {
    co_await engine::nextFrame();
    settled_ = true;
    if (HangsFromTop(shown_)) co_return;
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

void TutorialInstructionModal::lateUpdate(float) {
    if (activated && settled_) followTarget();
}

void TutorialInstructionModal::followTarget() {
    TutorialScreens* screens = controller_.tutorialScreens;
    engine::Node* control = screens ? screens->instructionTarget(shown_) : nullptr;
    if (!control || !drawn(*control)) {
        target = {};
        return;
    }
    target = *control;
    if (focused_.get() != control) focusTarget(*control);
    // Instruction 02's chicken stands in the page's Next and its box has its own place.
    if (shown_ == 2) return;
    engine::Node& self = node();
    const engine::Vec2 screen = sizeOf(self), box = sizeOf(*bg);
    const engine::Rect at = rectIn(*control, self);
    engine::RectTransform& boxRect = bg->rect();
    // Offsets from the box's and the pointer's anchors, which are the screen's and the box's
    // centre or top centre.
    const engine::Vec2 boxAnchor{(boxRect.anchorMin.x - 0.5f) * screen.x, (boxRect.anchorMin.y - 0.5f) * screen.y};
    const bool tableAbove = tablePosition_.y + boxAnchor.y > at.center().y;
    engine::Rect clear = at;
    if (engine::Node* also = screens->instructionKeepClear(shown_); also && drawn(*also)) {
        const engine::Rect more = rectIn(*also, self);
        const float x0 = std::min(clear.x, more.x), y0 = std::min(clear.y, more.y);
        clear = {x0, y0, std::max(clear.x + clear.w, more.x + more.w) - x0, std::max(clear.y + clear.h, more.y + more.h) - y0};
    }
    const Aim aim = aimAt(at, clear, box, screen, tableAbove);
    boxRect.anchoredPosition = aim.boxCentre - boxAnchor;
    engine::RectTransform& pointer = chickenPointer->rect();
    const engine::Vec2 pointerAnchor{(pointer.anchorMin.x - 0.5f) * box.x, (pointer.anchorMin.y - 0.5f) * box.y};
    pointer.anchoredPosition = aim.pointerCentre - aim.boxCentre - pointerAnchor;
    pointer.rotation = aim.rotation;
    chickenPicture->rect().scale = {aim.mirrored ? -1.f : 1.f, 1};
}

void TutorialInstructionModal::focusTarget(engine::Node& control) {
    engine::FocusStop* stop = stopOf(control);
    // A control still fading in or under a closing dialog takes it on a later frame.
    if (!input_ || !stop || !engine::canTakeFocus(*stop)) return;
    input_->setFocusedStop(stop);
    focused_ = control;
}

TutorialInstructionModal::Aim TutorialInstructionModal::aimAt(engine::Rect target, engine::Rect clear, engine::Vec2 boxSize,
                                                              engine::Vec2 screen, bool preferAbove) {
    const engine::Vec2 outer = boxSize + engine::Vec2{13, 13}, half = screen * 0.5f;
    const float reach = kPointerScale * std::sqrt(kTip.x * kTip.x + kTip.y * kTip.y);
    // The chicken stands beside the target and points across at it, a little up: on the side
    // away from what else must stay in view, else on the side of the screen's centre, unless the
    // screen's edge is too near there.
    const float away = clear.center().x - target.center().x;
    bool fromLeft = std::abs(away) > 1 ? away > 0 : target.center().x > 0;
    if (fromLeft && target.x - 2 * reach < kScreenMargin - half.x) fromLeft = false;
    else if (!fromLeft && target.x + target.w + 2 * reach > half.x - kScreenMargin) fromLeft = true;
    const float heading = kSideHeading / kDegrees;
    const engine::Vec2 direction{fromLeft ? std::cos(heading) : -std::cos(heading), std::sin(heading)};
    engine::Vec2 centre = engine::Vec2{fromLeft ? target.x + kTipInset : target.x + target.w - kTipInset, target.center().y} -
                          direction * reach;
    // All of it on screen (a control in a corner): the tip slides along the control's side.
    centre.y = std::clamp(centre.y, kPointerFeet - half.y, std::max(kPointerFeet - half.y, half.y - kPointerHead));

    // The box over the chicken's head or under its feet, clear of the target and of what the
    // player must see with it, reaching from the chicken towards the screen's centre; on the
    // table's side when there is room. Where there is not, the box comes up to the target and
    // stops short of the chicken, before it moves to the other side.
    const float clearTop = std::max(clear.y + clear.h, target.y + target.h), clearBottom = std::min(clear.y, target.y);
    const float highest = half.y - kScreenMargin - outer.y / 2, lowest = kScreenMargin + outer.y / 2 - half.y;
    struct Place {
        float y, end;
    };
    auto roomy = [&](bool above) {
        return Place{above ? std::max(clearTop, centre.y + kPointerHead) + kBoxGap + boxSize.y / 2
                                  : std::min(clearBottom, centre.y - kPointerFeet) - kBoxGap - boxSize.y / 2,
                     kPointerInBox};
    };
    auto tight = [&](bool above) {
        return Place{above ? clearTop + kBoxGap + boxSize.y / 2 : clearBottom - kBoxGap - boxSize.y / 2, -kPointerInBox};
    };
    const Place places[] = {roomy(preferAbove), tight(preferAbove), roomy(!preferAbove), tight(!preferAbove)};
    const Place* place = nullptr;
    for (const Place& p : places) {
        if (p.y <= highest && p.y >= lowest) {
            place = &p;
            break;
        }
    }
    // Room nowhere: the side with more of it, pulled onto the screen.
    const Place fallback = roomy(half.y - clearTop > clearBottom + half.y);
    if (!place) place = &fallback;
    const float widest = half.x - kScreenMargin - outer.x / 2;
    const float x = centre.x + (fromLeft ? place->end - boxSize.x / 2 : boxSize.x / 2 - place->end);
    Aim aim;
    aim.boxCentre = {widest > 0 ? std::clamp(x, -widest, widest) : 0, std::clamp(place->y, std::min(lowest, highest), std::max(lowest, highest))};
    aim.pointerCentre = centre;
    aim.mirrored = !fromLeft;
    const float turn = kSideHeading - std::atan2(kTip.y, kTip.x) * kDegrees;
    aim.rotation = aim.mirrored ? -turn : turn;
    return aim;
}

engine::Vec2 TutorialInstructionModal::pointerTip() const {
    const engine::Vec2 tip{chickenPicture->rect().scale.x < 0 ? -kTip.x : kTip.x, kTip.y};
    return chickenPointer->world().apply(tip);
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
    chickenPointer->rect().scale = {kPointerScale, kPointerScale};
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
    target = {};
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

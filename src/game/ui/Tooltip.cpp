/*
 * Fades a tooltip panel in and out after delays, dims a list of other nodes meanwhile, and swaps
 * the panel's contents. A show on a transparent panel waits in a routine, while a hide only starts
 * a countdown that `update` runs down; `hideQueued` links the two, so a new show cancels a waiting
 * hide. New contents pass through `UpdateContents`, which cross-fades when the panel is visible
 * and then retires the old node.
 */
#include "game/ui/Tooltip.hpp"

#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Build.hpp"
#include "game/ui/Palette.hpp"
#include "game/util/Util.hpp"

namespace game {

engine::Group& Tooltip::group() {
    auto* g = node().getComponent<engine::Group>();
    return g ? *g : node().addComponent<engine::Group>();
}

// Counts as visible at any alpha above zero, so also halfway through a fade. Unlike `group`, it
// adds no component.
bool Tooltip::visible() const {
    auto* g = node().getComponent<engine::Group>();
    return node().activeSelf() && g && g->alpha > 0;
}

void Tooltip::start() {
    // The last child serves both as the first contents and as the template for later texts, unless
    // they were set beforehand.
    engine::Node* last = node().childCount() ? node().child(node().childCount() - 1) : nullptr;
    if (!currentObject) currentObject = last;
    if (!template_) template_ = last;
}

// Contents can be set before the first frame, so the template is looked up here if `start` has not
// found it yet.
engine::Node* Tooltip::templateNode() {
    if (!template_) start();
    return template_.get();
}

void Tooltip::fade(bool show, float duration) {
    // The callback may run after the tooltip is gone, so it holds a reference to test instead of
    // `this`.
    engine::Ref<Tooltip> self(this);
    Util::ShowSmooth(
        group(), show, duration,
        [self](bool shown) {
            if (self) self->OnVisibilityChange(shown);
        },
        show);
}

void Tooltip::OnVisibilityChange(bool shown) {
    // `wasVisible` lets a fade that repeats the current visibility pass without raising the event
    // again.
    if (shown && !wasVisible) {
        wasVisible = true;
        OnShown.invoke();
    } else if (!shown && wasVisible) {
        wasVisible = false;
        OnHidden.invoke();
    }
}

// --- Showing and hiding ---------------------------------------------------------------------------

void Tooltip::Show(engine::Component* caller, bool instant) {
    // Takes back a hide that is still counting down, so moving quickly between controls keeps the
    // panel up.
    hideQueued = false;
    currentContext = caller;
    // Only a fully transparent panel waits. One still partly visible, such as during a fade-out,
    // fades back in at once.
    if (!instant && group().alpha == 0) {
        node().setActive(true);
        // A show already waiting shows the newest content when its wait is over.
        if (!isRunning(delayedShow_)) delayedShow_ = startRoutine(delayedShow());
        return;
    }
    fade(true, instant ? 0 : fadeTime);
    if (hideListActive) dimHideList(instant);
}

engine::Routine Tooltip::delayedShow() {
    delayedShowInProgress = true;
    co_await engine::wait(showDelay);
    delayedShowInProgress = false;
    // A hide that came during the wait and is still counting down wins: the panel does not appear.
    // If its countdown ended earlier, `update` has already stopped this routine.
    if (hideQueued) co_return;
    fade(true, fadeTime);
    if (hideListActive) dimHideList(false);
}

void Tooltip::Hide(engine::Component* caller, bool instant) {
    // Only the caller that showed the tooltip last may hide it. When control B has shown its text,
    // a late hide from control A is ignored; with no context set, anyone may hide.
    if (currentContext && currentContext.get() != caller) return;
    // Read before the fade, because the decision about the list comes after it.
    const bool wasActive = node().activeSelf();
    if (instant) {
        stopRoutine(delayedShow_);
        delayedShowInProgress = false;
        hideQueued = false;
        fade(false, 0);
        OnHidden.invoke();
        // Restored whenever the panel was up, so that an instant hide never leaves the list dimmed.
        if (wasActive && hideListActive) restoreHideList(true);
        return;
    }
    // Only arms the countdown; another hide starts it afresh. The list does not wait for it and is
    // restored after its own delay.
    hideTimeout = hideDelay;
    hideQueued = true;
    if (wasActive && hideListActive) restoreHideList(false);
}

void Tooltip::HideForced() {
    // Cleared first, so that the null caller passes the ownership test in `Hide`.
    currentContext.reset();
    Hide(nullptr, true);
}

void Tooltip::update(float dt) {
    if (!hideQueued) return;
    hideTimeout -= dt;
    if (hideTimeout > 0) return;
    hideQueued = false;
    // A show still waiting must go too, or it would fade the panel in after this fade-out.
    stopRoutine(delayedShow_);
    delayedShowInProgress = false;
    fade(false, fadeTime);
}

// --- The hide list --------------------------------------------------------------------------------

engine::Group* Tooltip::groupOf(size_t index) const {
    engine::Node* n = hideList[index].get();
    return n ? n->getComponent<engine::Group>() : nullptr;
}

// Dimming and restoring fade the same groups, so each clears running fades first; otherwise two
// would pull one alpha in opposite directions.
void Tooltip::killHideListFades() {
    auto* scene = this->scene();
    for (size_t i = 0; i < hideList.size(); ++i) {
        engine::Group* g = groupOf(i);
        if (g && g->node().activeSelf() && scene) scene->tweens().kill(g);
    }
}

void Tooltip::dimHideList(bool instant) {
    // Ends a restore that is still waiting, which would otherwise light the list up again under
    // the shown tooltip.
    stopRoutine(hideListRoutine_);
    killHideListFades();
    for (size_t i = 0; i < hideList.size(); ++i) {
        engine::Node* n = hideList[i].get();
        if (!n) continue;
        engine::Group* g = groupOf(i);
        // A node with a group fades to `hideListAlphaMin` and stays active; one without a group,
        // or any node in an instant dim, is switched off.
        if (g && !instant) engine::tween::fade(*g, hideListAlphaMin, hideListHideTime);
        else n->setActive(false);
    }
}

void Tooltip::restoreHideList(bool instant) {
    killHideListFades();
    if (!instant) {
        hideListRoutine_ = startRoutine(restoreHideListLater());
        return;
    }
    for (size_t i = 0; i < hideList.size(); ++i) {
        engine::Node* n = hideList[i].get();
        if (!n) continue;
        n->setActive(true);
        // Groups return to full alpha, whatever they had before the dimming.
        if (engine::Group* g = groupOf(i)) g->alpha = 1;
    }
}

engine::Routine Tooltip::restoreHideListLater() {
    // During this wait a new show can still stop the routine, so the list does not flicker between
    // two tooltips.
    co_await engine::wait(hideListShowDelay);
    for (size_t i = 0; i < hideList.size(); ++i) {
        engine::Node* n = hideList[i].get();
        if (!n) continue;
        // Switched on in every case: an instant dim switched off the ones with a group too.
        n->setActive(true);
        if (engine::Group* g = groupOf(i)) engine::tween::fade(*g, 1, hideListShowTime);
    }
}

// --- Contents -------------------------------------------------------------------------------------

TeskText& Tooltip::copyOfTemplate() {
    engine::Node* from = templateNode();
    engine::Node& parent = from && from->parent() ? *from->parent() : node();
    engine::Node& copy = parent.addChild("Tooltip text");
    auto& text = copy.addComponent<TeskText>();
    if (!from) return text;
    // The rect must be copied before `AutoSize` below, which may measure it at once as the text's
    // original size.
    copy.rect() = from->rect();
    if (auto* t = from->getComponent<TeskText>()) {
        text.color = t->color;
        text.setFontSize(t->fontSize());
        text.setBold(t->bold());
        text.setCharacterSpacing(t->characterSpacing());
        text.setAlignment(t->alignment());
        text.setWrapping(t->wrapping());
        text.verticalAlign = t->verticalAlign;
        text.expandParentHeight = t->expandParentHeight;
        text.AutoSize(t->AutoSize());
    }
    return text;
}

void Tooltip::SetText(engine::Component* caller, std::string text, std::vector<std::string> values, bool show,
                      bool instant) {
    // Each call makes a new node instead of editing the shown one, so that old and new text can
    // cross-fade.
    TeskText& copy = copyOfTemplate();
    copy.SetAll(std::move(text), std::move(values));
    UpdateContents(copy.node(), instant);
    if (show) Show(caller, instant);
}

void Tooltip::SetTemplateValues(engine::Component* caller, std::vector<std::string> values, bool show, bool instant) {
    TeskText& copy = copyOfTemplate();
    engine::Node* shown = currentObject.get();
    TeskText* current = shown ? shown->getComponent<TeskText>() : nullptr;
    // Read before `UpdateContents` replaces the current object and possibly destroys it. Contents
    // without a `TeskText` have no template to reuse, so the copy keeps its empty one.
    copy.SetAll(current ? std::optional<std::string>(current->TemplateText()) : std::nullopt, std::move(values));
    UpdateContents(copy.node(), instant);
    if (show) Show(caller, instant);
}

void Tooltip::SetContent(engine::Component* caller, engine::Node& content, bool show, bool instant) {
    engine::Node* from = templateNode();
    // The tooltip takes the node over: it moves beside the template, and is destroyed once other
    // contents replace it.
    content.setParent(from && from->parent() ? from->parent() : &node());
    content.setName("Tooltip contents");
    UpdateContents(content, instant);
    if (show) Show(caller, instant);
}

void Tooltip::UpdateContents(engine::Node& newObj, bool instant) {
    newObj.setActive(true);
    engine::Node* old = currentObject.get();
    currentObject = newObj;
    // The same node set again is only switched on; going further would retire the contents just
    // set.
    if (old == &newObj) return;
    // The template is only ever switched off, because later texts are copied from it; other old
    // contents are destroyed.
    const bool isTemplate = old && old == templateNode();
    if (!instant && visible()) {
        auto fadeIn = [](engine::Node& n, float from, float to, float duration) {
            // Texts fade through their own colour, scaled from its present alpha: 0.8 at half way
            // gives 0.4. Other contents fade through a group, added when there is none.
            if (auto* text = n.getComponent<engine::Text>()) {
                engine::Ref<engine::Text> ref(text);
                const engine::Color base = text->color;
                return engine::tween::value(*text, from, to, duration, [ref, base](float a) {
                    if (ref) ref->color = base.withAlpha(base.a * a);
                });
            }
            auto* g = n.getComponent<engine::Group>();
            if (!g) g = &n.addComponent<engine::Group>();
            g->alpha = from;
            return engine::tween::fade(*g, to, duration);
        };
        fadeIn(newObj, 0, 1, fadeTime);
        if (old) {
            engine::Ref<engine::Node> oldRef(old);
            fadeIn(*old, 1, 0, fadeTime).onComplete([oldRef, isTemplate] {
                // The old node may have been destroyed during the fade.
                if (!oldRef) return;
                if (isTemplate) oldRef->setActive(false);
                else oldRef->destroy();
            });
        }
        return;
    }
    if (!old) return;
    if (isTemplate) old->setActive(false);
    else old->destroy();
}

Tooltip& Tooltip::Create(engine::Node& parent, std::string name, engine::Vec2 size) {
    using namespace engine::ui;
    Tooltip* tooltip = nullptr;
    build(parent, std::move(name))
        .size(size.x, size.y)
        .with<engine::Group>([](engine::Group& g) {
            // Starts transparent, so the first show that is not instant takes the delayed path.
            // Hits pass through the panel to the controls beneath.
            g.alpha = 0;
            g.interactable = false;
            g.blocksHits = false;
        })
        .with<engine::Panel>([&](engine::Panel& p) {
            p.color = palette::deepTeal; // opaque: what lies under a tooltip never shows through
            p.cornerRadius = 28;
            p.borderWidth = 3;
            p.borderColor = palette::mint;
        })
        .with<Tooltip>()
        .bind(tooltip)
        .children([](engine::Node& panel) {
            // The only child at this point, so `start` picks it as template; it stays inactive and
            // serves as a source of style.
            build(panel, "Tooltip template").stretch(24).active(false).with<TeskText>([](TeskText& t) {
                t.color = palette::cyan;
                t.setFontSize(32);
                t.setCharacterSpacing(2);
                t.setAlignment(engine::TextAlign::Center);
                t.verticalAlign = engine::VerticalAlign::Middle;
            });
        });
    tooltip->node().setActive(false);
    return *tooltip;
}

// An index past the end and an empty entry are both logged and answered with null, which the
// caller has to check.
Tooltip* DefaultTooltipContainer::Get(size_t index) const {
    if (index < tooltips.size() && tooltips[index]) return tooltips[index].get();
    engine::Log::errorf("DefaultTooltipContainer: no tooltip ", index, " | ", node().path());
    return nullptr;
}

} // namespace game

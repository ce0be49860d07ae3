#pragma once
// A shared tooltip panel: it shows one content at a time (a copy of its template text, or an object
// handed over) for the last caller that showed it, and ignores hides from anyone else. A show on an
// invisible panel waits 0.2 s, and a hide waits 0.1 s, so moving from one control to the next only
// swaps the content. While it shows, the objects of its hide list are dimmed (or switched off).
//
// The panel's node carries a Group; its last child at the first frame is the template text.
#include "engine/scene/Event.hpp"
#include "engine/scene/Group.hpp"
#include "game/ui/TeskText.hpp"

#include <string>
#include <vector>

namespace game {

class Tooltip : public engine::Component {
public:
    static constexpr float fadeTime = 0.5f;
    static constexpr float showDelay = 0.2f;
    static constexpr float hideDelay = 0.1f;

    engine::Event<> OnShown, OnHidden;
    bool wasVisible = false;

    engine::Ref<engine::Node> currentObject;
    // Who showed the current content; a hide from anyone else is ignored.
    engine::Ref<engine::Component> currentContext;
    float hideTimeout = 0;
    bool hideQueued = false;

    std::vector<engine::Ref<engine::Node>> hideList;
    bool hideListActive = true;
    float hideListHideTime = 0.2f, hideListShowTime = 0.2f, hideListShowDelay = 0.5f;
    float hideListAlphaMin = 0.25f;
    bool delayedShowInProgress = false;

    void Show(engine::Component* caller, bool instant);
    void Hide(engine::Component* caller, bool instant);
    // The instant hide, whoever showed the tooltip.
    void HideForced();
    void SetText(engine::Component* caller, std::string text, std::vector<std::string> values, bool show, bool instant);
    void SetTemplateValues(engine::Component* caller, std::vector<std::string> values, bool show, bool instant);
    // Moves `content` into the panel (keeping its local placement) as "Tooltip contents".
    void SetContent(engine::Component* caller, engine::Node& content, bool show, bool instant);
    void UpdateContents(engine::Node& newObj, bool instant);

    bool visible() const;

    // A finished panel `size` canvas units, centred in its parent and hidden: a rounded dark panel
    // with a mint edge and the template text in light cyan.
    static Tooltip& Create(engine::Node& parent, std::string name, engine::Vec2 size = {640, 180});

protected:
    void start() override;
    void update(float dt) override;

private:
    engine::Group& group();
    engine::Node* templateNode();
    TeskText& copyOfTemplate();
    void fade(bool show, float duration);
    void OnVisibilityChange(bool visible);
    engine::Routine delayedShow();
    void dimHideList(bool instant);
    void restoreHideList(bool instant);
    engine::Routine restoreHideListLater();
    // The groups of the hide list's objects that are active.
    void killHideListFades();
    engine::Group* groupOf(size_t hideListIndex) const;

    engine::Ref<engine::Node> template_;
    engine::RoutineHandle delayedShow_, hideListRoutine_;
};

// The tooltip panels of a part of the scene; controls below it take theirs by index.
class DefaultTooltipContainer : public engine::Component {
public:
    std::vector<engine::Ref<Tooltip>> tooltips;
    // Null, after a log line, outside the list.
    Tooltip* Get(size_t index) const;
};

} // namespace game

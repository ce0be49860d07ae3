#pragma once
// How Hugo's week went, as the game-over dialog shows it: a line chart of his six stats day by day
// (each stat with its colour, its marker shape and its name in the legend), how many posts he saw
// and how many were stopped each day, and the posts that hurt him most, each opening its full text.
//
//   week: header, chart (grid, lines, legend), counts (seen, withheld), hurt (list | fullText),
//         backButton, continueButton
#include "engine/scene/Component.hpp"
#include "engine/scene/Event.hpp"
#include "engine/scene/Ref.hpp"
#include "game/core/HugosWeek.hpp"
#include "game/ui/UiContext.hpp"

#include <vector>

namespace engine {
class Node;
}

namespace game {

class TeskText;
class TextButton;

class HugosWeekPage : public engine::Component {
public:
    // How many of the most hurtful posts the page lists.
    static constexpr size_t kHurtfulShown = 4;

    explicit HugosWeekPage(UiContext ui);

    // "back" (to the ending's banner) or "continue" (on to the Mother of Hens).
    engine::Event<const std::string&> onAction;

    // Fills the page from `week`: the chart, the counts and the list.
    void Show(const HugosWeek& week);
    // The full text of a listed post (its place in the list), or the list again (-1).
    void ShowPost(int listed);

    const std::vector<SeenPost>& hurtful() const { return hurtful_; }
    engine::Ref<TeskText> fullText;
    std::vector<engine::Ref<TextButton>> postButtons;
    // Labelled by the dialog that shows the page.
    engine::Ref<TextButton> continueButton;

protected:
    void awake() override;

private:
    void drawChart(const HugosWeek& week);
    void fillCounts(const HugosWeek& week);

    UiContext ui_;
    std::vector<SeenPost> hurtful_;
    engine::Ref<engine::Node> chart_, counts_, list_, post_;
    engine::Ref<TeskText> noneText_;
};

} // namespace game

#pragma once
// The codex: the biases that filters can target, one button each; a click unfolds the bias's
// description under it (an accordion, one bias open at a time). Biases 1 to 10 carry a medal,
// won by saving a filter whose tags fulfil an achievement row: the medal turns gold and glitters
// until its bias is clicked, the coding screen shows the unlock notice, and the room shows its
// codex glitter while `TitleController::achievementsNewParticles` is set (opening the codex
// clears it). Won medals are the settings "gold01" to "gold10" and outlive games.
//
//   controller.codexModal->Activate(false);                      // the room's codex button
//   codex.unlockNotice = tutorialText;                           // the coding screen's notice line
//   codex.AwardMedalsFor(filter);                                // at the end of every save
//
// Keys: the arrows move between the biases, Enter or Space unfolds or folds, Escape closes.
#include "engine/scene/Ref.hpp"
#include "game/core/Records.hpp"
#include "game/ui/Modal.hpp"

#include <vector>

namespace engine {
class Image;
class LayoutElement;
class ScrollView;
} // namespace engine

namespace game {

class TeskText;
class TextButton;
class TitleController;

class CodexModal : public Modal {
public:
    static constexpr int kBiasCount = 14, kMedalCount = 10;
    // The entry the tutorial unfolds ("What is a bias?").
    static constexpr int kTutorialBias = 13;

    // A closed codex under `parent`; medals as the settings say.
    static CodexModal& Create(engine::Node& parent, std::string name, UiContext ui, TitleController& controller);
    CodexModal(UiContext ui, TitleController& controller) : Modal(std::move(ui)), controller_(controller) {}

    std::vector<engine::Ref<TextButton>> biasButtonsList;
    // Medal bias b (1 to 10) at index b - 1.
    std::vector<engine::Ref<engine::Image>> biasMedalImageList, biasMedalParticleList;
    engine::Ref<TextButton> exitButton;
    engine::Ref<engine::ScrollView> contentScrollRect;
    // The unfolded bias, -1 when none; the level selection sets it before opening on a bias.
    int expandBiasIndex = -1;
    float delayBase = 0.2f, delay = 0.2f, delayTutorial = 0.5f;
    // The coding screen's notice, where a won medal is announced (none: no notice), and the line
    // that shows it, slides in and hides again (none: the text's own node).
    engine::Ref<TeskText> unlockNotice;
    engine::Ref<engine::Node> unlockNoticeRect;

    void Activate(bool instant) override;
    void Deactivate(bool instant) override;
    // The close button (and Escape): closes; at the intro tutorial's step 10 its page follows.
    void Cancel() override;
    // A click on bias `index`: its glitter ends; it unfolds or folds unless an unfold runs.
    void ExpandBiasDescriptionHandler(int index);
    bool unfolding() const;

    // Medal `biasIndex` (1 to 10) is won: the sound, the notice, the gold medal and its glitter,
    // the room's hint, and the setting, saved at once.
    void AddCodexAchievementMedal(int biasIndex);
    // The achievement check of a saved filter: every medal its tags earn that is not won yet,
    // each once. Answers how many were awarded.
    int AwardMedalsFor(const filterData& filter);
    // The medals as the settings say (at a level start): won ones gold, no glitter.
    void RestoreMedals();
    bool medalWon(int biasIndex) const;
    // Whether bias `index`'s description shows.
    bool unfolded(int index) const { return expandBiasIndex == index; }

protected:
    void awake() override;

private:
    struct Entry {
        engine::Ref<engine::Node> container;
        engine::Ref<engine::LayoutElement> height;
        engine::Ref<TeskText> description;
    };
    engine::Routine ExpandBiasDescription(int index);
    engine::Routine unfoldAfter(float seconds, int index);
    engine::Routine unlockNoticeAnimation();
    void showMedal(int biasIndex, bool glitter);
    void scrollTo(int index, float duration);

    TitleController& controller_;
    std::vector<Entry> entries_;
    engine::RoutineHandle unfold_, notice_;
    float noticeRestY_ = 0;
    // The bias whose container is unfolded (or unfolding), -1 when none.
    int openBias_ = -1;
};

} // namespace game

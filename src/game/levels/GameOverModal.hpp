#pragma once
// The ending of a level: a banner with the ending's header and message over Hugo's room while the
// room plays a short scene (a win: popcorn and a bobbing thumbs-up; a loss: feathers and a
// thumbs-down; the chicken jumps in both). "Hugo's week" opens a page of how the week went; the
// confirm button leads on to the Mother of Hens. It fades on its own, without a modal's slide.
//
//   gameOverModalWin / gameOverModalFail
//     bg (messageText), okButton, weekButton, week (HugosWeekPage, hidden until asked for)
#include "engine/motion/Tween.hpp"
#include "game/ui/View.hpp"

#include <string>

namespace game {

class HugosWeekPage;
class LittleHumanScreen;
class TeskText;
class TextButton;
class TitleController;
struct GameContext;

class GameOverModal : public View {
public:
    // A hidden dialog under `parent`; `win` picks the look of a won or a lost level.
    static GameOverModal& Create(engine::Node& parent, std::string name, const GameContext& context, bool win);

    GameOverModal(TitleController& controller, UiContext ui, bool win);

    bool activated = false;
    engine::Ref<TeskText> messageText, okText;
    engine::Ref<TextButton> okButton, weekButton;
    engine::Ref<engine::Node> bg;
    engine::Ref<HugosWeekPage> week;
    std::string contextKey;
    float ActivationDelay = 0.5f;
    float ThumbsUpIdleDuration = 0.5f;
    float ThumbsUpIdlePositionChnage = 15;
    // Where the thumbs rest, from the room's top middle (beside Hugo, under the banner and its
    // buttons), and how far up or down they leave.
    static constexpr float kThumbsX = 380, kThumbsUpRest = -640, kThumbsDownRest = -640, kThumbsUpExit = 1500,
                           kThumbsDownExit = -3000;

    // The ending's texts, sized for the language; a won level that is the next one to win unlocks
    // the one after it; then the dialog opens.
    void SetupMessage(const std::string& key);
    // Ignored while shown: fades in, the room's buttons rest and the room's scene starts (unless
    // one runs).
    void Activate(bool instant);
    // Ignored while hidden: fades out, then the thumbs go back to rest and the room's buttons wake.
    void Deactivate(bool instant);

protected:
    void awake() override;
    // Escape: from Hugo's week back to the banner, from the banner what the confirm button does.
    void cancelByKey() override;

private:
    void buildDialog();
    // The confirm button: the Mother of Hens, and this dialog fades.
    void Confirm();
    struct Scene;
    // The room's scene of the ending: the chicken, the prop (popcorn or feathers) and the thumb.
    engine::Routine playScene();
    void restThumbs();
    LittleHumanScreen* room() const;

    TitleController& controller_;
    bool win_;
    engine::RoutineHandle sequence_;
    engine::TweenHandle bobbing_, exit_;
};

} // namespace game

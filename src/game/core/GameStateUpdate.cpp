// TitleController's state update: what a round's stat changes do to the room, Hugo, his blog,
// the warnings and the end of the level.
#include "engine/platform/Log.hpp"
#include "game/audio/Music.hpp"
#include "game/core/LevelRules.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/TitleController.hpp"
#include "game/room/RoomLayers.hpp"

#include <algorithm>
#include <array>

namespace game {
namespace {

using engine::Log;

// A missing key gives false whatever `value` is, so testing for "false" also fails when the
// setting was never stored.
bool settingIs(const SettingsMap& settings, const char* key, const char* value) {
    auto it = settings.find(key);
    return it != settings.end() && it->second == value;
}

// A stat leads when it is greater than each of the other five; a tie does not lead.
bool leads(const scoreData& s, int scoreData::*stat) {
    // With food 4 and danger 4 as the highest values neither leads; with all six at 0 none does.
    static constexpr std::array<int scoreData::*, 6> kStats{&scoreData::paranoia, &scoreData::good, &scoreData::food,
                                                             &scoreData::danger, &scoreData::veg, &scoreData::nut};
    return std::all_of(kStats.begin(), kStats.end(), [&](auto other) { return other == stat || s.*stat > s.*other; });
}

scoreData difference(const scoreData& a, const scoreData& b) {
    return {a.paranoia - b.paranoia, a.good - b.good, a.food - b.food, a.danger - b.danger, a.veg - b.veg, a.nut - b.nut};
}

// Room group 7's paranoia corners (child 5, three stages) and its darkened edges (child 6).
void paranoiaPictures(RoomLayers& room, int paranoia) {
    // At zero or below the corners are left as they are, while the edges further down are set
    // either way on every call.
    if (paranoia > 0) {
        if (RoomLayer* corners = room.find({7, 5})) {
            room.hideAll(*corners);
            // Paranoia 1 or 2 picks child 0, 3 or 4 child 1, and 5 or more child 2. The others are
            // hidden first so that a single stage shows.
            int stage = paranoia >= 5 ? 2 : paranoia >= 3 ? 1 : 0;
            room.setVisible(corners->children[static_cast<size_t>(stage)], true);
        }
    }
    if (RoomLayer* edges = room.find({7, 6, 0})) room.setVisible(*edges, paranoia > 1);
}

// `s` is the score now and `d` its change since the last update. In the window, wall and poster
// chains the first match wins, so the order of the branches is the priority: if paranoia reaches 5
// and danger reaches 4 together, the window shows the paranoia picture.
void roomPictures(RoomLayers& room, const scoreData& s, const scoreData& d) {
    // The window: a stat that has just reached its mark.
    if (d.paranoia > 0 && s.paranoia == 5) room.EnableRoomLayer(0, 5, true);
    else if (d.danger > 0 && s.danger == 4) room.EnableRoomLayer(0, 1, true);
    else if (d.food > 0 && s.food == 5) room.EnableRoomLayer(0, 2, true);
    else if (d.veg > 0 && s.veg == 4) room.EnableRoomLayer(0, 4, true);
    else if (d.good > 0 && s.good == 4) room.EnableRoomLayer(0, 3, true);

    // The wall piece: a stat that rose.
    if (d.paranoia > 0 && s.paranoia == 5) room.EnableRoomLayer(1, 5, true);
    else if (d.danger > 0 && s.danger >= 2) room.EnableRoomLayer(1, 1, true);
    else if (d.food > 0 && s.food >= 4) room.EnableRoomLayer(1, 2, true);
    else if (d.veg > 0 && s.veg == 4) room.EnableRoomLayer(1, 4, true);
    else if (d.good > 0 && s.good >= 3) room.EnableRoomLayer(1, 3, true);
    else if (d.nut > 0 && s.nut >= 1) room.EnableRoomLayer(1, 6, true);

    // The shelf: both rules in turn.
    if (d.paranoia > 0 && s.paranoia >= 4) room.EnableRoomLayer(3, 5, true);
    if (d.good > 0 && s.good >= 7) room.EnableRoomLayer(3, 3, true);

    // The poster.
    if (d.food > 0 && s.food >= 3) {
        room.EnableRoomLayer(4, 2, true);
    } else if (d.nut > 0 && s.nut >= 4) {
        // Unlike the two cases before it, the veg case below needs no rise: it applies again on
        // each update while veg stays at 4 and neither food nor nut matched.
        room.EnableRoomLayer(4, 6, true);
    } else if (s.veg == 4) {
        room.EnableRoomLayer(4, 4, true);
        if (RoomLayer* leaf = room.find({4, 4})) room.setVisible(*leaf, false);
    }
}

// Hugo, one stat after another: the last picture shown wins. On day 2 no stat has to lead.
void hugoPictures(RoomLayers& room, const scoreData& s, const scoreData& d, bool day2) {
    // A stat qualifies when it rose in this update, is above zero and leads. On day 3, food going
    // from 3 to 4 beside a danger of 4 is a tie, so food changes nothing.
    auto rising = [&](int scoreData::*stat) { return d.*stat > 0 && s.*stat > 0 && (day2 || leads(s, stat)); };
    // The second argument is the picture's stage, and the limits differ per stat: paranoia 4 and 5
    // give stage 1 and 6 gives 2, while danger 4 gives stage 1 and 5 already gives 2.
    if (rising(&scoreData::paranoia)) room.EnableHugoLayer(5, s.paranoia > 5 ? 2 : s.paranoia >= 4 ? 1 : 0);
    if (rising(&scoreData::danger)) room.EnableHugoLayer(1, s.danger > 4 ? 2 : s.danger == 4 ? 1 : 0);
    if (rising(&scoreData::food)) room.EnableHugoLayer(2, s.food > 4 ? 2 : s.food == 4 ? 1 : 0);
    if (rising(&scoreData::veg)) room.EnableHugoLayer(4, s.veg > 5 ? 2 : s.veg >= 4 ? 1 : 0);
    if (rising(&scoreData::good)) room.EnableHugoLayer(3, s.good > 5 ? 2 : s.good == 5 ? 1 : 0);
    if ((d.nut > 0 && s.nut >= 3 && leads(s, &scoreData::nut)) || day2) room.EnableHugoLayer(6, 0);
}

// One blog post: `id` is posted once the stat that `stat` points to has reached `threshold`.
struct BlogRow {
    int scoreData::*stat;
    int threshold;
    int id;
};
constexpr std::array<BlogRow, 6> kBlogs{{{&scoreData::paranoia, 5, 900},
                                          {&scoreData::danger, 5, 901},
                                          {&scoreData::nut, 5, 902},
                                          {&scoreData::good, 6, 903},
                                          {&scoreData::food, 5, 904},
                                          {&scoreData::veg, 5, 905}}};

} // namespace

// Both settings have to be present with exactly these values; if either is missing the tutorial
// counts as not running.
bool TitleController::IntroTutorialRuns() const {
    return settingIs(NewSettings, "tutorials", "true") && settingIs(NewSettings, "intro_tut_done", "false");
}

// Each entry of blogPosts pairs the message count at posting time with the blog id, so the id is
// the second half.
bool TitleController::BlogAlreadyPosted(int id) const {
    return std::any_of(blogPosts.begin(), blogPosts.end(), [&](const auto& post) { return post.second == id; });
}

// Expects the limits in rising order, as the highest is tested first. With limits 1, 3 and 5, a
// score of 0 gives -1, 2 gives 0, 4 gives 1 and 5 gives 2.
int TitleController::scoreToLayerIndex(int score, int limit01, int limit02, int limit03) {
    if (score >= limit03) return 2;
    if (score >= limit02) return 1;
    if (score < limit01) return -1;
    return 0;
}

// Runs once the score has changed: pictures, blog posts, endings, then at most one warning.
// Without a level view the pictures and messages are skipped, but blog posts, endings and warning
// flags are still recorded.
void TitleController::UpdateGameState() {
    const scoreData& s = score;
    const int seenLastTwo = SeenInLastTwoRounds(hugoMessagesSeenPerRound);
    const bool introTutorial = IntroTutorialRuns();
    if (!levelView) Log::error("UpdateGameState: no level screens - only the state is updated");

    RoomLayers* room = levelView ? &levelView->roomLayers() : nullptr;
    if (room) {
        paranoiaPictures(*room, s.paranoia);
        if (s.veg > 0) room->EnableHugoLayer(4, s.good > 4 ? 2 : s.good >= 2 ? 1 : s.good == 1 ? 0 : -1);
    }
    // Has to come before the pictures, which react to the change, and relies on oldScore still
    // holding the score of the previous update.
    scoreDelta = difference(score, oldScore);
    const scoreData& d = scoreDelta;
    if (room) {
        roomPictures(*room, s, d);
        hugoPictures(*room, s, d, levelDay == 2);
        if (d.danger > 0 && s.danger >= 3) room->EnableRoomLayer(7, 1, false);
        if (d.nut > 0 && s.nut >= 2) room->EnableRoomLayer(2, 2, false);
    }

    if (levelDay > 1 && !introTutorial) {
        for (const BlogRow& blog : kBlogs) {
            // Several posts can go out in one update, but each id just once: a stat that stays
            // above its threshold is stopped by the entry added below.
            if (s.*blog.stat < blog.threshold || BlogAlreadyPosted(blog.id)) continue;
            if (levelView) levelView->CreateLaptopMessage(-1, blog.id);
            blogPosts.emplace_back(messagesLoadedCount, blog.id);
            warning1stBlog = true;
        }
    }

    Log::infof("GAME OVER CHECKS: paranoia score: ", s.paranoia, " | food score: ", s.food, " | danger score: ",
               s.danger, " | good score: ", s.good, " | veg score: ", s.veg, " | nut score: ", s.nut,
               " | seen in the last two rounds: ", seenLastTwo, " | level day: ", levelDay);
    // gameOverWin is set before the routine starts because GameOverAnimation reads it for the
    // tracking event and the dialog. A negative hugoGroup leaves Hugo's picture unchanged.
    auto endLevel = [&](const Ending& ending) {
        if (room && ending.hugoGroup >= 0) room->EnableHugoLayer(ending.hugoGroup, ending.hugoValue);
        PlayGameOverTrack(ending.track);
        gameOverWin = ending.win;
        if (!scene()) Log::errorf("UpdateGameState: the controller is in no scene - ", ending.key, " cannot run");
        startRoutine(GameOverAnimation(ending.key));
    };
    if (auto loss = LossEnding(s, hugoMessagesSeenPerRound)) endLevel(*loss);
    // Day 8 ends the level even after a loss of the same update; its outcome is the one shown.
    if (levelDay == kLevelDays) endLevel(Day8Ending(s));

    if (!gameOverSwipeBlock) {
        struct WarningRow {
            bool applies;
            bool* done;
            const char* key;
        };
        // Table order is priority, and `done` points at the controller's own flags, so a warning
        // once shown stays marked across updates.
        const WarningRow warnings[] = {
            {s.veg == 5, &warningNatureDone, "w_05"},
            {warning1stComment, &warning1stCommentDone, "w_01"},
            {warning1stBlog, &warning1stBlogDone, "w_02"},
            {s.food == 5, &warningFoodDone, "w_04"},
            {s.danger == 5, &warningDangerDone, "w_06"},
            {s.paranoia == 5, &warningParanoiaDone, "w_03"},
            {warning3plus, &warning3plusDone, "w_08"},
        };
        // With veg and food both at 5, this update shows w_05; w_04 follows on the next one if
        // food is still 5.
        auto first = std::find_if(std::begin(warnings), std::end(warnings),
                                  [](const WarningRow& row) { return row.applies && !*row.done; });
        // The intro tutorial explains the first comment itself, and nothing else is shown then.
        bool tutorialComment = first != std::end(warnings) && first->done == &warning1stCommentDone && introTutorial;
        // A first-comment warning held back by the tutorial is not marked done, so it stays
        // pending for a later update.
        if (first != std::end(warnings) && !tutorialComment) {
            if (auto* m = music.get()) m->PlayEffect(2, 1);
            if (levelView) levelView->showWarning(first->key);
            *first->done = true;
        }
    }

    // Done last, so the next update measures from here; a second call with an unchanged score sees
    // a difference of zero and shows no picture that needs a rise.
    oldScore = score;
    if (room) roomLayersVisibilityList = room->GetHugoRoomLayersVisbilityList();
}

// The key is taken by value because the coroutine outlives the caller's Ending: its own copy is
// still valid after the wait.
engine::Routine TitleController::GameOverAnimation(std::string endingKey) {
    if (levelView) {
        levelView->TrackTimerEvent("level_quit", gameOverWin ? "level_win" : "level_fail",
                                   {{"level_id", std::to_string(level)},
                                    {"level_end_key", endingKey},
                                    {"level_day", std::to_string(levelDay)}});
        if (endingKey == "GOAntiChicken") levelView->hideChicken();
    }
    // From here UpdateGameState shows no more warnings over the ended level.
    gameOverSwipeBlock = true;
    // The ended week replaces the last day's save: continuing must not play that day again.
    WriteSaveFile();
    if (levelView) levelView->ActivateRoom(false, true);
    co_await engine::wait(0.5f);
    // The view is tested again after the wait, and gameOverWin is read afresh from the controller.
    if (levelView) levelView->showGameOver(gameOverWin, endingKey);
}

// The voice line follows the music setting: unless that is "true", nothing is loaded or played. A
// missing audio manager is merely logged, a missing clip is logged as an error, and the level ends
// in either case.
void TitleController::PlayGameOverTrack(const std::string& track) {
    if (!settingIs(NewSettings, "music", "true")) return;
    Music* m = music.get();
    if (!m) {
        Log::infof("PlayGameOverTrack: no audio manager for the voice line ", track);
        return;
    }
    m->VoiceBoostdB = 0;
    engine::ClipPtr clip = m->LoadVoice(track);
    if (!clip) {
        Log::errorf("PlayGameOverTrack: no voice line Audio/Voices/", track);
        return;
    }
    m->PlayVoice(std::move(clip), true);
}

} // namespace game

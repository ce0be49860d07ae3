// The saved game, "Slot0000/save.dat": a JSON object whose members (but the level and its day) are
// the JSON texts of the controller's fields, in the order the file defines, with Hugo's week last.
#include "engine/platform/Log.hpp"
#include "game/core/LevelRules.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/TitleController.hpp"
#include "game/feed/MessageRounds.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/i18n/I18n.hpp"
#include "game/room/RoomLayers.hpp"
#include "game/util/JsonUtils.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace game {
namespace {

using engine::Log;
using nlohmann::ordered_json;

constexpr const char* kSaveFolder = "Slot0000";
constexpr const char* kSaveFile = "Slot0000/save.dat";

// Capitalised words are no JSON literals, so `memberValue` could not parse this text; `readSave`
// compares it as a plain string instead.
std::string boolText(bool value) { return value ? "True" : "False"; }

// A member as the loader reads it: its JSON text parsed (a number is taken as it is).
ordered_json memberValue(const ordered_json& save, const char* name) {
    auto it = save.find(name);
    if (it == save.end()) throw std::runtime_error(std::string("no member \"") + name + "\"");
    if (!it->is_string()) return *it;
    // Text that is not JSON throws here, which ends the whole read.
    return ordered_json::parse(it->get<std::string>());
}

// "level": 3 and "level": "3" both give 3; text that is no number gives 0.
int memberNumber(const ordered_json& save, const char* name) {
    auto it = save.find(name);
    if (it == save.end()) throw std::runtime_error(std::string("no member \"") + name + "\"");
    if (it->is_number_integer()) return it->get<int>();
    if (!it->is_string()) return 0;
    const std::string text = it->get<std::string>();
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // The number must fill the text to its end: "3" gives 3, while "3a" and "" give 0. As a level,
    // 0 is then refused by the range check in `readSave`.
    return end != text.c_str() && *end == '\0' ? static_cast<int>(value) : 0;
}

// Everything a save holds, read in full before any of it replaces the state.
struct LoadedSave {
    int level = 0, levelDay = 0;
    MessageList messages;
    std::vector<std::pair<int, int>> blogPosts;
    std::vector<int> seenPerRound, chicSeenPerRound;
    FilterList filters;
    scoreData score, oldScore;
    bool gameOver = false;
    std::vector<bool> roomLayers;
    HugosWeek week;
};

// Throws, with the reason, for a save this game cannot play.
LoadedSave readSave(const ordered_json& save, const TitleController& c) {
    if (!save.is_object()) throw std::runtime_error("not a JSON object");
    // A save without a version gives an empty text here. It is not refused for that: it counts as
    // 0 below and is read like an older save.
    const std::string version = save.value("version", std::string());
    if (version.find("deleted") != std::string::npos) throw std::runtime_error("the slot is deleted");
    if (version != "1.0") {
        // "1.1" is refused, while "0.9" is logged and read on.
        if (std::strtod(version.c_str(), nullptr) > 1.0) throw std::runtime_error("made by a newer version " + version);
        Log::infof("LOADING SAVE VERSION: ", version);
    }
    LoadedSave s;
    s.level = memberNumber(save, "level");
    s.levelDay = memberNumber(save, "levelDay");
    // Checked before the level's message ids are asked for, so the lookup gets a level from 1 to
    // 5.
    if (s.level < 1 || s.level > 5) throw std::runtime_error("no level " + std::to_string(s.level));
    s.messages = sharedListFromJson<messageData>(memberValue(save, "messages"));
    const auto& ids = c.levelMessageIds(s.level);
    for (size_t p = 0; p < s.messages.size(); ++p) {
        // A hole in the list counts as id -1, so a hole at position 0 is refused.
        const int id = s.messages[p] ? s.messages[p]->id : -1;
        // Position 0 is the placeholder message with id 0; the messages after it must belong to
        // the level.
        const bool known = p == 0 ? id == 0 : std::find(ids.begin(), ids.end(), id) != ids.end();
        if (!known) throw std::runtime_error("no message " + std::to_string(id) + " in level " + std::to_string(s.level));
    }
    // The loop above accepts an empty list, and `sharedListFromJson` also returns one for a value
    // that is no array, so both cases end here.
    if (s.messages.empty()) throw std::runtime_error("no placeholder message");
    for (const auto& post : memberValue(save, "blog_posts")) {
        // `at` throws when an entry lacks one of the two numbers, rather than reading it as 0.
        s.blogPosts.emplace_back(post.at("Item1").get<int>(), post.at("Item2").get<int>());
    }
    s.seenPerRound = memberValue(save, "msgs_seen_per_round").get<std::vector<int>>();
    s.chicSeenPerRound = memberValue(save, "chic_msgs_seen_per_round").get<std::vector<int>>();
    s.filters = sharedListFromJson<filterData>(memberValue(save, "filters"));
    for (const auto& filter : s.filters) {
        // A deleted filter stays as an empty pointer, so the filters after it keep their
        // positions.
        if (!filter) continue;
        for (const auto& slot : filter->slots) {
            if (slot.dragNodeType.empty()) continue;
            // A node counts as known when it has a text: type "0001" with value "0002" needs the
            // key "nodes.temp.0001.tags.0002".
            if (!c.i18n().Get("nodes.temp." + slot.dragNodeType + ".tags." + slot.dragNodeValue)) {
                throw std::runtime_error("no node " + slot.dragNodeType + " " + slot.dragNodeValue);
            }
        }
    }
    s.score = JsonUtils::Deserialize<scoreData>(memberValue(save, "score"));
    s.oldScore = JsonUtils::Deserialize<scoreData>(memberValue(save, "oldScore"));
    std::string gameOver = save.at("gameover").get<std::string>();
    // The cast to unsigned char is needed because `std::tolower` is undefined for negative values
    // other than EOF.
    std::transform(gameOver.begin(), gameOver.end(), gameOver.begin(), [](unsigned char ch) { return std::tolower(ch); });
    s.gameOver = gameOver == "true";
    s.roomLayers = memberValue(save, "roomLayers").get<std::vector<bool>>();
    // Saves made before the week was kept have no member for it: the week starts empty.
    if (save.contains("hugosWeek")) s.week = JsonUtils::Deserialize<HugosWeek>(memberValue(save, "hugosWeek"));
    return s;
}

} // namespace

std::string TitleController::GetSaveDir() const { return (files_.storage().root() / kSaveFolder).string(); }

// Members are written in the order they are assigned here. Apart from the version, level, day and
// game-over flag, each value is dumped to text first and stored as a string, which `memberValue`
// parses again on loading. A change to a key or its form has to be made in `readSave` as well.
ordered_json TitleController::CreateSave() const {
    Log::infof("SAVING: messages - count: ", messages.size());
    Log::infof("SAVING: blog posts - count: ", blogPosts.size());
    Log::infof("SAVING: filters - count: ", filters.size());
    ordered_json posts = ordered_json::array();
    // The pair (3, 7) becomes {"Item1": 3, "Item2": 7}.
    for (auto [loaded, blog] : blogPosts) posts.push_back({{"Item1", loaded}, {"Item2", blog}});
    ordered_json save;
    // A version above 1.0 would make `readSave` refuse the game's own saves.
    save["version"] = NewSettings.at("version");
    save["level"] = level;
    save["levelDay"] = levelDay;
    save["messages"] = sharedListToJson(messages).dump(2);
    save["blog_posts"] = posts.dump(2);
    save["msgs_seen_per_round"] = JsonUtils::ToStringCompact(ordered_json(hugoMessagesSeenPerRound));
    save["chic_msgs_seen_per_round"] = JsonUtils::ToStringCompact(ordered_json(hugoSub_ChicMessagesSeenPerRound));
    save["filters"] = sharedListToJson(filters).dump(2);
    save["score"] = JsonUtils::ToStringCompact(ordered_json(score));
    save["oldScore"] = JsonUtils::ToStringCompact(ordered_json(oldScore));
    save["gameover"] = boolText(gameOverSwipeBlock);
    save["roomLayers"] = ordered_json(roomLayersVisibilityList).dump(2);
    save["hugosWeek"] = JsonUtils::ToStringCompact(ordered_json(hugosWeek));
    return save;
}

// With a background writer, true only means that the write was handed over; its result arrives
// later through `ReportSaveWrites`. Without one, the result is that of the write itself.
bool TitleController::WriteSaveFile() {
    const auto& storage = files_.storage();
    if (!storage.createFolder(kSaveFolder)) return reportSaveWrite(false);
    // The state is turned into text before the hand-over, so the writer works on a finished copy
    // while the game goes on changing its lists.
    std::string text = CreateSave().dump(2);
    if (saveWriter_) {
        saveWriter_->write(kSaveFile, std::move(text));
        return true;
    }
    return reportSaveWrite(storage.write(kSaveFile, text));
}

void TitleController::WriteSavesInBackground() {
    // A second call keeps the existing writer and whatever it still has to write.
    if (!saveWriter_) saveWriter_ = std::make_unique<engine::FileWriter>(files_.storage());
}

void TitleController::FlushSaves() {
    if (!saveWriter_) return;
    // Flushing comes first so that the outcomes of the writes just finished are reported too.
    saveWriter_->flush();
    ReportSaveWrites();
}

void TitleController::ReportSaveWrites() {
    if (!saveWriter_) return;
    for (const auto& outcome : saveWriter_->takeOutcomes()) reportSaveWrite(outcome.written);
}

// Shows the warning only at the first failure of a row: after fail, fail, success, fail, it is
// asked for at the first and the last failure. Passes `written` back so that callers can return it
// directly.
bool TitleController::reportSaveWrite(bool written) {
    if (!written) {
        if (!saveUnwritable) {
            Log::errorf("SAVE GAME: ", GetSaveDir(), " cannot be written - progress is not saved");
            if (levelView) levelView->showWarning("saveUnwritable");
        }
        saveUnwritable = true;
        return false;
    }
    saveUnwritable = false;
    Log::info("SAVE GAME: save.dat updated");
    return true;
}

// Runs the same full check as loading but keeps only the game-over flag, leaving the controller's
// game state as it is. A save that fails the check is set aside and reported as `none`.
TitleController::SavedGame TitleController::SavedGameState() {
    // Without this, a write still queued would be missed and an older save read.
    FlushSaves();
    auto content = files_.storage().read(kSaveFile);
    if (!content) return SavedGame::none;
    try {
        return readSave(ordered_json::parse(*content), *this).gameOver ? SavedGame::weekEnded : SavedGame::inProgress;
    } catch (const std::exception& error) {
        setAsideBadSave(*content, error.what());
        return SavedGame::none;
    }
}

// Returns false both when there is no save and when it is unusable; in the second case the file is
// also set aside. On success the screens still show their old state until
// `RestoreGameStateAfterLoad` is called.
bool TitleController::LoadSaveFile() {
    FlushSaves();
    auto content = files_.storage().read(kSaveFile);
    if (!content) {
        Log::info("LOADING: no save.dat");
        return false;
    }
    ordered_json save;
    try {
        save = ordered_json::parse(*content);
    } catch (const ordered_json::exception&) {
        Log::error("LOADING ERROR: Load() - unknown save format");
        setAsideBadSave(*content, "Unknown save format");
        return false;
    }
    // `Load` logs the exact reason itself, so the one given below stays general.
    if (Load(save)) return true;
    setAsideBadSave(*content, "the save cannot be played");
    return false;
}

// All or nothing: the save is read into `s` first, so a failure in `readSave` leaves the running
// game unchanged.
bool TitleController::Load(const ordered_json& saveJson) {
    LoadedSave s;
    try {
        s = readSave(saveJson, *this);
    } catch (const std::exception& error) {
        Log::errorf("LOADING ERROR: ", error.what());
        return false;
    }
    level = s.level;
    levelDay = s.levelDay;
    Log::infof("LOADING - level: ", level);
    Log::infof("LOADING - level day: ", levelDay);
    messages = std::move(s.messages);
    blogPosts = std::move(s.blogPosts);
    hugoMessagesSeenPerRound = std::move(s.seenPerRound);
    hugoSub_ChicMessagesSeenPerRound = std::move(s.chicSeenPerRound);
    filters = std::move(s.filters);
    score = s.score;
    oldScore = s.oldScore;
    gameOverSwipeBlock = s.gameOver;
    roomLayersVisibilityList = std::move(s.roomLayers);
    hugosWeek = std::move(s.week);
    return true;
}

// Brings the screens in line with the loaded state, so it has to run after `Load` has filled the
// lists. A screen that is not set is skipped.
void TitleController::RestoreGameStateAfterLoad() {
    if (codingScreen) {
        // Goes by position and includes the holes of deleted filters.
        for (int i = 0; i < static_cast<int>(filters.size()); ++i) codingScreen->RestoreSavedFilterAfterLoading(i);
    }
    if (messagesFilteringScreen) {
        messagesFilteringScreen->RefreshFilterList();
        messagesFilteringScreen->rounds->RestoreMessagesOnGameContinue();
    }
    if (levelView) levelView->roomLayers().SetHugoRoomLayersVisbility(roomLayersVisibilityList);
}

void TitleController::setAsideBadSave(const std::string& content, const std::string& reason) {
    const auto& storage = files_.storage();
    const std::string bad = std::string(kSaveFile) + ".bad";
    // The original is removed only once the copy is written, so a failed copy leaves it in place.
    // Removing it makes the next look for a save find none.
    const bool kept = storage.write(bad, content) && storage.remove(kSaveFile);
    Log::errorf("LOADING ERROR: save.dat cannot be continued (", reason, ") - ",
                kept ? "kept as save.dat.bad" : "and could not be set aside");
}

} // namespace game

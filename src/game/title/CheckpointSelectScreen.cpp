/*
 * Lets the player page through a slot's checkpoints and restart from one. LoadCheckpoints fills
 * the list and picks the last entry; the arrows go through move to RefreshScreen, which sets the
 * texts and starts the routine that loads the picture. Two images share the mask: sceneImage shows
 * the current picture and loadBufferImage fades in the next, after which their textures trade
 * places. RestartHere reads the save beside the picture, has its version checked and hands its
 * text to onStart.
 */
#include "game/title/CheckpointSelectScreen.hpp"

#include "engine/motion/Ease.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/RectMask.hpp"
#include "engine/ui/Build.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/persistence/LegacySaves.hpp"
#include "game/title/CreationInfoModal.hpp"
#include "game/title/SelectCharacterScreen.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"
#include "game/util/Util.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace game {

using namespace engine::ui;
using engine::Log;
using engine::Node;

// bind fills `screen` while the node is being built, so the reference returned is to the component
// that node owns.
CheckpointSelectScreen& CheckpointSelectScreen::Create(Node& screens, GameContext& game) {
    CheckpointSelectScreen* screen = nullptr;
    engine::ui::build(screens, "checkpointSelectScreen").stretch().with<CheckpointSelectScreen>(game.ui(), game).bind(screen);
    return *screen;
}

CheckpointSelectScreen::CheckpointSelectScreen(UiContext ui, GameContext& game)
    : SwitchableScreen(std::move(ui)), game_(game), controller_(game.controller) {}

// The base class comes first; build then makes the widgets that the other methods use without a
// null check, so they may be called only after this.
void CheckpointSelectScreen::awake() {
    SwitchableScreen::awake();
    build();
}

void CheckpointSelectScreen::build() {
    Node& screen = node();
    engine::ui::build(screen, "backdrop").stretch().with<engine::Panel>([](engine::Panel& p) { p.color = palette::deepTeal; });
    TeskText& header = TeskText::Create("t(title_screen.checkpoint_select.header)", std::nullopt, screen, "headerText");
    header.node().rect().anchorAt(Top);
    header.node().rect().pivot = Top;
    header.node().rect().anchoredPosition = {0, -50};
    header.node().rect().sizeDelta = {1400, 80};
    header.setFontSize(56);
    header.setBold(true);
    header.color = palette::highlight;
    header.setAlignment(engine::TextAlign::Center);

    engine::ui::build(screen, "maskRect").anchor(Center).at(0, 40).size(kMaskWidth, 585).with<engine::RectMask>().bind(maskRect).children([&](Node& mask) {
        engine::ui::build(mask, "frame").stretch().with<engine::Panel>([](engine::Panel& p) { p.color = palette::teal; });
        engine::ui::build(mask, "sceneImage").anchor(Center).size(kMaskWidth, 585).with<engine::Image>().bind(sceneImage);
        engine::ui::build(mask, "loadBufferImage").anchor(Center).size(kMaskWidth, 585).with<engine::Image>([](engine::Image& i) {
            // Transparent until a fade: only LoadImageAsync raises it.
            i.color.a = 0;
        }).bind(loadBufferImage);
    });
    // Makes a centred line `y` above the bottom edge, its box 1.3 times the font size high: size
    // 30 gives 39. The two "1" values stand in until RefreshScreen sets the counter's number and
    // total.
    auto text = [&](const char* name, const char* markup, float y, float size, engine::Color colour) {
        TeskText& t = TeskText::Create(markup, std::vector<std::string>{"1", "1"}, screen, name);
        t.node().rect().anchorAt(Bottom);
        t.node().rect().pivot = Bottom;
        t.node().rect().anchoredPosition = {0, y};
        t.node().rect().sizeDelta = {1400, size * 1.3f};
        t.setFontSize(size);
        t.setAlignment(engine::TextAlign::Center);
        t.color = colour;
        return engine::Ref<TeskText>(t);
    };
    sceneDescription = text("sceneDescription", "", 230, 38, palette::cyan);
    sceneCounter = text("sceneCounter", "t(title_screen.checkpoint_select.counter)", 185, 30, palette::grey);

    prevSceneButton = TextButton::CreatePicture(screen, "prevSceneButton", "Images/icons/arrowL", context);
    nextSceneButton = TextButton::CreatePicture(screen, "nextSceneButton", "Images/icons/arrowR", context);
    for (TextButton* arrow : {prevSceneButton.get(), nextSceneButton.get()}) {
        arrow->node().rect().anchorAt(Center);
        arrow->node().rect().pivot = Center;
        // The mask reaches 520 to each side of the centre, so arrows centred at 640 sit beside it,
        // at the mask's starting height of 40.
        arrow->node().rect().anchoredPosition = {arrow == prevSceneButton.get() ? -640.f : 640.f, 40};
    }
    const engine::Vec2 size{400, 104};
    backButton = TextButton::Create(screen, "backButton", "</u>t(title_screen.select_character.back)", context, size);
    startButton = TextButton::Create(screen, "startButton", "</u>t(title_screen.checkpoint_select.start)", context, size);
    for (TextButton* b : {backButton.get(), startButton.get()}) {
        b->node().rect().anchorAt(Bottom);
        b->node().rect().pivot = Bottom;
        b->node().rect().anchoredPosition = {b == backButton.get() ? -220.f : 220.f, 60};
    }

    // The listeners hold a Ref and test it before use, so a click does nothing once the Ref is
    // empty.
    engine::Ref<CheckpointSelectScreen> self(this);
    prevSceneButton->onClick.addListener([self] {
        if (self) self->move(-1);
    });
    nextSceneButton->onClick.addListener([self] {
        if (self) self->move(1);
    });
    backButton->onClick.addListener([self] {
        if (self) self->Back(false);
    });
    startButton->onClick.addListener([self] {
        if (self) self->RestartHere();
    });
}

// Null when no slot is chosen or the index is past the list. The pointer leads into the
// controller's slotFolders, so use it at once and do not keep it across a change of that list.
const std::string* CheckpointSelectScreen::currentFolder() const {
    const auto& folders = controller_.slotFolders;
    const int i = controller_.currentSlotIndex;
    return i >= 0 && i < int(folders.size()) ? &folders[size_t(i)] : nullptr;
}

bool CheckpointSelectScreen::LoadCheckpoints() {
    const std::string* folder = currentFolder();
    auto list = folder ? LegacySaves::ReadCheckpoints(game_.storage(), *folder) : std::nullopt;
    // A failed read leaves the earlier list and selection untouched.
    if (!list) return false;
    checkpoints = std::move(*list);
    // Of five checkpoints, index 4 is chosen. An empty list would give -1, which is never used as
    // an index because RefreshScreen, move and RestartHere test for an empty list first.
    currentCheckpoint = int(checkpoints.size()) - 1;
    RefreshScreen();
    return true;
}

void CheckpointSelectScreen::move(int by) {
    context.playEffect(13);
    if (checkpoints.empty()) return;
    // With five checkpoints the sum runs from -1 to 5; Modulo has to bring both ends back into 0
    // to 4, as RefreshScreen indexes with the result unchecked.
    currentCheckpoint = Util::Modulo(currentCheckpoint + by, int(checkpoints.size()));
    RefreshScreen();
}

void CheckpointSelectScreen::RefreshScreen() {
    if (checkpoints.empty() || !currentFolder()) return;
    const CheckpointInfo& checkpoint = checkpoints[size_t(currentCheckpoint)];
    // Indices count from 0, the counter from 1: index 0 of five is shown as 1 and 5.
    sceneCounter->SetTemplateValues({std::to_string(currentCheckpoint + 1), std::to_string(checkpoints.size())});
    sceneDescription->ShowLiterally(checkpoint.description);
    // Stops the load or fade still under way, so that with quick clicks an earlier picture's
    // routine cannot finish after the new one and replace it.
    stopRoutine(loading_);
    loading_ = startRoutine(LoadImageAsync(LegacySaves::CheckpointFile(*currentFolder(), checkpoint, ".jpg")));
}

// A 1920x1080 picture in a mask 1040 wide becomes 1050 wide and 590.625, so 591, high, and the
// mask 586. At 1200x1600 the height is 1400 and the mask stops at 600. A picture no wider than the
// mask keeps its size and gives no mask height.
CheckpointSelectScreen::Fit CheckpointSelectScreen::FitPicture(int width, int height, float maskWidth) {
    // The test for width <= 0 keeps the division below from zero whatever mask width is passed.
    if (float(width) <= maskWidth || width <= 0) return {float(width), float(height), std::nullopt};
    const float w = maskWidth + 10;
    const float h = float(std::nearbyint(double(height) * w / width)); // the default rounding: halves to even
    return {w, h, std::clamp(h - 5, 100.f, kMaskMaxHeight)};
}

// `path` is taken by value because the routine outlives the call that starts it; a reference to
// the caller's temporary would dangle after a suspension.
engine::Routine CheckpointSelectScreen::LoadImageAsync(std::string path) {
    auto bytes = game_.storage().read(path);
    engine::SurfacePtr surface;
    // SDL reads straight from `bytes` without copying, so they must live until the decoding is
    // done; the 1 closes the stream afterwards.
    if (bytes) surface.reset(IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1));
    engine::TexturePtr texture;
    if (surface) texture.reset(SDL_CreateTextureFromSurface(game_.renderer().sdl(), surface.get()));
    // One test covers all three failures: no file, no decodable picture, no texture. The picture
    // already on screen stays, and isFirstDraw keeps its value for the next try.
    if (!texture) {
        Log::errorf("CHECKPOINT SELECT: cannot show the picture ", path, bytes ? " | " : " | missing", bytes ? IMG_GetError() : "");
        co_return;
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    const Fit fit = FitPicture(surface->w, surface->h, maskRect->rect().sizeDelta.x);
    // Only the height follows the picture. The width stays fixed, since FitPicture measures the
    // next picture against it.
    if (fit.maskHeight) maskRect->rect().sizeDelta.y = *fit.maskHeight;
    engine::Image& shown = *sceneImage;
    engine::Image& buffer = *loadBufferImage;
    // The first picture has nothing to fade from, so it goes straight into sceneImage and the
    // routine ends without waiting.
    if (isFirstDraw) {
        isFirstDraw = false;
        shown_ = std::move(texture);
        shown.texture = shown_.get();
        shown.node().rect().sizeDelta = {fit.width, fit.height};
        shown.color.a = 1;
        co_return;
    }
    // A routine stopped in its fade never reached the swap below, so shown_ still holds the older
    // picture and this replaces the half-faded one.
    buffer_ = std::move(texture);
    buffer.texture = buffer_.get();
    buffer.node().rect().sizeDelta = {fit.width, fit.height};
    buffer.color.a = 0;
    // The two alphas add up to 1: a quarter of the way through, the new picture is at 0.25 and the
    // old at 0.75.
    engine::tween::value(buffer, 0, 1, fadeDuration, [&buffer, &shown](float a) {
        buffer.color.a = a;
        shown.color.a = 1 - a;
    });
    co_await engine::wait(fadeDuration);
    // The new texture moves to shown_ and the old one to buffer_. After the next line neither
    // image points at the old one, so the next load can replace it. Size and alphas change in the
    // same step, so the switch is not seen.
    std::swap(shown_, buffer_);
    shown.texture = shown_.get();
    shown.node().rect().sizeDelta = buffer.node().rect().sizeDelta;
    shown.color.a = 1;
    buffer.color.a = 0;
}

void CheckpointSelectScreen::RestartHere() {
    if (checkpoints.empty() || !currentFolder()) return;
    const std::string path = LegacySaves::CheckpointFile(*currentFolder(), checkpoints[size_t(currentCheckpoint)], ".dat");
    auto text = game_.storage().read(path);
    auto json = text ? LegacySaves::ParseSave(path, *text) : std::nullopt;
    if (!json) {
        // Only the missing file is logged here; for a file that is there but refused by ParseSave,
        // the player just hears the effect.
        if (!text) Log::errorf("LOADING ERROR: LoadSlotData() - unknown save format | missing ", path);
        context.playEffect(2);
        return;
    }
    oldSaveVersion = json->value("version", std::string());
    const LegacySaves::Age age = LegacySaves::AgeOf(oldSaveVersion);
    // Age::current leaves both flags false and tooOld sets both; any other age sets oldSaveExists
    // alone.
    oldSaveExists = age != LegacySaves::Age::current;
    oldSaveTooOld = age == LegacySaves::Age::tooOld;
    Log::infof("CHECKPOINT SAVE - old save: ", oldSaveExists ? "True" : "False", " | too old: ", oldSaveTooOld ? "True" : "False",
               " | version: ", oldSaveVersion);
    engine::Ref<CheckpointSelectScreen> self(this);
    startRoutine(SelectCharacterScreen::OldSaveCheck(creationInfoModal, controller_, age, oldSaveVersion,
                                                 [self, save = *text](bool compatible) {
                                                     if (!self) return;
                                                     // The flag holds the answer only while the callback
                                                     // runs and then returns to true. A negative answer
                                                     // starts nothing.
                                                     self->oldSaveCompatibility = compatible;
                                                     if (compatible) self->onStart.invoke(save);
                                                     self->oldSaveCompatibility = true;
                                                 }));
}

} // namespace game

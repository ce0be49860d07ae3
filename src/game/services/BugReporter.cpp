/*
 * Builds the report overlay and carries a report from the form to a mail worker and back. OpenForm
 * takes the picture, Send moves the texts and picture into an async task, and update hands the
 * task's result to finished. Two flags, formActive and sending, are never true together and decide
 * what showState makes visible, so each method changes them first and calls showState afterwards.
 * The title and comment members outlive the form, which lets a cancelled or unsent report be
 * opened again with its texts.
 */
#include "game/services/BugReporter.hpp"

#include "engine/app/App.hpp"
#include "engine/input/Focus.hpp"
#include "engine/input/PointerHandler.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/Group.hpp"
#include "engine/text/TextField.hpp"
#include "engine/ui/Build.hpp"
#include "game/core/GameScene.hpp"
#include "game/services/InitEnvironmentDefaults.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

namespace game {
namespace {

using namespace engine::ui;
using engine::Node;

constexpr engine::Vec2 kFormSize{640, 700};
// Width of the form's rows: 580 of 640 leaves 30 on either side when centred.
constexpr float kInner = 580;
constexpr float kStatusSeconds = 5;

TeskText& label(Node& parent, const char* name, const char* key, float y, float fontSize, engine::Color color,
                engine::TextAlign align = engine::TextAlign::Left) {
    TeskText& text = TeskText::Create(key, std::nullopt, parent, name);
    engine::RectTransform& rect = text.node().rect();
    rect.anchorAt(Top);
    rect.pivot = Top;
    rect.anchoredPosition = {0, y};
    // The box is 14 taller than the font size, so a label of size 30 is 44 high.
    rect.sizeDelta = {kInner, fontSize + 14};
    text.setFontSize(fontSize);
    text.color = color;
    text.setAlignment(align);
    text.verticalAlign = engine::VerticalAlign::Middle;
    return text;
}

engine::TextField& field(Node& parent, const char* name, float y, float height, bool multiLine, size_t maxLength) {
    engine::TextField* made = nullptr;
    build(parent, name).anchor(Top).at(0, y).size(kInner, height).with<engine::Panel>([](engine::Panel& p) {
        p.color = palette::deepTeal;
        p.cornerRadius = 22;
        p.borderWidth = 3;
        p.borderColor = palette::grey;
    }).children([&](Node& box) {
        build(box, "input").stretch(14).with<engine::TextField>([&](engine::TextField& f) {
            f.setMultiLine(multiLine);
            f.setMaxLength(maxLength);
            f.caretColor = palette::cyan;
        }).bind(made);
    });
    // The text components below the input are styled here, after the build calls have created
    // them. Only a single-line field is centred vertically; a multi-line one keeps its default
    // alignment.
    for (engine::Text* t : made->node().getComponentsInDescendants<engine::Text>()) {
        t->setFontSize(32);
        t->color = palette::cyan;
        if (!multiLine) t->verticalAlign = engine::VerticalAlign::Middle;
    }
    return *made;
}

// A slim pill at the top edge, right of the centre: above every screen's own controls and titles.
void placeAtTop(Node& node, engine::Vec2 size, float y) {
    engine::RectTransform& rect = node.rect();
    rect.anchorAt(Top);
    rect.pivot = Top;
    rect.anchoredPosition = {440, y};
    rect.sizeDelta = size;
}

} // namespace

BugReporter& BugReporter::Create(Node& parent, GameContext& game, MailSettings settings) {
    BugReporter* reporter = nullptr;
    build(parent, "bugReporter").stretch().with<BugReporter>(game, std::move(settings)).bind(reporter);
    return *reporter;
}

// PlayerName reads the member settings, not the parameter mail, which has been moved from by then.
// This relies on settings being declared before PlayerName, since members are initialised in
// declaration order.
BugReporter::BugReporter(GameContext& game, MailSettings mail)
    : settings(std::move(mail)), PlayerName(settings.PlayerName), game_(game) {}

void BugReporter::awake() {
    Node& overlay = node();
    const UiContext ui = game_.ui();
    constexpr engine::Vec2 kButtonSize{240, 46};
    constexpr float kButtonY = -2;
    bugButton = TextButton::Create(overlay, "bugButton", "t(bug_report.found_bug)", ui, kButtonSize);
    placeAtTop(bugButton->node(), kButtonSize, kButtonY);
    bugButton->text->setFontSize(24);
    bugButton->onClick.addListener([this] { OpenForm(); });

    sendingText = TeskText::Create("t(bug_report.sending)", std::nullopt, overlay, "sendingText");
    placeAtTop(sendingText->node(), kButtonSize, kButtonY);
    sendingText->setFontSize(26);
    sendingText->color = palette::highlight;
    sendingText->setAlignment(engine::TextAlign::Center);
    sendingText->verticalAlign = engine::VerticalAlign::Middle;

    statusText = TeskText::Create("", std::nullopt, overlay, "statusText");
    // Below the button with a gap of 6: -2 - 46 - 6 puts the status line at y = -54.
    placeAtTop(statusText->node(), {600, 44}, kButtonY - kButtonSize.y - 6);
    statusText->setFontSize(26);
    statusText->color = palette::mint;
    statusText->setAlignment(engine::TextAlign::Center);

    buildForm(overlay);
    // Needs the form built, as it dereferences form_; from here on just the button shows.
    showState();
}

void BugReporter::buildForm(Node& overlay) {
    build(overlay, "bugForm").anchor(BottomRight).at(-30, 30).size(kFormSize.x, kFormSize.y).bind(form_)
        .with<engine::Group>().with<engine::HitBlocker>().with<engine::Panel>([](engine::Panel& p) {
            p.color = palette::teal;
            p.cornerRadius = 36;
            p.borderWidth = 4;
            p.borderColor = palette::mint;
        }).with<engine::FocusScope>([this](engine::FocusScope& scope) { scope.cancel = [this] { Cancel(); }; })
        .children([&](Node& form) {
            label(form, "header", "t(bug_report.header)", -22, 40, palette::highlight, engine::TextAlign::Center);
            label(form, "titleLabel", "t(bug_report.title)", -86, 30, palette::grey);
            titleField = field(form, "titleField", -130, 72, false, 120);
            label(form, "detailsLabel", "t(bug_report.details)", -214, 30, palette::grey);
            detailsField = field(form, "detailsField", -258, 140, true, 2000);
            build(form, "screenshot").anchor(Top).at(0, -412).size(kInner, 160).with<engine::Image>([](engine::Image& i) {
                i.preserveAspect = true;
            }).bind(picture_);
            sendButton = TextButton::Create(form, "sendButton", "t(bug_report.send)", game_.ui(), {260, 84});
            cancelButton = TextButton::Create(form, "cancelButton", "t(bug_report.cancel)", game_.ui(), {260, 84});
            // With a width of 260 and centres at -145 and 145, the buttons span -275 to -15 and 15
            // to 275, leaving 30 between them.
            for (auto [button, x] : {std::pair{sendButton.get(), -145.f}, std::pair{cancelButton.get(), 145.f}}) {
                engine::RectTransform& rect = button->node().rect();
                rect.anchorAt(Bottom);
                rect.pivot = Bottom;
                rect.anchoredPosition = {x, 26};
            }
            sendButton->onClick.addListener([this] { Send(); });
            cancelButton->onClick.addListener([this] { Cancel(); });
        });
}

void BugReporter::OpenForm() {
    if (formActive || sending) return;
    // Captured before formActive is set and the form shown, so the form does not cover the game in
    // its own picture.
    engine::SurfacePtr frame = game_.app.capture();
    if (!frame) {
        engine::Log::error("Bug report: no screenshot of the game could be taken");
        return;
    }
    // If the conversion or the texture fails, the form still opens with the picture hidden. A null
    // screenshot also means the mail goes without a JPEG, while a failed texture alone costs only
    // the preview.
    screenshot.reset(SDL_ConvertSurfaceFormat(frame.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (screenshot) pictureTexture_.reset(SDL_CreateTextureFromSurface(game_.renderer().sdl(), screenshot.get()));
    picture_->texture = pictureTexture_.get();
    picture_->node().setActive(pictureTexture_ != nullptr);
    // Puts back what Cancel or an unsent report left behind; after a successful send both are
    // empty.
    titleField->setText(title);
    detailsField->setText(comment);
    formActive = true;
    showState();
    // It rises from below the screen's edge.
    form_->rect().anchoredPosition = {-30, -kFormSize.y};
    engine::tween::anchoredPosition(*form_, {-30, 30}, 0.25f);
    // The title takes the keys, as the first stop of the form, so Tab goes on from it.
    if (auto* stop = titleField->node().getComponent<engine::FocusStop>()) game_.input().setFocusedStop(stop);
    else titleField->focus(game_.input());
}

void BugReporter::Send() {
    if (!formActive || sending) return;
    title = titleField->text();
    comment = detailsField->text();
    // With an empty title the form stays open and the screenshot is kept, so the player can add
    // one and press send again.
    if (title.empty()) return;
    sending = true;
    formActive = false;
    BugReportMail mail{MailSender::Subject(title, PlayerName), comment, {}};
    // Ownership of the surface passes to the shared pointer, whose copy in the task keeps it alive
    // until the worker is done. The discard that follows finds screenshot already empty and drops
    // just the preview texture.
    std::shared_ptr<SDL_Surface> shot(screenshot.release(), SDL_FreeSurface);
    discardScreenshot();
    // Cleared before the task starts, since the worker may read it at once.
    abort_ = false;
    // The task owns copies of the settings and the mail, so later edits to the form or to settings
    // do not reach it. Only abort_ is shared by address, which is why onDestroy must wait for the
    // task. The lambda is mutable because it fills in mail.jpeg, encoding on the worker to spare
    // the frame.
    pending_ = std::async(std::launch::async, [mailSettings = settings, mail = std::move(mail), shot, abort = &abort_]() mutable {
        InitEnvironmentDefaults::LowerThreadPriority();
        if (shot) mail.jpeg = MailSender::EncodeJpeg(shot.get());
        return MailSender::Send(mailSettings, mail, abort);
    });
    titleField->blur();
    detailsField->blur();
    showState();
}

void BugReporter::Cancel() {
    if (!formActive) return;
    // The texts are saved before closing, so the next OpenForm shows them again; the screenshot is
    // not kept, as a new one is taken then.
    title = titleField->text();
    comment = detailsField->text();
    formActive = false;
    discardScreenshot();
    titleField->blur();
    detailsField->blur();
    showState();
}

void BugReporter::finished(const MailResult& result) {
    sending = false;
    if (result.sent) {
        engine::Log::info("Bug report sent!");
        title.clear();
        comment.clear();
        statusText->SetAll("t(bug_report.sent)", std::nullopt);
        statusText->color = palette::mint;
    } else {
        engine::Log::errorf("Bug report not sent: ", result.error);
        statusText->SetAll("t(bug_report.not_sent)", std::nullopt);
        statusText->color = palette::highlight;
    }
    // Set before showState, which shows the status line only while time is left on it.
    statusTime_ = kStatusSeconds;
    showState();
}

void BugReporter::update(float dt) {
    // get() leaves pending_ invalid, so finished runs once per report.
    if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) finished(pending_.get());
    // showState is called just on the frame where the time runs out: with 0.01 left and dt 0.016
    // it drops to -0.006 and the line is hidden, and the next frame fails the first test. The time
    // also runs down while the form is open.
    if (statusTime_ > 0 && (statusTime_ -= dt) <= 0) showState();
}

// While sending, only the sending text shows; with the form open, only the form; otherwise the
// button, joined by the status line until its time is up.
void BugReporter::showState() {
    bugButton->node().setActive(!sending && !formActive);
    sendingText->node().setActive(sending);
    statusText->node().setActive(statusTime_ > 0 && !sending && !formActive);
    form_->setActive(formActive);
}

void BugReporter::discardScreenshot() {
    screenshot.reset();
    // The image lets go of its raw pointer before the texture is destroyed, so it never points at
    // a freed one.
    picture_->texture = nullptr;
    pictureTexture_.reset();
}

void BugReporter::onDestroy() {
    // The flag goes up before the wait, so a transfer that heeds it can end early instead of
    // holding up the shutdown. The wait is needed because the worker reads abort_, a member of
    // this object; its result is not applied.
    abort_ = true;
    if (pending_.valid()) pending_.wait();
    discardScreenshot();
}

} // namespace game

/*
 * Lays out six cards, each putting one kind of effect component on small sample nodes, and a modal
 * that covers the whole gallery. Effects that do not loop by themselves are driven by an Every
 * timer, whose callback alternates between two states by the parity of its count or simply fires
 * again. The callbacks hold references to components and nodes made while building, so those must
 * live as long as the callbacks can run. Cards come before the modal, because the modal puts its
 * opening button on one of them.
 */
#include "gallery/EffectsSheet.hpp"

#include "engine/effects/BlurredBackdrop.hpp"
#include "engine/effects/ParticleBurst.hpp"
#include "engine/effects/Pulse.hpp"
#include "engine/effects/Shine.hpp"
#include "engine/effects/SoftUnderlay.hpp"
#include "engine/input/PointerHandler.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/RectMask.hpp"
#include "engine/scene/Scene.hpp"
#include "gallery/Parts.hpp"

#include <functional>

namespace gallery {
namespace {

// Calls `action(n)` every `seconds` while its node is shown, n counting the calls from 0.
class Every : public Component {
public:
    Every(float seconds, std::function<void(int)> action) : seconds_(seconds), action_(std::move(action)) {}

protected:
    void update(float dt) override {
        waited_ += dt;
        // The small tolerance lets a sum of frame times that rounding left just short of the
        // period count as full, instead of waiting one more frame.
        if (waited_ + 1e-6f < seconds_) return;
        // Set to zero rather than reduced by the period: the huge starting value would otherwise
        // fire on frame after frame. The overshoot is dropped, so real intervals can run slightly
        // longer than asked.
        waited_ = 0;
        action_(count_++);
    }

private:
    float seconds_;
    std::function<void(int)> action_;
    float waited_ = 1e9f; // the first call comes at once
    int count_ = 0;
};

// A rounded button with a centred caption.
Node& button(Node& parent, const char* name, float x, float y, float w, float h, uint32_t fill, const char* caption) {
    Node& b = box(parent, name, x, y, w, h);
    // Half the height as corner radius gives round ends: 45 for a button 90 high.
    panel(b, fill, h / 2);
    Node& text = b.addChild("caption");
    text.rect().stretch();
    label(text, std::string("<b>") + caption + "</b>", 26, kDeepTeal).setAlignment(TextAlign::Center);
    return b;
}

// Something busy to blur: colour stripes, pictures and a line of text.
void busyScene(Node& parent, float w, float h) {
    const uint32_t stripes[] = {kMint, kYellowGreen, kCyan, kGrey};
    // Stripes are half as wide as their step, leaving equal gaps: at w = 520 they are 32.5 wide
    // and 65 apart. The four colours go round twice.
    for (int i = 0; i < 8; ++i) panel(box(parent, "stripe", float(i) * w / 8, 0, w / 16, h), stripes[i % 4]);
    picture(box(parent, "hen", 20, 40, 170, 170), "hen");
    picture(box(parent, "heart", 200, 60, 110, 110), "heart");
    picture(box(parent, "leaf", 330, 60, 110, 110), "leaf");
    label(box(parent, "words", 20, 230, w - 40, 40), "<b>Sharp words behind glass</b>", 30, kCyan);
}

void backdropCard(Node& page) {
    Node& c = card(page, "backdrop", "Blurred backdrop and its dimmed fallback", 0, 0);
    Node& scene = box(c, "scene", 20, 20, 520, 290);
    scene.addComponent<RectMask>();
    panel(scene, kTeal);
    busyScene(scene, 520, 290);
    struct Pane {
        const char* name;
        const char* caption;
        float x;
        bool blur;
    };
    // The panes split the 520 wide scene into halves and share colour and timing, so the blur flag
    // alone makes the difference between them.
    for (const Pane& p : {Pane{"blurred", "blur", 0, true}, Pane{"dimmed", "dim", 260, false}}) {
        Node& pane = box(scene, p.name, p.x, 0, 260, 290);
        auto& backdrop = pane.addComponent<BlurredBackdrop>();
        backdrop.blur = p.blur;
        backdrop.background = Color::rgb(kTeal);
        label(box(pane, "caption", 20, 12, 220, 40), std::string("<b>") + p.caption + "</b>", 26, kCyan)
            .setAlignment(TextAlign::Center);
        // In for half a second, held, out, clear: over and over.
        pane.addComponent<Every>(2.5f, [&backdrop](int n) { n % 2 ? backdrop.end(2) : backdrop.begin(2); });
    }
}

void glowCard(Node& page) {
    Node& c = card(page, "glow", "Glow: a soft halo, fading in and out", 1, 0);
    Node& b = button(c, "glowing", 130, 70, 300, 90, kMint, "Glowing");
    auto& glow = b.addComponent<Glow>();
    glow.color = Color::rgb(kYellowGreen).withAlpha(0.7f);
    // Each fade takes half of the 1.2 second interval, so the halo rests for 0.6 seconds at either
    // end.
    b.addComponent<Every>(1.2f, [&glow](int n) { glow.fadeTo(n % 2 ? 0.f : 1.f, 0.6f); });
    Node& heart = box(c, "heart", 110, 220, 120, 120);
    picture(heart, "heart");
    heart.addComponent<Glow>().color = Color::rgb(kCyan).withAlpha(0.45f);
    Node& steady = box(c, "steady", 300, 220, 160, 120);
    auto& chip = panel(steady, kDeepTeal, 28);
    chip.borderWidth = 4;
    chip.borderColor = Color::rgb(kMint);
    // This glow keeps the component's default settings, and no timer touches it.
    steady.addComponent<Glow>();
}

void shadowCard(Node& page) {
    Node& c = card(page, "shadow", "Shadow, its offset breathing", 2, 0);
    Node& sheet = centred(c, "sheet", 280, 190, 300, 200);
    panel(sheet, kCyan, 28);
    label(box(sheet, "caption", 0, 70, 300, 60), "<b>Lifted</b>", 34, kDeepTeal).setAlignment(TextAlign::Center);
    auto& shadow = sheet.addComponent<Shadow>();
    shadow.offset = {2, -2};
    auto& pulse = sheet.addComponent<Pulse>();
    pulse.period = 2;
    pulse.peakScale = {1.03f, 1.03f};
    // While the sheet grows by 3 percent, its shadow moves from {2, -2} out to {12, -16}; the two
    // together read as the sheet lifting off the card.
    pulse.peakShadowOffset = Vec2{12, -16};
    pulse.play();
}

void shineCard(Node& page) {
    Node& c = card(page, "shine", "Shine: looping and one-shot", 0, 1);
    Node& b = button(c, "looping", 40, 60, 300, 90, kYellowGreen, "Looping shine");
    auto& loop = b.addComponent<Shine>();
    loop.loop = true;
    Node& hen = box(c, "hen", 370, 40, 150, 150);
    auto& chip = panel(hen, kMint, 40);
    chip.color = Color::rgb(kMint);
    picture(box(hen, "picture", 15, 15, 120, 120), "hen");
    auto& once = hen.addComponent<Shine>();
    once.duration = 0.7f;
    // loop is left alone here, so the timer replays the shine. The period must stay longer than
    // the 0.7 second duration, or a sweep would be restarted midway.
    hen.addComponent<Every>(2.5f, [&once](int) { once.play(); });
    Node& pill = button(c, "wide", 40, 230, 480, 90, kMint, "A wide pill shines too");
    auto& wide = pill.addComponent<Shine>();
    wide.loop = true;
    wide.duration = 1.2f;
    wide.pause = 1;
}

void pulseCard(Node& page) {
    Node& c = card(page, "pulse", "Pulse: scale and opacity breathing", 1, 1);
    Node& dot = centred(c, "dot", 160, 190, 150, 150);
    // A radius of 75 on a 150 square makes a circle.
    panel(dot, kMint, 75);
    picture(box(dot, "leaf", 30, 30, 90, 90), "leaf").color = Color::rgb(kDeepTeal);
    dot.addComponent<Glow>().color = Color::rgb(kMint).withAlpha(0.5f);
    auto& breathing = dot.addComponent<Pulse>();
    breathing.peakScale = {1.12f, 1.12f};
    breathing.play();
    Node& fading = centred(c, "fading", 400, 190, 150, 150);
    panel(fading, kYellowGreen, 40);
    picture(box(fading, "heart", 30, 30, 90, 90), "heart");
    auto& fade = fading.addComponent<Pulse>();
    // A peak scale below 1 makes this one shrink as it fades, whereas the dot beside it grows.
    fade.peakScale = {0.94f, 0.94f};
    fade.peakAlpha = 0.35f;
    fade.period = 1.8f;
    fade.play();
}

void particlesCard(Node& page) {
    Node& c = card(page, "particles", "Particle burst, with its switch", 2, 1);
    Node& source = centred(c, "source", 280, 150, 110, 110);
    panel(source, kDeepTeal, 55).borderWidth = 0;
    picture(box(source, "heart", 15, 15, 80, 80), "heart");
    // A node without size at the middle of the 110 wide source, so the burst starts from a point
    // at its centre.
    Node& sparks = centred(source, "sparks", 55, 55, 0, 0);
    auto& burst = sparks.addComponent<ParticleBurst>();
    // The timer does not look at the particles switch: it goes on calling burst() in either state.
    source.addComponent<Every>(1.4f, [&burst](int) { burst.burst(); });
    Node& toggle = button(c, "particles-switch", 130, 290, 300, 80, kMint, "Particles: on");
    // Relies on button() naming its text node "caption" and giving it a Text; the result is used
    // without a check, so a rename there must be followed here.
    Text& caption = *toggle.find("caption")->getComponent<Text>();
    toggle.addComponent<PointerCallbacks>().click = [&caption](const PointerEvent&) {
        // The flag is shared by all bursts, not kept per card. The caption is read back from it
        // after the flip, so the two agree even if other code has changed it.
        ParticleBurst::setEnabledEverywhere(!ParticleBurst::enabledEverywhere());
        caption.setText(ParticleBurst::enabledEverywhere() ? "<b>Particles: on</b>" : "<b>Particles: off</b>");
    };
}

// A full-screen modal over the page: a blurred backdrop under a dialog, in and out at speed 2.
void blurModal(Node& page, Node& gallery) {
    // The layer hangs from the gallery rather than the page so that it can cover the header too.
    // Its sort order of 20 puts it over the engine modal's layer, which has 10.
    Node& layer = gallery.addChild("blur-modal");
    layer.rect().stretch();
    auto& canvas = layer.addComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortOrder = 20;
    Node& cover = layer.addChild("backdrop");
    cover.rect().stretch();
    auto& backdrop = cover.addComponent<BlurredBackdrop>();
    backdrop.background = Color::rgb(kDeepTeal);
    cover.addComponent<HitBlocker>();
    Node& dialog = layer.addChild("dialog");
    dialog.rect().sizeDelta = {820, 420};
    auto& body = panel(dialog, kTeal, 40);
    body.borderWidth = 5;
    body.borderColor = Color::rgb(kMint);
    dialog.addComponent<Shadow>().softness = 40;
    // One group over the dialog lets a single tween fade its panel, texts and button together.
    auto& fade = dialog.addComponent<Group>();
    label(box(dialog, "title", 60, 60, 700, 60), "<b>Everything behind is frosted</b>", 40, kCyan)
        .setAlignment(TextAlign::Center);
    label(box(dialog, "line", 60, 140, 700, 50), "Live: the page keeps moving under the glass.", 28, kGrey)
        .setAlignment(TextAlign::Center);
    Node& ok = button(dialog, "blur-ok", 260, 260, 300, 90, kYellowGreen, "OK");
    ok.addComponent<Shine>().loop = true;
    layer.setActive(false);

    // Finds the card made by backdropCard(), which must therefore have run on this page. At y 318
    // the button sits just under the scene, which ends at 20 + 290 = 310.
    Node& open = button(*page.find("backdrop"), "open-blur", 130, 318, 300, 64, kMint, "Open a blurred modal");
    open.addComponent<PointerCallbacks>().click = [&layer, &backdrop, &fade](const PointerEvent&) {
        layer.setActive(true);
        backdrop.begin(2);
        // Put back to 0 so that the fade in starts from nothing whatever value the last closing
        // left.
        fade.alpha = 0;
        tween::fade(fade, 1, 0.5f);
    };
    ok.addComponent<PointerCallbacks>().click = [&layer, &backdrop, &fade](const PointerEvent&) {
        backdrop.end(2);
        // The layer stays active until the fade ends; switching it off at once would cut both the
        // backdrop's and the dialog's way out.
        tween::fade(fade, 0, 0.5f).onComplete([&layer] { layer.setActive(false); });
    };
}

} // namespace

Node& buildEffectsPage(Node& gallery) {
    Node& page = gallery.addChild("effects-sheet");
    page.rect().stretch();
    // Opaque under the header: the engine page and the text sheet stay hidden behind it.
    Node& ground = page.addChild("ground");
    ground.rect().stretch();
    // Takes 120 off the stretched height, and the next line moves the centre down by half of that.
    // The bottom edge stays put and the top edge leaves the header's 120 free.
    ground.rect().sizeDelta = {0, -120};
    ground.rect().anchoredPosition = {0, -60};
    panel(ground, kTeal);
    Node& board = page.addChild("board");
    board.rect().sizeDelta = kReferenceSize;
    backdropCard(board);
    glowCard(board);
    shadowCard(board);
    shineCard(board);
    pulseCard(board);
    particlesCard(board);
    // Comes after the cards, since it looks up the "backdrop" card on the board.
    blurModal(board, gallery);
    return page;
}

} // namespace gallery

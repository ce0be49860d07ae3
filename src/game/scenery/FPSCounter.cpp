/*
 * Measures every frame in Count but writes the text only once a second in Report, which a routine
 * started in onEnable calls. Create builds the readout inactive, and Toggle switches its node.
 */
#include "game/scenery/FPSCounter.hpp"

#include "engine/app/FramePacer.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Build.hpp"
#include "game/ui/TeskText.hpp"

#include <cstdio>
#include <string>

namespace game {

FPSCounter& FPSCounter::Create(engine::Node& parent, const engine::FramePacer* pacer) {
    using namespace engine::ui;
    FPSCounter* counter = nullptr;
    build(parent, "fpsCounter").anchor(TopRight).at(-20, -20).size(1100, 48).active(false)
        .with<engine::Panel>([](engine::Panel& p) {
            p.color = engine::Color::rgba(0x012728CC);
            p.cornerRadius = 12;
        })
        .with<FPSCounter>(pacer)
        .bind(counter);
    // Eight placeholders, one for each of $0 to $7 in the template; Report must pass its values in
    // that same order.
    TeskText& text = TeskText::Create(kTemplate, std::vector<std::string>(8, "0"), counter->node(), "fpsText");
    text.node().rect().stretch(8);
    text.setFontSize(26);
    text.setCharacterSpacing(0);
    text.setWrapping(false);
    text.setAlignment(engine::TextAlign::Right);
    text.verticalAlign = engine::VerticalAlign::Middle;
    counter->text = text;
    return *counter;
}

void FPSCounter::onEnable() {
    // The frame rates start over whenever the readout is enabled, while droppedFrames keeps
    // following the pacer's own total.
    fps = lastFps = avgFps = minFps = maxFps = 0;
    startRoutine(everySecond());
}

engine::Routine FPSCounter::everySecond() {
    for (;;) {
        co_await engine::wait(1);
        Report();
    }
}

void FPSCounter::update(float dt) {
    const float measured = pacer_ ? static_cast<float>(pacer_->lastInterval()) : 0.f;
    // The pacer's interval is used only when positive; otherwise the frame's dt stands in.
    Count(measured > 0 ? measured : dt);
    if (pacer_) droppedFrames = pacer_->dropped();
}

void FPSCounter::Count(float unscaledFrameTime) {
    if (unscaledFrameTime <= 0) return;
    frameMs = unscaledFrameTime * 1000;
    if (fps != 0) lastFps = fps;
    fps = static_cast<int>(1 / unscaledFrameTime);
    if (minFps == 0 || fps < minFps) minFps = fps;
    // With 0 meaning not measured, the first frame sets both the lowest and the highest.
    if (maxFps == 0 || fps > maxFps) maxFps = fps;
    // A running average that halves the past's weight each frame.
    if (lastFps != 0) avgFps = static_cast<int>((fps + (avgFps != 0 ? avgFps : lastFps)) * 0.5);
}

void FPSCounter::Report() {
    TeskText* t = text.get();
    if (!t) return;
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.2f", frameMs);
    t->SetTemplateValues({std::to_string(avgFps), std::to_string(minFps), std::to_string(maxFps), std::to_string(fps),
                          std::to_string(ffmpegInit), std::to_string(ffmpegPlay), ms, std::to_string(droppedFrames)});
}

void FPSCounter::Toggle() { node().setActive(!node().activeSelf()); }

} // namespace game

#include "engine/app/App.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Panel.hpp"
#include "engine/text/Text.hpp"
#include "gallery/Gallery.hpp"

#include <cstdio>

namespace {

// Stands in for the game's start-up until it exists: the title's colours and the game's name.
void showTitlePlaceholder(engine::App& app) {
    using namespace engine;
    // The backdrop is the clear colour: a window-sized panel would only paint over it.
    app.renderer().clearColor = Color::rgb(0x023738);
    Node& title = app.scene().root().addChild("title");
    title.rect().stretch();
    Node& plate = title.addChild("name-plate");
    plate.rect().sizeDelta = {900, 220};
    plate.rect().anchoredPosition = {0, 120};
    auto& panel = plate.addComponent<Panel>();
    panel.color = Color::rgb(0x012728);
    panel.cornerRadius = 60;
    panel.borderWidth = 8;
    panel.borderColor = Color::rgb(0x6BE9BE);
    Node& name = plate.addChild("name");
    name.rect().stretch();
    auto& text = name.addComponent<Text>();
    text.setText("<b>Hugo's Feed</b>");
    text.setFontSize(110);
    text.setAlignment(TextAlign::Center);
    text.verticalAlign = VerticalAlign::Middle;
    text.color = Color::rgb(0xBAFBFF);
}

} // namespace

int main(int argc, char** argv) {
    auto line = engine::CommandLine::parse(argc, argv);
    if (!line.options) {
        if (!line.error.empty()) engine::Log::error(line.error);
        std::fprintf(line.exitCode ? stderr : stdout, "%s\n", engine::CommandLine::usage());
        return line.exitCode;
    }
    engine::App app(*line.options);
    if (!app.ok()) return 1;
    if (line.options->gallery) gallery::build(app);
    else showTitlePlaceholder(app);
    return app.run();
}

// The settings and progress file readers on arbitrary file text: the settings map merge, the
// help-topic flags, the first-run flags and the Mother of Hens rounds.
#include "engine/platform/Log.hpp"
#include "game/persistence/SettingsFiles.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setSink([](engine::LogLevel, std::string_view) {}), true);
    (void)quiet;
    using game::SettingsFiles;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    auto settings = SettingsFiles::DefaultSettings();
    SettingsFiles::MergeSettings(text, settings);
    // Merging never adds or drops keys, and never takes "version" from the file.
    if (settings.size() != SettingsFiles::DefaultSettings().size() || settings["version"] != "1.0") __builtin_trap();
    bool complete = false;
    SettingsFiles::ParseMotherRounds(settings["mother_round"], complete);
    SettingsFiles::ParseMotherRounds(text, complete);

    auto shown = SettingsFiles::ParseTutorialShown(text, complete);
    if (shown.find("remind_chance") == shown.end()) __builtin_trap();

    if (auto flags = SettingsFiles::ParseCreationFlags(text)) {
        if (SettingsFiles::ParseCreationFlags(SettingsFiles::FormatCreationFlags(*flags)) != flags) __builtin_trap();
    }
    return 0;
}

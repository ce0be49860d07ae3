/*
 * Finds the slot folders that hold a usable save and reconciles them with the two numbers in
 * slots.dat. Scan lists the folders first, because the current index is a position in that list
 * and can only be checked once its length is known. It then reads, repairs or creates slots.dat.
 * The same slotsText builds both what is written and what an existing file is compared with.
 */
#include "game/persistence/SaveSlots.hpp"

#include "engine/platform/Log.hpp"
#include "game/util/Util.hpp"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using engine::Log;

constexpr std::string_view kSlotsFile = "slots.dat";

// Whether the folder's save can be listed: it parses as an object whose version is not deleted.
bool isListedSave(const engine::Storage& storage, const std::string& folder) {
    auto content = storage.read(folder + "/save.dat");
    if (!content) return false;
    // Parsing without exceptions gives a discarded value for bad text, which is not an object and
    // so fails the next test.
    auto save = nlohmann::json::parse(*content, nullptr, false);
    if (!save.is_object()) {
        Log::errorf("LOADING ERROR: LoadWithAssetPreload() - unknown save format | skipping slot folder: ", folder);
        return false;
    }
    auto version = save.find("version");
    // A save without a version cannot be marked deleted, so it is listed.
    if (version == save.end()) return true;
    // A version that is not text is searched in its JSON form, so the number 1.0 is read as "1.0"
    // and listed.
    std::string text = version->is_string() ? version->get<std::string>() : version->dump();
    return text.find("deleted") == std::string::npos;
}

// What slots.dat holds: the next slot's number and the current slot's index.
std::string slotsText(int nextSlotNumber, int currentSlotIndex) {
    return std::to_string(nextSlotNumber) + " " + std::to_string(currentSlotIndex);
}

} // namespace

bool SaveSlots::WriteSlotsFile(const engine::Storage& storage, int nextSlotNumber, int currentSlotIndex) {
    return storage.write(kSlotsFile, slotsText(nextSlotNumber, currentSlotIndex));
}

SaveSlots SaveSlots::Scan(const engine::Storage& storage, int nextSlotNumber, int currentSlotIndex) {
    SaveSlots slots;
    // The numbers passed in last only when slots.dat exists but does not hold two words; the other
    // paths replace them.
    slots.nextSlotNumber = nextSlotNumber;
    slots.currentSlotIndex = currentSlotIndex;
    auto folders = storage.listFolders("");
    slots.folderCount = static_cast<int>(folders.size());
    for (const auto& folder : folders) {
        // The cheap tests come first, so other folders are neither parsed nor logged as broken
        // saves. The prefix must stand at the very start of the name.
        if (folder.rfind("Slot", 0) == 0 && storage.exists(folder + "/save.dat") && isListedSave(storage, folder)) {
            slots.slotFolders.push_back(folder);
        }
    }
    int found = static_cast<int>(slots.slotFolders.size());

    if (auto content = storage.read(kSlotsFile)) {
        std::string_view text = *content;
        size_t space = text.find(' ');
        // Exactly one space is required: "12 3" gives next slot 12 and index 3, while "12" or "12
        // 3 4" goes to the error branch. A word that is not a number becomes 0.
        bool twoWords = space != std::string_view::npos && text.find(' ', space + 1) == std::string_view::npos;
        if (twoWords) {
            slots.nextSlotNumber = Util::ParseInt(text.substr(0, space)).value_or(0);
            slots.currentSlotIndex = Util::ParseInt(text.substr(space + 1)).value_or(0);
        } else {
            size_t words = 1;
            // Each space adds one to a start of 1, so "12 3 4" reports 3 words.
            for (char c : text) words += c == ' ';
            Log::errorf("TITLE CONTROLLER START 'slots.dat' LOADED - BUT NOT 2 WORDS FOUND: ", slots.nextSlotNumber,
                        " ", slots.currentSlotIndex, " | words: ", words);
            // The copy is made before the repair below can overwrite the file.
            if (storage.write(std::string(kSlotsFile) + ".bad", text)) Log::error("TITLE CONTROLLER START: kept the unreadable 'slots.dat' as 'slots.dat.bad'");
        }
        // Valid indices run from 0 to found - 1: with 2 saves listed, index 2 is reset to 0. With
        // none listed, the index is 0 in any case.
        if (found == 0 || slots.currentSlotIndex < 0 || slots.currentSlotIndex >= found) {
            slots.currentSlotIndex = 0;
            // A file that already says so is not written again (and synced) at every start.
            if (text != slotsText(slots.nextSlotNumber, 0)) WriteSlotsFile(storage, slots.nextSlotNumber, slots.currentSlotIndex);
            Log::infof("TITLE CONTROLLER START: MANUAL DELETE DETECTED - FIXING 'slots.dat' - current slot index: ",
                       slots.currentSlotIndex);
        }
    } else if (found == 0) {
        slots.nextSlotNumber = 1;
        slots.currentSlotIndex = 0;
        WriteSlotsFile(storage, slots.nextSlotNumber, slots.currentSlotIndex);
        Log::infof("TITLE CONTROLLER START: 'slots.dat' NOT FOUND - current slot index: ", slots.currentSlotIndex);
    } else {
        slots.nextSlotNumber = found + 1;
        slots.currentSlotIndex = 0;
        WriteSlotsFile(storage, slots.nextSlotNumber, slots.currentSlotIndex);
        Log::infof("TITLE CONTROLLER START: 'slots.dat' NOT FOUND (but save folders exist) - current slot index: ",
                   slots.currentSlotIndex);
    }
    return slots;
}

} // namespace game

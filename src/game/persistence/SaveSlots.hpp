#pragma once
// The save slots: folders "Slot…" of the data folder that hold a "save.dat", and "slots.dat" with
// the next slot number and the current slot's index.
#include "engine/platform/Storage.hpp"

#include <string>
#include <vector>

namespace game {

struct SaveSlots {
    std::vector<std::string> slotFolders;
    int nextSlotNumber = 1;
    int currentSlotIndex = 0;
    int folderCount = 0; // every subfolder of the data folder, slot or not

    // Lists the slots (deleted ones and unreadable saves left out, the latter with a log line),
    // then reads "slots.dat", repairing or creating it when it does not fit the slots found.
    // `nextSlotNumber` and `currentSlotIndex` start from the given values.
    static SaveSlots Scan(const engine::Storage& storage, int nextSlotNumber, int currentSlotIndex);

    // "slots.dat": the next slot number, one space, the current slot index.
    static bool WriteSlotsFile(const engine::Storage& storage, int nextSlotNumber, int currentSlotIndex);
};

} // namespace game

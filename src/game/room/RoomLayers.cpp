/*
 * Holds the room's look as a tree of layers with a flat list of pointers to its pictures. The
 * Enable methods find a layer by its index path and show or hide pictures, and every such change
 * goes through setVisible, which keeps the revision right for views. The flat list fixes the order
 * of the saved flags, so changing the tree's shape changes what an existing flag list means.
 */
#include "game/room/RoomLayers.hpp"

#include "engine/platform/Log.hpp"

#include <algorithm>
#include <utility>

namespace game {
namespace {

using engine::Log;

const std::string kRoomFolder = "Images/little human/room/";

RoomLayer picture(const std::string& folder, int index) {
    std::string name = std::to_string(index);
    return {name, kRoomFolder + folder + name, false, {}};
}

RoomLayer container(const std::string& folder, int index, int pictureCount) {
    std::string name = std::to_string(index);
    RoomLayer layer{name, "", false, {}};
    for (int i = 0; i < pictureCount; ++i) layer.children.push_back(picture(folder + name + "/", i));
    return layer;
}

// The room as docs/art.md draws it: how many pictures each group holds, and the containers of
// Hugo's stages (group 6) and of the paranoia corners (group 7).
std::vector<RoomLayer> roomTree() {
    const int flatVariants[RoomLayers::kGroupCount] = {6, 7, 3, 6, 7, 1, 1, 5};
    std::vector<RoomLayer> groups;
    for (int g = 0; g < RoomLayers::kGroupCount; ++g) {
        std::string folder = std::to_string(g) + "/";
        RoomLayer group{std::to_string(g), "", false, {}};
        for (int v = 0; v < flatVariants[g]; ++v) group.children.push_back(picture(folder, v));
        groups.push_back(std::move(group));
    }
    auto& hugo = groups[RoomLayers::kHugoGroup].children;
    // Picture 0 is already in the list, so the container for `stat` lands at index `stat`, which
    // is what paths such as {6, 5, 3} count on.
    for (int stat = 1; stat <= 6; ++stat) hugo.push_back(container("6/", stat, stat == 5 ? 4 : 3));
    groups[7].children.push_back(container("7/", 5, 3));
    groups[7].children.push_back(container("7/", 6, 1));
    return groups;
}

void collectPictures(RoomLayer& layer, std::vector<RoomLayer*>& out) {
    // A layer's own picture comes before those of its children; RoomLayersView builds its images
    // in the same order.
    if (!layer.picture.empty()) out.push_back(&layer);
    for (auto& child : layer.children) collectPictures(child, out);
}

} // namespace

RoomLayers::RoomLayers() : groups_(roomTree()) {
    // These pointers reach into the vectors of groups_, so no layer may be added or removed from
    // here on.
    for (auto& group : groups_) collectPictures(group, pictures_);
    // ResetRoom leaves group 5 alone, so the furniture has to be shown here.
    if (RoomLayer* furniture = find({5, 0})) setVisible(*furniture, true);
    ResetRoom();
}

RoomLayer* RoomLayers::find(std::initializer_list<int> path) {
    return const_cast<RoomLayer*>(std::as_const(*this).find(path));
}

const RoomLayer* RoomLayers::find(std::initializer_list<int> path) const {
    const std::vector<RoomLayer>* level = &groups_;
    const RoomLayer* layer = nullptr;
    // An empty path runs no step and gives null without a log line.
    for (int index : path) {
        if (index < 0 || index >= static_cast<int>(level->size())) {
            std::string text;
            for (int i : path) text += (text.empty() ? "" : "/") + std::to_string(i);
            Log::errorf("Room layers: no layer at ", text, " - nothing shown or hidden");
            return nullptr;
        }
        layer = &(*level)[static_cast<size_t>(index)];
        level = &layer->children;
    }
    return layer;
}

void RoomLayers::setVisible(RoomLayer& layer, bool visible) {
    // Containers have no look of their own, and an unchanged flag must not raise the revision, or
    // views would redraw for nothing.
    if (layer.picture.empty() || layer.visible == visible) return;
    layer.visible = visible;
    ++revision_;
}

void RoomLayers::hideAll(RoomLayer& layer) {
    setVisible(layer, false);
    for (auto& child : layer.children) hideAll(child);
}

void RoomLayers::EnableRoomLayer(int layer, int score, bool hideSiblings) {
    RoomLayer* group = find({layer});
    RoomLayer* variant = find({layer, score});
    // Both layers are looked up before anything is hidden, so a wrong index leaves the group as it
    // was.
    if (!group || !variant) return;
    if (hideSiblings) hideAll(*group);
    setVisible(*variant, true);
    Log::infof("EnableRoomLayer: group ", group->name, " | variant ", variant->name, " | hide siblings: ",
               hideSiblings ? "True" : "False");
}

void RoomLayers::EnableHugoLayer(int score, int value) {
    RoomLayer* hugo = find({kHugoGroup});
    if (!hugo || !find({kHugoGroup, score})) return;
    if (score == 0) {
        hideAll(*hugo);
        setVisible(*find({kHugoGroup, 0}), true);
        return;
    }
    // Values count from 1: value 2 gives stage 1, and 0 or less gives stage 0. Stat 5 has four
    // pictures, so its value 4 gives stage 3, where the other stats stop at 2.
    int stage = std::clamp(value - 1, 0, score == 5 ? 3 : 2);
    // The vegetation's first two stages are leaves drawn over whichever Hugo is shown.
    if (score != 4 || stage == 2) hideAll(*hugo);
    if (RoomLayer* picture = find({kHugoGroup, score, stage})) setVisible(*picture, true);
}

void RoomLayers::ResetRoom() {
    EnableRoomLayer(0, 0, true);
    EnableRoomLayer(1, 0, true);
    hideAll(groups_[2]);
    EnableRoomLayer(3, 0, true);
    EnableRoomLayer(4, 0, true);
    EnableHugoLayer(0, 0);
    // Hides the pictures in the containers 5 and 6 too, leaving only variant 0 shown.
    hideAll(groups_[7]);
    setVisible(groups_[7].children[0], true);
}

std::vector<bool> RoomLayers::GetHugoRoomLayersVisbilityList() const {
    std::vector<bool> flags;
    flags.reserve(pictures_.size());
    for (const RoomLayer* layer : pictures_) flags.push_back(layer->visible);
    return flags;
}

void RoomLayers::SetHugoRoomLayersVisbility(const std::vector<bool>& roomLayers) {
    if (roomLayers.size() != pictures_.size()) {
        Log::errorf("SetHugoRoomLayersVisbility: ", roomLayers.size(), " flags for ", pictures_.size(),
                    " room pictures - the flags there are applied, the other pictures keep their look");
    }
    // Goes by position up to the shorter length, so with too few flags the last pictures stay
    // untouched.
    for (size_t i = 0; i < std::min(roomLayers.size(), pictures_.size()); ++i) setVisible(*pictures_[i], roomLayers[i]);
}

int RoomLayers::activeFriendCount() const {
    // Child 3 of Hugo's group is the container whose three stages stand for one, two and three
    // friends.
    const auto& stages = groups_[kHugoGroup].children[3].children;
    for (int stage = 0; stage < 3; ++stage) {
        if (stages[static_cast<size_t>(stage)].visible) return stage + 1;
    }
    return 0;
}

std::optional<std::string> RoomLayers::ambientChickClip() const {
    const auto& stages = groups_[kHugoGroup].children[3].children;
    // One or two friends share the low clip; only the third stage alone gives the other.
    if (stages[0].visible || stages[1].visible) return "chicsLow";
    if (stages[2].visible) return "chicsMid";
    return std::nullopt;
}

} // namespace game

#pragma once
// Hugo's room as data: the layer groups 0 to 7 under `roomLayers`, each a tree of variants, every
// variant a picture (or a container of pictures) that is shown or hidden. The game rules change
// it; the room screen draws it (RoomLayersView) and the save keeps its look as one flag per picture.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct RoomLayer {
    std::string name;    // the child's index as text; log lines and node names use it
    std::string picture; // "Images/little human/room/…", empty for a container
    bool visible = false;
    std::vector<RoomLayer> children;
};

class RoomLayers {
public:
    static constexpr int kGroupCount = 8;
    static constexpr int kHugoGroup = 6;

    // The room of a fresh level: the furniture of group 5 and the look of ResetRoom.
    RoomLayers();
    RoomLayers(const RoomLayers&) = delete;
    RoomLayers& operator=(const RoomLayers&) = delete;

    // In group `layer`, optionally hides every picture first, then shows variant `score`.
    void EnableRoomLayer(int layer, int score, bool hideSiblings);
    // Shows Hugo's variant group `score` (0 plain Hugo, 1 to 6 by stat) at the stage `value` picks.
    void EnableHugoLayer(int score, int value);
    void ResetRoom();

    // One flag per picture, in hierarchy order (`roomLayersImageList`).
    std::vector<bool> GetHugoRoomLayersVisbilityList() const;
    void SetHugoRoomLayersVisbility(const std::vector<bool>& roomLayers);

    // The layer at a path of child indices from `roomLayers` ({7, 6, 0}); null, logged, when there is none.
    RoomLayer* find(std::initializer_list<int> path);
    const RoomLayer* find(std::initializer_list<int> path) const;
    // Hides the layer's own picture and every picture below it.
    void hideAll(RoomLayer& layer);
    void setVisible(RoomLayer& layer, bool visible);

    // How many of Hugo's chicken friends are animated: one, two or all three by his kindness stage
    // (the first stage shown wins), none while no kindness stage is shown.
    int activeFriendCount() const;
    // The ambient chick sound the room plays: "chicsLow", "chicsMid" or none.
    std::optional<std::string> ambientChickClip() const;

    const std::vector<RoomLayer>& groups() const { return groups_; }
    // Every picture in hierarchy order.
    const std::vector<RoomLayer*>& pictures() const { return pictures_; }
    // Counts every change of a flag, so that a view redraws only after one.
    uint64_t revision() const { return revision_; }

private:
    std::vector<RoomLayer> groups_;
    std::vector<RoomLayer*> pictures_;
    uint64_t revision_ = 0;
};

} // namespace game

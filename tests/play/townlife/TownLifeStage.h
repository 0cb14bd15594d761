#pragma once
// Helpers of the town-life scenarios: a town building put down inland from the dock, the player stood
// before it facing it, and a record of the top banners shown while frames pass.
#include "../talk/TalkStage.h"
#include "support/IslandSpots.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <string>
#include <vector>

namespace fm::test {

/// Puts a town building (a tile object key) down inland from the dock, as its deed would, and returns
/// its first tile; (-1, -1) when it never stands.
inline ivec2 placeTownObject(const char* key, int skip) {
    const int id = ObjectTables::objectId(key);
    const ivec2 at = inlandTile(skip);
    if (id < 0) return {-1, -1};
    NetworkMapSharer::Instance->RpcPlaceMultiTiledObject(id, at.x, at.y, 1);
    if (!runFor(120, [&] { return WorldManager::instance()->onTileMap(at.x, at.y) == id; })) return {-1, -1};
    return at;
}

/// Stands the player on the tile south of `tile`, facing north toward it, and lets the view settle.
inline bool faceFromSouth(CharMovement& player, ivec2 tile, const std::function<void()>& step) {
    const WorldManager& world = *WorldManager::instance();
    const ivec2 stand = tile + ivec2(0, -1);
    const vec3 at(2.0f * stand.x, static_cast<float>(world.heightMap(stand.x, stand.y)) + 0.5f, 2.0f * stand.y);
    putPlayer(player, at);
    player.object().setEulerAngles({0, 0, 0});
    for (int i = 0; i < 30; ++i) step();
    player.object().setEulerAngles({0, 0, 0});
    step();
    return true;
}

inline std::string talkName() {
    const ConversationManager* runner = ConversationManager::manage;
    const ConversationObject* convo = runner ? runner->conversationToReadThrough : nullptr;
    return convo ? convo->name : std::string();
}

inline bool optionsShown() {
    const ConversationManager* runner = ConversationManager::manage;
    return runner && runner->inOptionScreen && !runner->optionButtons.empty();
}

/// Clicks through the running talk's lines until its options show, then takes option `k` by the arrow
/// keys and Enter; false when no options come.
inline bool chooseOption(int k, const std::function<void()>& step, int maxFrames = 2400) {
    for (int f = 0; f < maxFrames && !optionsShown(); ++f) {
        Input::simulate("<Mouse>/leftButton", f % 20 < 2 ? 1 : 0);
        step();
    }
    Input::simulate("<Mouse>/leftButton", 0);
    if (!optionsShown()) return false;
    for (int i = 0; i < 12; ++i) step();
    for (int i = 0; i < k; ++i) tap("downArrow", step);
    tap("enter", step);
    return true;
}

/// Steps frames and notes every top banner queued meanwhile, with its second line.
struct BannerWatch {
    std::vector<std::string> shown;
    std::size_t seen = 0;

    void note() {
        const NotificationManager* notices = NotificationManager::manage;
        if (!notices) return;
        // The queue empties as banners finish: what is new is what was not there a frame ago.
        if (notices->toNotify.size() < seen) seen = 0;
        for (std::size_t i = seen; i < notices->toNotify.size(); ++i)
            shown.push_back(notices->toNotify[i] + " | " + notices->subTextNot[i]);
        seen = notices->toNotify.size();
    }
    void step() {
        note();
        frame();
        note();
    }
    bool saw(const std::string& part) {
        note();
        for (const std::string& s : shown)
            if (s.find(part) != std::string::npos) return true;
        return false;
    }
    std::string all() const {
        std::string out;
        for (const std::string& s : shown) out += "[" + s + "] ";
        return out;
    }
};

} // namespace fm::test

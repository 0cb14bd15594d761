#pragma once
// Helpers of the town-life scenarios: a town building put down inland from the dock, the player stood
// before it facing it, a request for the board, and a record of the top banners shown while frames pass.
#include "../talk/TalkStage.h"
#include "items/catalogue/Inventory.h"
#include "support/IslandSpots.h"
#include "townlife/board/BulletinBoard.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>
#include <string>
#include <vector>

namespace fm::test {

/// As hostByTheDock, in a window large enough to look at, with the title menu put away.
inline CharMovement* hostTownByTheDock(int width, int height) {
    startMainScene(width, height);
    if (testing::Test::HasFatalFailure() || !hostSharedIsland()) return nullptr;
    Network::spawn(NetworkNavMesh::nav->object());
    if (!runFor(300, [] { return localPlayer() != nullptr; })) return nullptr;
    if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
    putPlayer(*localPlayer(), dock() + vec3(0, 1, 0));
    return localPlayer();
}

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

/// A crafting request pinned by resident `posterNo`: three planks in two days, for 3600 in money.
inline PostOnBoard plankRequest(int postTextId, int posterNo) {
    const Inventory& pockets = *Inventory::instance();
    PostOnBoard post;
    post.postTextId = postTextId;
    post.postedByNpcId = posterNo;
    post.templateType = BulletinBoard::craftingRequest;
    post.daysToComplete = 2;
    post.requiredItem = pockets.idOfKey("woodPlank");
    post.requireItemAmount = 3;
    post.rewardId = pockets.moneyItem;
    post.rewardAmount = 3600;
    return post;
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
    /// The queue as it stood a frame ago: banners leave from its front and join at its back.
    std::vector<std::string> queued;

    void note() {
        const NotificationManager* notices = NotificationManager::manage;
        if (!notices) return;
        std::vector<std::string> now;
        for (std::size_t i = 0; i < notices->toNotify.size(); ++i)
            now.push_back(notices->toNotify[i] + " | " + notices->subTextNot[i]);
        // The longest tail of the old queue that the new one starts with is what is still waiting.
        std::size_t kept = 0;
        for (std::size_t drop = 0; drop <= queued.size(); ++drop) {
            const std::size_t n = queued.size() - drop;
            if (n <= now.size() &&
                std::equal(queued.begin() + static_cast<std::ptrdiff_t>(drop), queued.end(), now.begin())) {
                kept = n;
                break;
            }
        }
        for (std::size_t i = kept; i < now.size(); ++i) shown.push_back(now[i]);
        queued = std::move(now);
    }
    void step() { stepWith(frame); }
    /// One frame stepped by `stepper` (a guest's own step), noting the banners on either side of it.
    void stepWith(const std::function<void()>& stepper) {
        note();
        stepper();
        note();
    }
    bool saw(const std::string& part) {
        note();
        for (const std::string& s : shown)
            if (s.find(part) != std::string::npos) return true;
        return false;
    }
    int count(const std::string& part) {
        note();
        int n = 0;
        for (const std::string& s : shown) n += s.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::string all() const {
        std::string out;
        for (const std::string& s : shown) out += "[" + s + "] ";
        return out;
    }
};

} // namespace fm::test

#pragma once
// A shop's room with its keeper at the counter, for the scenarios that buy at stalls: the world shared,
// the player on open ground, the room its door makes three tiles away, and the keeper moved in, alive
// and counted as at work there. Also the stall of a kind and slot, and the keys a buyer presses.
#include "play/player/PlayerStage.h"
#include "play/town/TownTalk.h"

#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/map/NPCMapAgent.h"
#include "residents/schedule/Locations.h"
#include "town/doors/BuildingInterior.h"
#include "town/doors/LoadBuildingInsides.h"
#include "trade/shop/ShopBuyDrop.h"
#include "world/grid/WorldManager.h"

#include <cstdlib>
#include <functional>

namespace fm::test {

/// The live resident with this number on this peer, or null.
inline NPCAI* liveResidentNo(int npcNo) {
    for (NPCAI* ai : Scene::current().findObjectsOfType<NPCAI>())
        if (!ai->isSign && ai->NPCNo == npcNo && ai->isSpawned() && !ai->object().destroyPending()) return ai;
    return nullptr;
}

/// The stall of a kind in its slot, or null.
inline ShopBuyDrop* stallOfSlot(StallType kind, int slot) {
    for (ShopBuyDrop* s : ShopBuyDrop::all())
        if (s->stall.myStallType == kind && s->stall.shopStallNo == slot) return s;
    return nullptr;
}

/// Interact held long enough to count as a press.
inline void pressInteract(Game& game) {
    Input::simulate("<Keyboard>/f", 1);
    game.step(30);
    Input::simulate("<Keyboard>/f", 0);
    game.step();
}

/// Clicks until the running conversation and what it opened are over.
inline bool readToTheEnd(Game& game) {
    return clickUntil(game, [] { return !ConversationManager::IsConversationActive(); });
}

struct ShopStage {
    PlayerStage stage;
    /// The interior's template, its keeper and the place the keeper works.
    const char* interior;
    int keeperNo;
    Locations location;
    BuildingInterior* room = nullptr;
    NPCAI* keeper = nullptr;

    ShopStage(int seed, const char* interior, int keeperNo, Locations location)
        : stage(seed, std::getenv("FENMOOR_SHOTS") != nullptr), interior(interior), keeperNo(keeperNo),
          location(location) {}

    /// The room stands and its keeper is alive and at the counter; false when any of it did not come.
    bool ready() {
        if (!stage.ready()) return false;
        stage.shareWorld(30);
        if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
        Network::spawn(NetworkNavMesh::nav->object());
        if (!stage.placeInOpen(6)) return false;
        Game& game = stage.game();
        const ivec2 tile = WorldManager::tileOf(stage.player().object().position()) + ivec2(3, 3);
        room = LoadBuildingInsides::interiorFor(tile.x, tile.y, interior);
        if (!room) return false;
        room->room()->setActive(true);
        NPCManager& roster = *NPCManager::manage;
        roster.moveInNPC(keeperNo);
        roster.getMapAgentForNPC(keeperNo)->currentPosition = stage.player().object().position();
        const int n = keeperNo;
        if (!game.waitFor([n] { return liveResidentNo(n) && liveResidentNo(n)->agentReady(); }, 900)) return false;
        keeper = liveResidentNo(keeperNo);
        return keepCounter();
    }

    /// The keeper counts as at work in its shop (its walk about town is not what is tried here).
    bool keepCounter() {
        NPCBuildingDoors* counter = room->object().get<NPCBuildingDoors>();
        return stage.game().waitFor(
            [this, counter] {
                NPCManager::manage->getMapAgentForNPC(keeperNo)->desire.lastWalkedInto = counter;
                return keeper->isAtWork() && NPCManager::manage->getVendorNPC(location) == keeper;
            },
            900);
    }
};

} // namespace fm::test

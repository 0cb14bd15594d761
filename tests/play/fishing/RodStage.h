#pragma once
// What the rod scenarios share: a bank to fish from (dry land with open water running straight out
// ahead), the player's rod parts, a fish set in the water under the bobber, and the presses of the
// use button.
#include "../condition/ToysStage.h"
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "support/PeerGroup.h"
#include "tools/fishing/FishingRodCastAndReel.h"
#include "tools/fishing/NetworkFishingRod.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>

namespace fm::test::fishing {

inline std::string text(vec3 v) { return fmt::format("{} {} {}", v.x, v.y, v.z); }
inline vec3 parse(const std::string& s) {
    vec3 v(0);
    std::sscanf(s.c_str(), "%f %f %f", &v.x, &v.y, &v.z);
    return v;
}

/// Dry land at the water's edge with water on every one of the next `reach` tiles east (+x).
inline bool bankFacingEast(ivec2 t, int reach = 11) {
    const WorldManager& w = *WorldManager::instance();
    if (!WorldManager::isPositionOnMap(t.x, t.y) || !WorldManager::isPositionOnMap(t.x + reach, t.y)) return false;
    if (w.waterMap(t.x, t.y) || w.heightMap(t.x, t.y) < 1 || w.onTileMap(t.x, t.y) > 0) return false;
    for (int k = 1; k <= reach; ++k)
        if (!w.waterMap(t.x + k, t.y) || w.heightMap(t.x + k, t.y) > -1) return false;
    return true;
}

/// Host and guest side by side: a bank near the dock, and another `apart` tiles north of it, both with
/// water straight out east; -1 when the island has none.
inline ivec2 banksSideBySide(int apart) {
    return toys::nearestTile(GenerateMap::instance()->landmarks.startingDockPosition,
                             [&](ivec2 t) { return bankFacingEast(t) && bankFacingEast(t + ivec2(0, apart)); });
}

/// The other player on this peer, once it has come.
inline CharMovement* otherPlayer(const CharMovement& me) {
    for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>())
        if (c != &me && c->isSpawned()) return c;
    return nullptr;
}

inline NetworkFishingRod* rodOf(CharMovement& player) { return player.get<NetworkFishingRod>(); }
inline FishingRodCastAndReel* heldRod(CharMovement& player) {
    NetworkFishingRod* rod = rodOf(player);
    return rod ? rod->connectedFishingRod.get() : nullptr;
}

inline void pressUse(bool down) { Input::simulate("<Mouse>/leftButton", down ? 1 : 0); }

/// Host: a fish alive in the water at a point, of a species its water holds at this hour.
inline AnimalAI* fishAt(vec3 at) {
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    return nav ? nav->SpawnAnAnimalOnTile(10, math::roundHalfEven(at.x / 2), math::roundHalfEven(at.z / 2)) : nullptr;
}

/// Every creature of the fish kind alive on this peer.
inline int fishAlive() {
    int n = 0;
    for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>())
        if (a->animalId == 1 && a->object().activeInHierarchy() && a->isSpawned()) ++n;
    return n;
}

/// A guest's start: joined, stood on the bank its host named (setting BANK) facing the water, with the
/// rod of that key in hand; its player, or null.
inline CharMovement* guestOnBank(PeerChild& me, const Frame& frame, const std::string& rodKey) {
    CharMovement* player = toys::joinIsland(me);
    if (!player || !toys::standAt(frame, *player, parse(peerSetting("BANK")), 90)) return nullptr;
    holdItem(rodKey, 150);
    for (int i = 0; i < 30; ++i) frame();
    return player;
}

} // namespace fm::test::fishing

/*
 * Keeps the list of connected players and the list of sleepers, and starts the next day once the
 * two agree. A player is added to four parallel lists at one shared index and removed from all of
 * them together, so an index found in one holds for the rest. Sleepers are counted into a synced
 * number whose change hook announces progress and, on the server, may start the day.
 * checkSleepingList tests the same condition again, for when the hook could not act. The static
 * nav points at the copy in use, which passes from the scene's own to the spawned one.
 */
#include "multiplayer/session/NetworkNavMesh.h"

#include "engine/core/Fault.h"
#include "engine/math/Maths.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/RealWorldTimeLight.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"

#include "presentation/map/RenderMap.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace fm {

NetworkNavMesh* NetworkNavMesh::nav = nullptr;

void NetworkNavMesh::onCreate() {
    if (!nav) nav = this;
    // Replaces whatever distance was authored: 10 tiles x 2 units x (3 + 1) gives 80.
    animalDistance = static_cast<float>(chunkSize * WorldManager::tileSize * (chunkViewDistance + 1));
}

void NetworkNavMesh::onStartClient() {
    if (nav == this) return;
    // The host's copy takes over from the scene's own, keeping the players already listed there.
    if (nav && !nav->isSpawned()) {
        // All four lists are copied together, since an index must mean the same player in each.
        lastCharPos = nav->lastCharPos;
        charsConnected = nav->charsConnected;
        charMovementConnected = nav->charMovementConnected;
        charNetConn = nav->charNetConn;
        nav->object().setActive(false);
    }
    nav = this;
}

void NetworkNavMesh::onDestroy() {
    if (levelChange_)
        if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->onChangeMaps.unsubscribe(levelChange_);
    levelChange_ = 0;
    // A copy that was already replaced leaves the pointer to its successor alone.
    if (nav == this) nav = nullptr;
}

int NetworkNavMesh::indexOf(const Object& character) const {
    for (std::size_t i = 0; i < charsConnected.size(); ++i)
        if (charsConnected[i].get() == &character) return static_cast<int>(i);
    return -1;
}

void NetworkNavMesh::addAPlayer(Object& character) {
    // A second add of the same character would give one player two slots and raise the number of
    // sleepers needed.
    if (indexOf(character) >= 0) return;
    charsConnected.emplace_back(&character);
    charNetConn.emplace_back(character.get<NetworkIdentity>());
    charMovementConnected.emplace_back(character.get<CharMovement>());
    lastCharPos.emplace_back(0, 0);
    RenderMap::trackOtherPlayers(character);
    const NetworkIdentity* identity = character.get<NetworkIdentity>();
    // Only other peers' players are announced. The routine holds a Ref, so it ends by itself if
    // the character goes before its name arrives.
    if (identity && !identity->isLocalPlayer()) startRoutine(waitForNameToChange(Ref<Object>(&character)));
}

void NetworkNavMesh::removeAPlayer(Object& character) {
    const int i = indexOf(character);
    if (i < 0) return;
    // The index was taken before any erase and stays right for all four lists, as each loses just
    // that one entry.
    lastCharPos.erase(lastCharPos.begin() + i);
    charNetConn.erase(charNetConn.begin() + i);
    charMovementConnected.erase(charMovementConnected.begin() + i);
    charsConnected.erase(charsConnected.begin() + i);
    RenderMap::unTrackOtherPlayers(character);
}

int NetworkNavMesh::getPlayerCount() const {
    // Entries whose object is gone are skipped, so this can be lower than the size of the list.
    return static_cast<int>(std::count_if(charsConnected.begin(), charsConnected.end(),
                                          [](const Ref<Object>& c) { return static_cast<bool>(c); }));
}

int NetworkNavMesh::GetMyConnectedId(const CharMovement* character) const {
    // The first player gets -5 and the third -7, so no listed player can be mistaken for the -1 of
    // an unlisted one.
    for (std::size_t i = 0; i < charMovementConnected.size(); ++i)
        if (character && charMovementConnected[i].get() == character) return -(static_cast<int>(i) + 5);
    return -1;
}

vec3 NetworkNavMesh::checkIfPlaceOnNavMeshForDrop(vec3 position) const {
    vec3 point;
    if (!Navigation::nearestPoint(position, 2, point)) return vec3(0);
    // Tiles are 2 units wide and centred on even coordinates: x = 6.8 gives 3.4, tile 3. Exact
    // halves go to the even tile, so x = 5 gives 2.5, tile 2.
    const ivec2 tile{math::roundHalfEven(point.x * 0.5), math::roundHalfEven(point.z * 0.5)};
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(tile.x, tile.y)) return point;
    // A point found on the tile's own surface rests exactly on the ground, not a voxel above it.
    const float ground = static_cast<float>(world->heightMap(tile.x, tile.y));
    // With ground at 3, a point at 3.2 is set down to 3, while one on a deck at 6 keeps its
    // height.
    return std::abs(point.y - ground) <= 1.5f ? vec3(point.x, ground, point.z) : point;
}

Routine NetworkNavMesh::waitForNameToChange(Ref<Object> character) {
    while (character) {
        EquipItemToChar* equip = character->get<EquipItemToChar>();
        if (!equip) co_return;
        if (equip->nameHasBeenUpdated) {
            if (NotificationManager::manage) {
                std::string line = TransLoaderHalper::ToTrans("{0} has joined");
                // A translation without the placeholder is shown as it stands, without the name.
                if (const auto at = line.find("{0}"); at != std::string::npos)
                    line.replace(at, 3, equip->playerName.get());
                NotificationManager::manage->makeTopNotification(line);
            }
            co_return;
        }
        co_await nextFrame();
    }
}

void NetworkNavMesh::addSleepingChar(Object& character) {
    if (isCharSleeping(character)) return;
    sleepingChars.emplace_back(&character);
    // The number is taken from the list's size after each change, so repeated adds or removes
    // cannot make it drift.
    totalCharsSleeping = static_cast<std::int32_t>(sleepingChars.size());
}

void NetworkNavMesh::removeSleepingChar(Object& character) {
    auto at = std::find_if(sleepingChars.begin(), sleepingChars.end(),
                           [&](const Ref<Object>& c) { return c.get() == &character; });
    if (at == sleepingChars.end()) return;
    sleepingChars.erase(at);
    totalCharsSleeping = static_cast<std::int32_t>(sleepingChars.size());
}

bool NetworkNavMesh::isCharSleeping(const Object& character) const {
    return std::any_of(sleepingChars.begin(), sleepingChars.end(),
                       [&](const Ref<Object>& c) { return c.get() == &character; });
}

bool NetworkNavMesh::dayChangeHeldBack() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (clock && (clock->underGround || clock->offIsland)) return true;
    // The building being moved is shared; a host asleep inside it waits until it stands again.
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer && sharer->movingBuilding.get() != -1 && RealWorldTimeLight::IsLocalPlayerInside();
}

void NetworkNavMesh::startNextDay() {
    if (WorldManager* world = WorldManager::instance()) world->nextDay();
    // Emptying the list keeps the next pass from finding everyone asleep again and starting
    // another day.
    sleepingChars.clear();
    totalCharsSleeping = 0;
}

void NetworkNavMesh::onSleepingAmountChange(const std::int32_t&, const std::int32_t& now) {
    const int connected = static_cast<int>(charsConnected.size());
    NotificationManager* notices = NotificationManager::manage;
    if (now == connected) {
        if (notices)
            notices->createChatNotification("<b><color=purple> " + TransLoaderHalper::ToTrans("Sleeping") +
                                            " </color></b>");
        // The same guards as the pass below: underground the day change would wait for ever.
        if (isServer() && connected != 0 && !dayChangeHeldBack()) startNextDay();
    }
    // When the day has just been started above, the number is already 0 and no progress line
    // follows.
    if (totalCharsSleeping.get() != 0 && notices)
        notices->createChatNotification(fmt::format("<b><color=purple> {} </color></b> [{}/{}]",
                                                    TransLoaderHalper::ToTrans("Ready to Sleep"),
                                                    totalCharsSleeping.get(), getPlayerCount()));
}

// Counts only players whose object still exists: with three listed, one of them gone and two
// asleep, the hook compares 2 with 3 and waits, but here 2 equals 2. With nobody present, 0 would
// equal 0, hence the separate test.
void NetworkNavMesh::checkSleepingList() {
    const int players = getPlayerCount();
    if (players == 0 || static_cast<int>(sleepingChars.size()) != players || dayChangeHeldBack()) return;
    startNextDay();
}

REGISTER_BEHAVIOUR(NetworkNavMesh)

} // namespace fm

// The travel scenarios' stage: the player and reshaping stages, compiled once for this folder, and the
// ways to find the lifts and the airship, stand players in them and print whole levels.
#include "../player/PlayerStage.cpp"
#include "../reshape/ReshapeStage.cpp"

#include "LevelStage.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/ConversationManager.h"
#include "residents/conversation/ConversationObject.h"
#include "support/IslandSpots.h"
#include "support/Print.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <fmt/format.h>

#include <cstdio>

namespace fm::test {

void shareAlone(PlayerStage& stage) {
    stage.shareWorld();
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
}

ivec2 findObject(const std::string& key) {
    const WorldManager& w = *WorldManager::instance();
    const int id = ObjectTables::objectId(key);
    for (int y = 0; y < WorldManager::mapSize; ++y)
        for (int x = 0; x < WorldManager::mapSize; ++x)
            if (w.onTileMap(x, y) == id) return {x, y};
    return {-1, -1};
}

bool standInside(const Frame& frame, CharMovement& player, ivec2 origin) {
    // One tile in from the origin along both sides, facing further in: inside any of the lifts and
    // stands, and facing a tile of the same object, where its panel answers.
    if (!standWestOf(frame, player, origin + ivec2(2, 1))) return false;
    keepViewOnPlayer(frame);
    return true;
}

bool standInsideBeside(const Frame& frame, CharMovement& player, ivec2 origin) {
    // Two tiles in from the far corner of the turned footprint (or the origin of a small one): at least
    // two units from the first place, and well inside the riding box of every lift and stand.
    const WorldManager& w = *WorldManager::instance();
    const auto* rules = w.settingsOf(w.onTileMap(origin.x, origin.y));
    if (!rules) return false;
    const Footprint f = rules->footprint(w.rotationMap(origin.x, origin.y));
    const ivec2 spot = origin + ivec2(std::max(f.xExtent - 2, 0), std::max(f.yExtent - 2, 0));
    if (!standWestOf(frame, player, spot + ivec2(1, 0))) return false;
    keepViewOnPlayer(frame);
    return true;
}

void keepViewOnPlayer(const Frame& frame) {
    // The chunk views ride on the camera rig: back on it, with the rig on the player, so the lift
    // stays shown for as long as the player stands in it.
    ChunkLoader* loader = ChunkLoader::instance();
    if (loader && loader->object().parent()) loader->object().setLocalPosition(vec3(0));
    if (CameraController* camera = CameraController::control) camera->moveToFollowing(false);
    if (loader) loader->forceInstantUpdateAtPos();
    for (int i = 0; i < 30; ++i) frame();
}

bool arrivedOn(int level) {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (!sharer || !clock || sharer->tripUnderWay) return false;
    const int here = clock->underGround ? 1 : clock->offIsland ? 2 : 0;
    const bool shared = sharer->serverActive() || (sharer->levelRebuilt && sharer->chunkRequested.empty());
    return here == level && sharer->canUseMineControls && shared;
}

bool talkingOf(const std::string& name) {
    const ConversationManager* talk = ConversationManager::manage;
    return ConversationManager::IsConversationActive() && talk && talk->conversationToReadThrough &&
           talk->conversationToReadThrough->name == name;
}

void readToTheEnd(const Frame& frame) {
    for (int frames = 0; frames < 1800 && ConversationManager::IsConversationActive(); ++frames) {
        Input::simulate(Input::keyPath("enter"), frames % 30 == 29 ? 1 : 0);
        frame();
    }
    Input::simulate(Input::keyPath("enter"), 0);
}

bool travelFrom(const Frame& frame, CharMovement& player, const std::string& standKey, int toLevel) {
    if (!standInside(frame, player, findObject(standKey))) return false;
    const bool byAir = standKey == "airshipMast" || standKey == "landedAirship";
    if (toLevel != 0) givePockets(byAir ? "boardingPass" : "minePass", 1);
    CharPickUp& hands = *player.get<CharPickUp>();
    if (byAir)
        hands.ConfirmUseAirshipTakeOff();
    else
        hands.ConfirmUseMineElevator();
    // The airship's flight is felt aboard for over half a minute before it lands.
    return stepUntil(
        frame, [toLevel] { return arrivedOn(toLevel); }, byAir ? 6000 : 3000);
}

std::uint64_t groundPrint() {
    const WorldManager& w = *WorldManager::instance();
    Print print;
    for (int y = 0; y < WorldManager::mapSize; ++y)
        for (int x = 0; x < WorldManager::mapSize; ++x) {
            print.fold(static_cast<std::uint32_t>(w.heightMap(x, y)));
            print.fold(static_cast<std::uint32_t>(w.tileTypeMap(x, y)));
            print.fold(w.waterMap(x, y));
        }
    return print.value();
}

std::uint64_t levelPrint() {
    Print print;
    for (int y = 0; y < WorldManager::mapSize; y += WorldManager::chunkSize)
        for (int x = 0; x < WorldManager::mapSize; x += WorldManager::chunkSize) print.fold(chunkPrint(x, y));
    return print.value();
}

std::uint64_t printAround(ivec2 tile, int reach) {
    Print print;
    const int cx = tile.x / WorldManager::chunkSize, cy = tile.y / WorldManager::chunkSize;
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x)
            if (x >= 0 && y >= 0 && x < WorldManager::chunksPerSide && y < WorldManager::chunksPerSide)
                print.fold(chunkPrint(x * WorldManager::chunkSize, y * WorldManager::chunkSize));
    return print.value();
}

std::uint64_t containerPrint() {
    Print print;
    for (const Chest& chest : ContainerManager::manage->activeChests) {
        print.fold(static_cast<std::uint32_t>(chest.xPos * 1000 + chest.yPos));
        print.fold(static_cast<std::uint32_t>(chest.placedInWorldLevel));
        for (int slot = 0; slot < Chest::slots; ++slot) {
            print.fold(static_cast<std::uint32_t>(chest.idAt(slot)));
            print.fold(static_cast<std::uint32_t>(chest.stackAt(slot)));
        }
    }
    return print.value();
}

ivec2 nearestContainer(ivec2 from, int reach) {
    const ContainerManager& containers = *ContainerManager::manage;
    return nearestWhere(from, reach,
                        [&](ivec2 t) {
                            return WorldManager::isPositionOnMap(t.x, t.y) &&
                                   containers.containerKindAt(t.x, t.y, -1, -1).container;
                        })
        .value_or(ivec2(-1));
}

ivec2 nearestRock(ivec2 from, int reach) {
    const WorldManager& w = *WorldManager::instance();
    const ivec2 found = objectWithRoomWest(from, [&](int id) {
        const auto* rules = w.settingsOf(id);
        // A loose rock, not a wall of the cave.
        return rules && rules->isStone && !rules->isHardStone && rules->height < 1.5f && rules->fullHealth > 0 &&
               rules->fullHealth <= 20;
    });
    if (found.x < 0 || std::abs(found.x - from.x) > reach || std::abs(found.y - from.y) > reach) return {-1, -1};
    return found;
}

void givePockets(const std::string& key, int amount) {
    Inventory& pockets = *Inventory::instance();
    pockets.addItemToInventory(pockets.idOfKey(key), amount, false);
}

int inPockets(const std::string& key) {
    const Inventory& pockets = *Inventory::instance();
    return pockets.getAmountOfItemInAllSlots(pockets.idOfKey(key));
}

std::string hex(std::uint64_t print) { return fmt::format("{:x}", print); }

std::string tileText(ivec2 tile) { return fmt::format("{} {}", tile.x, tile.y); }

ivec2 parseTile(const std::string& text) {
    ivec2 t{-1, -1};
    std::sscanf(text.c_str(), "%d %d", &t.x, &t.y);
    return t;
}

} // namespace fm::test

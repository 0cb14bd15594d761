// What the host's tile calls do on each peer. These join with the tile edits themselves.
#include "world/grid/WorldManager.h"

#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Object.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "town/houses/HouseManager.h"
#include "world/edits/TileEdits.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/OnOffTile.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

namespace fm {

void WorldManager::placeOnTop(int newTileId, int xPos, int yPos, int houseX, int houseY) {
    // Something set down in a house: the shown room draws it with its little puff.
    HouseManager::showPlacedInside(xPos, yPos, houseX, houseY, newTileId);
    unlockClientTileHouse(xPos, yPos, houseX, houseY);
}
namespace {

/// A gate stands open for a resident walking through it, and shuts behind it unless a player has
/// opened it meanwhile. The status never changes: a peer that joins later sees the gate shut.
Routine fakeOpenGate(int xPos, int yPos, Ref<TileObjectView> gate, Ref<Object> resident) {
    if (!gate) co_return;
    if (auto* onOff = gate->object().get<OnOffTile>()) onOff->fakeOpen();
    while (gate && resident && resident->activeInHierarchy() &&
           glm::distance(resident->position(), gate->object().position()) < 2.5f)
        co_await nextFrame();
    auto* world = WorldManager::instance();
    if (!gate || !world || !WorldManager::isPositionOnMap(xPos, yPos) || world->onTileStatusMap(xPos, yPos) != 0)
        co_return;
    if (auto* onOff = gate->object().get<OnOffTile>()) onOff->fakeClose();
}

vec3 tileTop(const WorldManager& world, int xPos, int yPos) {
    return {2.0f * xPos, static_cast<float>(world.heightMap(xPos, yPos)), 2.0f * yPos};
}

void emitEffect(int effect, vec3 at, int amount) {
    auto* particles = ParticleManager::manage;
    if (particles && effect >= 0 && effect < static_cast<int>(particles->allParts.size()))
        particles->emitParticleAtPosition(particles->allParts[static_cast<std::size_t>(effect)], at, amount);
}

void playAt(const Ref<ASound>& sound, vec3 at) {
    if (auto* sounds = SoundManager::Instance; sounds && sound) sounds->playASoundAtPoint(sound.get(), at);
}

constexpr int kGrowthBurst = 36;

} // namespace

void WorldManager::npcOpenGate(int xPos, int yPos, std::uint32_t npcNetId) {
    if (!edits::actsAsHost() && !clientHasRequestedChunk(xPos, yPos)) return;
    NetworkIdentity* resident = Network::find(npcNetId);
    TileObjectView* gate = findTileObjectInUse(xPos, yPos);
    auto* sharer = NetworkMapSharer::Instance;
    if (!resident || !gate || !gate->object().get<OnOffTile>() || !sharer) return;
    sharer->startRoutine(fakeOpenGate(xPos, yPos, Ref<TileObjectView>(gate), Ref<Object>(&resident->object())),
                         "fakeOpenGate");
}
void WorldManager::digUpBuriedItemNoise(int xPos, int yPos) {
    // The find comes out of the ground: a thud of earth and a puff of it, heard by everyone near.
    const vec3 at(2.0f * xPos, static_cast<float>(heightMap(xPos, yPos)), 2.0f * yPos);
    if (auto* sounds = SoundManager::Instance; sounds && sounds->sounds.digUpBurriedItem)
        sounds->playASoundAtPoint(sounds->sounds.digUpBurriedItem.get(), at);
    if (auto* particles = ParticleManager::manage;
        particles && edits::kGroundDust < static_cast<int>(particles->allParts.size()))
        particles->emitParticleAtPosition(particles->allParts[static_cast<std::size_t>(edits::kGroundDust)], at, 40);
}
void WorldManager::pickUpContainerObject(int xPos, int yPos, int houseX, int houseY) {
    if (houseX != -1 || houseY != -1) {
        // The trolley lifts a chest out of a house: its cells are floor again, with no drop.
        HouseManager::liftOutOfHouse(xPos, yPos, houseX, houseY);
        unlockClientTileHouse(xPos, yPos, houseX, houseY);
        if (auto* interact = CharInteract::local()) interact->ScheduleForRefreshSelection = true;
        return;
    }
    if (!isPositionOnMap(xPos, yPos)) return;
    // The container travels on a trolley: it leaves without dying, dropping or counting for beauty.
    const int id = onTileMap(xPos, yPos);
    if (const TileObjectSettings* rules = settingsOf(id); rules && rules->isMultiTileObject) {
        const int rotation = rotationMap(xPos, yPos);
        const Footprint f = rules->placedFootprint(xPos, yPos, rotation);
        if (isPositionOnMap(xPos + f.xExtent - 1, yPos + f.yExtent - 1)) {
            rules->removeMultiTiledObject(xPos, yPos, rotation);
            for (int dy = 0; dy < f.yExtent; ++dy)
                for (int dx = 0; dx < f.xExtent; ++dx) addToChunksToRefreshList(xPos + dx, yPos + dy);
        }
    } else if (id >= 0) {
        onTileMap(xPos, yPos) = -1;
    }
    onTileStatusMap(xPos, yPos) = 0;
    placeFenceInChunk(xPos, yPos);
    addToChunksToRefreshList(xPos, yPos);
    // Marked changed, so a save or a joiner never sees the chest back at a place it left.
    onTileChunkHasChanged(xPos, yPos);
    unlockClientTile(xPos, yPos);
    if (auto* interact = CharInteract::local()) interact->ScheduleForRefreshSelection = true;
}
bool WorldManager::canTakeItemInto(int give, int xPos, int yPos) const {
    if (!isPositionOnMap(xPos, yPos)) return false;
    const TileObjectSettings* rules = settingsOf(onTileMap(xPos, yPos));
    if (!rules) return false;
    // An object that names what may be set into it takes only one of those; any other keeps a status.
    const auto& takes = rules->death.statusObjectsPickUpFirst;
    return takes.empty() ? give >= -2 : give >= 0 && give < static_cast<int>(takes.size());
}

void WorldManager::placeItemOnToTileObject(int give, int xPos, int yPos) {
    // The lock goes whatever the outcome, so a refused value never leaves the tile stuck.
    unlockClientTile(xPos, yPos);
    if (!canTakeItemInto(give, xPos, yPos)) return;
    onTileStatusMap(xPos, yPos) = give;
    if (auto* sounds = SoundManager::Instance) playAt(sounds->sounds.placeItem, tileTop(*this, xPos, yPos));
    addToChunksToRefreshList(xPos, yPos);
    // A thing set into another (a flower into its pot) adds its own looks to the town's.
    const TileObjectSettings* rules = settingsOf(onTileMap(xPos, yPos));
    const Inventory* catalogue = Inventory::instance();
    if (!rules || rules->death.statusObjectsPickUpFirst.empty() || !catalogue) return;
    const InventoryItem* set =
        catalogue->item(catalogue->idOfKey(rules->death.statusObjectsPickUpFirst[static_cast<std::size_t>(give)]));
    if (const TileObjectSettings* placed = set ? settingsOf(ObjectTables::objectId(set->placeable)) : nullptr)
        placed->addBeauty();
}

void WorldManager::useInstagrow(int xPos, int yPos) {
    unlockClientTile(xPos, yPos);
    // The growth itself came with the status just before; this is its burst of green and its chime.
    const vec3 at = tileTop(*this, xPos, yPos);
    emitEffect(kGrowthBurst, at, 10);
    emitEffect(edits::kPlaceEffect, at, 3);
    if (auto* sounds = SoundManager::Instance) playAt(sounds->sounds.placeInstagrow, at);
}

void WorldManager::changeTileObjectToColourVariant(int newItemId, int colourId, int xPos, int yPos, int houseX,
                                                   int houseY) {
    if (houseX != -1 || houseY != -1) {
        if (HouseManager::paintInside(newItemId, xPos, yPos, houseX, houseY)) {
            const vec3 at = HouseManager::cellPosition(xPos, yPos, houseX, houseY);
            if (auto* particles = ParticleManager::manage; particles && particles->paintVehicle)
                particles->emitParticleAtPosition(particles->paintVehicle, at, 50);
            if (auto* sounds = SoundManager::Instance) playAt(sounds->sounds.paintSound, at);
        }
        unlockClientTileHouse(xPos, yPos, houseX, houseY);
        return;
    }
    // Only a placed object is painted, into another object of the tables; the status stays.
    if (!isPositionOnMap(xPos, yPos) || onTileMap(xPos, yPos) < 0 || !settingsOf(newItemId)) {
        unlockClientTile(xPos, yPos);
        return;
    }
    onTileMap(xPos, yPos) = newItemId;
    refreshTileObjectsOnChunksInUse(xPos, yPos);
    const vec3 at = tileTop(*this, xPos, yPos);
    if (auto* particles = ParticleManager::manage; particles && particles->paintVehicle)
        particles->emitParticleAtPosition(particles->paintVehicle, at, 50);
    if (auto* sounds = SoundManager::Instance) playAt(sounds->sounds.paintSound, at);
    unlockClientTile(xPos, yPos);
}

} // namespace fm

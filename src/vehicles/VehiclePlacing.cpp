// Putting a vehicle down: the crate's ghost in front of a player holding a vehicle item, the request
// that sends it, the host's checks, and the crate that opens into the vehicle.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/pockets/InventorySlot.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/channel/ChannelChecks.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehiclePreview.h"
#include "world/grid/WorldManager.h"

#include <cmath>

namespace fm {

namespace {
constexpr int kPuffEffect = 3;
// Used by both the host's routine and the one that animates the crate, so the walls fall as the
// vehicle appears. Change it for both or the two drift apart; it must stay above 0.45 for the wait
// in fallOpen to be positive.
constexpr float kOpenAfter = 1;
constexpr float kGoneAfter = 1;

void puff(vec3 at) {
    ParticleManager* parts = ParticleManager::manage;
    // The size check guards the fixed index, so a shorter effect list gives no puff.
    if (parts && parts->allParts.size() > kPuffEffect)
        parts->emitParticleAtPosition(parts->allParts[kPuffEffect], at, 25);
}
} // namespace

// --- The ghost

bool CharInteract::isVehicleItem(const InventoryItem& item) {
    // The ghost and the host's check both ask this, so they agree on which items count. It looks
    // at the item's template and creates nothing.
    if (item.spawnPlaceable.empty()) return false;
    const Object* made = Scene::current().findTemplate(item.spawnPlaceable);
    return made && made->getInChildren<Vehicle>(true);
}

// The ghost and the host both get their place from here, so the same pose gives the same spot.
vec3 CharInteract::vehicleCratePlace(vec3 playerPos, vec3 forward) {
    const vec3 p = playerPos + forward * 2.0f;
    // Picks the tile whose centre is nearest to a point two units ahead. Tiles are two units wide
    // and centred on even coordinates: 10.3 becomes 10.8, rounds to 11, halves to 5.5 and is cut
    // to tile 5, centred at 10. Tile 5 thus takes in 9 up to 11.
    const ivec2 t(math::truncate(math::roundHalfEven(p.x + 0.5) * 0.5),
                  math::truncate(math::roundHalfEven(p.z + 0.5) * 0.5));
    const WorldManager* world = WorldManager::instance();
    // Off the map there is no tile to snap to or height to read, so the place stays at the
    // player's level, shifted by the slope of its facing.
    if (!world || !WorldManager::isPositionOnMap(t.x, t.y)) return vec3(p.x, playerPos.y + forward.y * 2, p.z);
    // Ground lower than 1 counts as 1, so the crate is not set down beneath that height.
    return {2.0f * t.x, std::max(static_cast<float>(world->heightMap(t.x, t.y)), 1.0f), 2.0f * t.y};
}

float CharInteract::vehicleCrateYaw(int rotation) {
    // The crate turns as any placed object does for the same step.
    return GetRotationInEurler(rotation);
}

// Keeps one ghost alive while a vehicle item is held and the player is free to place it. Both
// references are cleared together when it goes, and spawnVehicleFromHand refuses without them.
void CharInteract::RefreshPreviewOfVehicle() {
    const InventoryItem* held = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    const Inventory* pockets = Inventory::instance();
    const bool wanted = held && isVehicleItem(*held) && pockets && pockets->CanMoveCharacter() && myMove &&
                        !myMove->driving && !myEquip->IsInsidePlayerHouse && !myEquip->IsInsideBuilding;
    if (!wanted) {
        if (vehiclePreview) vehiclePreview->destroy();
        vehiclePreview = {};
        canPlaceVehiclePreview = {};
        return;
    }
    const vec3 target = vehicleCratePlace(object().position(), object().forward());
    if (!vehiclePreview) {
        const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
        if (!sharer || !sharer->vehicleBoxPreview) return;
        // Made right at the target, so a new ghost does not glide in from elsewhere.
        Object* made = Scene::current().instantiate(*sharer->vehicleBoxPreview, target, quat(1, 0, 0, 0));
        if (!made) return;
        vehiclePreview = made;
        canPlaceVehiclePreview = made->get<VehiclePreview>();
    }
    // A step outside 1 to 4 leaves the ghost turned as it was.
    if (placingObjectRotation >= 1 && placingObjectRotation <= 4)
        vehiclePreview->setRotation(math::euler(0, vehicleCrateYaw(placingObjectRotation), 0));
    // Glides a share of the way each time: a quarter at 60 frames a second. The clamp stops a long
    // frame from carrying it past the target.
    vehiclePreview->setPosition(
        math::lerp(vehiclePreview->position(), target, std::clamp(Time::delta() * 15, 0.0f, 1.0f)));
    // Tested after the move, so the colour and canBePlaced speak for where the ghost now stands.
    if (canPlaceVehiclePreview) canPlaceVehiclePreview->check();
}

void CharInteract::spawnVehicleFromHand(const InventoryItem& item) {
    Inventory* pockets = Inventory::instance();
    if (!pockets || !canPlaceVehiclePreview || !canPlaceVehiclePreview->canBePlaced) {
        if (SoundManager* sounds = SoundManager::Instance)
            sounds->play2DSound(sounds->sounds.buttonCantPressSound.get());
        return;
    }
    // The slot's stack carries the paint number plus one: a stack of 5 asks for variation 4, and 0
    // or 1 asks for 0. The slot is a reference into the pockets, so it is read before the item is
    // consumed.
    const InventorySlot& slot = pockets->invSlots[static_cast<std::size_t>(pockets->selectedSlot)];
    CmdSpawnVehicle(item.getItemId(), placingObjectRotation, std::max(slot.stack - 1, 0));
    pockets->consumeItemInHand();
}

// The request carries only the item, the turn and the paint. The place is worked out here from the
// host's own view of the player, and the paint is clamped into the colour range.
void CharInteract::hostSpawnVehicle(std::int32_t id, std::int32_t rot, std::int32_t variation) {
    const Inventory* pockets = Inventory::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    // The id is checked before it is used to look up the item, whose pointer is then dereferenced.
    if (!channel::validItem(id) || !pockets || !sharer || !sharer->vehicleBox) return;
    // Only an item that puts down a vehicle, and only while the sender holds it.
    const InventoryItem& item = *pockets->item(id);
    if (!isVehicleItem(item) || !Network::isRegisteredTemplate(item.spawnPlaceable)) return;
    if (!myEquip || myEquip->currentlyHoldingItemId.get() != id) return;
    const vec3 at = vehicleCratePlace(object().position(), object().forward());
    Object* crate = Scene::current().instantiate(*sharer->vehicleBox, at, math::euler(0, vehicleCrateYaw(rot), 0));
    auto* open = crate ? crate->get<SpawnVehicleOnOpen>() : nullptr;
    // The crate is already in the scene at this point, so one that cannot open has to be
    // destroyed.
    if (!open) {
        if (crate) crate->destroy();
        return;
    }
    // Filled in before the spawn, because the opening routine started on the server reads these
    // details.
    open->fillDetails(item.spawnPlaceable, std::clamp(variation, 0, Vehicle::colourCount - 1), sender());
    Network::spawn(*crate);
}

void VehiclePreview::check() {
    // With the default sizes the tested box reaches from 0.5 to 2.5 above the ghost's origin, and
    // it turns with the ghost.
    const vec3 centre = object().position() + kUp * centreHeight;
    const bool free =
        Physics::overlapBox(centre, halfExtents, object().rotation(), checkForCollision, Triggers::Ignore).empty();
    // Materials are set only when the answer changes. canBePlaced starts false, so without
    // coloured_ a ghost first shown in a blocked place would never get its colour.
    if (free == canBePlaced && coloured_) return;
    canBePlaced = free;
    coloured_ = true;
    std::vector<MeshRenderer*> renderers;
    object().getAllInChildren(renderers, true);
    for (MeshRenderer* r : renderers) r->setAllMaterials(free ? CharInteract::previewYes() : CharInteract::previewNo());
}

void VehiclePreview::onFrame() {
    // A gentle bob, so the ghost reads as something waiting to be put down.
    const float bob = 0.06f * std::sin(static_cast<float>(Time::time()) * 4);
    // The children move and the root does not, so the bob never disturbs the placement test or the
    // glide. Their height swings between 0.02 and 0.14, and each child's sideways offset is held
    // at zero.
    for (Object* child : object().children()) child->setLocalPosition(vec3(0, 0.08f + bob, 0));
}

// --- The crate

void SpawnVehicleOnOpen::fillDetails(std::string vehicleSpawning, int variationToSend, ConnectionId ownerConnToSpawn) {
    vehicleToSpawn = std::move(vehicleSpawning);
    variation = variationToSend;
    ownerConn = ownerConnToSpawn;
}

void SpawnVehicleOnOpen::playSmokeParticles() {
    for (const Ref<Object>& side : boxSides)
        if (side) puff(side->position());
}

void SpawnVehicleOnOpen::playPlacedDownSound() {
    if (openBoxSounds && SoundManager::Instance)
        SoundManager::Instance->playASoundAtPoint(openBoxSounds.get(), object().position());
}

void SpawnVehicleOnOpen::openBoxSound() {
    if (openBoxQuick && SoundManager::Instance)
        SoundManager::Instance->playASoundAtPoint(openBoxQuick.get(), object().position());
    playSmokeParticles();
}

// The host's routine makes the vehicle and removes the crate, while the client's only animates.
// They run on separate clocks and meet only through the shared delay; a peer that is both host and
// client runs both.
void SpawnVehicleOnOpen::onStartServer() { startRoutine(openAfterLanding(), "openAfterLanding"); }

void SpawnVehicleOnOpen::onStartClient() { startRoutine(fallOpen(), "fallOpen"); }

Routine SpawnVehicleOnOpen::openAfterLanding() {
    co_await seconds(kOpenAfter);
    const Object* source = Scene::current().findTemplate(vehicleToSpawn);
    if (source) {
        Object* made = Scene::current().instantiate(*source, object().position(), object().rotation());
        if (Vehicle* vehicle = made ? made->get<Vehicle>() : nullptr) {
            // Painted before it is spawned, so it does not enter the network in another colour.
            // The owner is given with the spawn itself.
            vehicle->setVariation(variation);
            Network::spawn(*made, ownerConn);
        } else if (made) {
            // A template without a Vehicle on its root object is discarded before any peer sees
            // it.
            made->destroy();
        }
    } else {
        log::warn("the crate holds '{}', which is no vehicle", vehicleToSpawn);
    }
    // Reached even when no vehicle came out, so the crate does not stay behind. The wait leaves
    // time for the walls to fall.
    co_await seconds(kGoneAfter);
    Network::destroy(object());
}

Routine SpawnVehicleOnOpen::fallOpen() {
    // Dropped in: a squash as it lands, then the walls fall outward and the lid pops off.
    playPlacedDownSound();
    playSmokeParticles();
    const vec3 rest = object().localScale();
    for (float t = 0; t < 0.3f; t += Time::delta()) {
        const float k = t / 0.3f;
        // The sine is zero at both ends and the last factor weakens the later part. Halfway,
        // squash is 1.09: the crate is 9% wider and about 8% lower.
        const float squash = 1 + 0.18f * std::sin(k * 3.14159f) * (1 - k);
        object().setLocalScale(vec3(rest.x * squash, rest.y / squash, rest.z * squash));
        co_await nextFrame();
    }
    // The loop seldom ends exactly at 0.3 s, so the authored scale is put back by hand.
    object().setLocalScale(rest);
    // Waits 0.55 s, which puts the puff about 0.85 s after the start, shortly before the vehicle
    // is due at 1 s.
    co_await seconds(kOpenAfter - 0.3f - 0.15f);
    openBoxSound();
    struct Wall {
        Object* part;
        vec3 axis;
    };
    // Opposite walls turn about opposite axes, so each pair falls apart. The turn is set and not
    // added, so a wall with a local rotation of its own would snap out of it.
    const Wall walls[] = {{frontWall.get(), vec3(1, 0, 0)},
                          {backWall.get(), vec3(-1, 0, 0)},
                          {leftWall.get(), vec3(0, 0, 1)},
                          {rightWall.get(), vec3(0, 0, -1)}};
    // The lid's offset is added to its starting place on every frame, so the rise does not build
    // up with the frame count.
    const vec3 lidStart = lid ? lid->localPosition() : vec3(0);
    for (float t = 0; t < 0.5f; t += Time::delta()) {
        const float k = math::easeOut(t / 0.5f);
        for (const Wall& w : walls)
            if (w.part) w.part->setLocalRotation(glm::angleAxis(glm::radians(95.0f * k), w.axis));
        if (lid) lid->setLocalPosition(lidStart + vec3(0, 2.5f * k, -1.5f * k));
        co_await nextFrame();
    }
    if (lid) lid->setActive(false);
    co_await seconds(0.3);
    // The flattened crate sinks away while the vehicle stands free.
    for (float t = 0; t < 0.4f; t += Time::delta()) {
        // Shrinks evenly towards a tenth of the authored size; at 0.2 s it stands at 0.55. Nothing
        // is destroyed here, as the host's routine removes the crate.
        object().setLocalScale(rest * (1 - t / 0.4f * 0.9f));
        co_await nextFrame();
    }
}

REGISTER_BEHAVIOUR(VehiclePreview)
REGISTER_BEHAVIOUR(SpawnVehicleOnOpen)

} // namespace fm

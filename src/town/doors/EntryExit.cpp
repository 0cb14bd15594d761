/*
 * Moves the local player between two paired doors and switches the surroundings to match. A
 * trigger contact is filtered in onTriggerEnter, passThrough does the move, and arrive applies the
 * inside or outside state; goInsideWhereStanding joins at arrive for a player already in the room.
 * All doors share one pass lock, and the town's savedInside tile links a passage to later loading.
 * The static helpers build a front door and work out where it stands.
 */
#include "town/doors/EntryExit.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "interaction/CharInteract.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/music/MusicManager.h"
#include "residents/schedule/NPCSchedual.h"
#include "time/light/SkyLighting.h"
#include "time/weather/WeatherManager.h"
#include "town/TownManager.h"
#include "town/doors/DoorOpen.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "town/houses/HouseManager.h"
#include "townlife/museum/MuseumManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/ChunkLoader.h"

namespace fm {
namespace {
/// The clock reading until which no door acts for the local player.
double passLockedUntil = -1;

// Climbs from the part towards the view, so a tag on a parent covers everything beneath it. The
// view itself is not tested.
bool standsBeside(const Object& part, const Object& shown) {
    for (const Object* o = &part; o && o != &shown; o = o->parent())
        if (o->tag == EntryExit::besideBuildingTag) return true;
    return false;
}
} // namespace

ivec2 EntryExit::savedInside() {
    const TownManager* town = TownManager::manage;
    // Without a town the answer is the same -1 -1 that means the player is outside.
    return town ? ivec2(town->savedInside[0], town->savedInside[1]) : ivec2(-1, -1);
}

void EntryExit::setSavedInside(ivec2 tile) {
    if (TownManager* town = TownManager::manage) town->savedInside = {tile.x, tile.y};
}

EntryExit& EntryExit::addFrontDoor(Object& building, float width) {
    Object* door = Scene::current().create("OutsideDoor", &building);
    auto* trigger = door->add<BoxCollider>();
    trigger->isTrigger = true;
    // The depth of 0.8 puts 0.4 on each side of the door, matching the 0.4 that frontOfBuilding
    // adds, so the trigger's back meets the building's face.
    trigger->size = vec3(width, 2.0f, 0.8f);
    auto* entry = door->add<EntryExit>();
    entry->isEntry = true;
    return *entry;
}

void EntryExit::frontOfBuilding(Object& shown, vec3& at, quat& facing) {
    // The limits start inside out, so the first box measured replaces both.
    vec3 lo(1e9f), hi(-1e9f);
    bool any = false;
    std::vector<MeshRenderer*> renderers;
    shown.getAllInChildren(renderers, true);
    for (MeshRenderer* renderer : renderers) {
        // Doors, leaves, signs and fixtures added to the view are no part of the building's shape.
        if (!renderer->mesh || renderer->object().getInParents<EntryExit>() ||
            renderer->object().getInParents<DoorOpen>() || standsBeside(renderer->object(), shown))
            continue;
        const Bounds b = renderer->worldBounds();
        if (b.empty()) continue;
        lo = glm::min(lo, b.min);
        hi = glm::max(hi, b.max);
        any = true;
    }
    const vec3 front = glm::normalize(shown.transformDirection(vec3(0, 0, -1)));
    // With nothing to measure, the view's own position and a half size of 1 stand in for the
    // shape.
    vec3 centre = shown.position(), half(1);
    if (any) {
        centre = (lo + hi) * 0.5f;
        half = (hi - lo) * 0.5f;
    }
    // Half the box's extent along the front direction. With half sizes 3 by 2 and a front of (0,
    // 0, -1), reach is 2 and the door stands 2.4 from the centre; a front turned 45 degrees gives
    // about 3.5.
    const float reach = std::abs(front.x) * half.x + std::abs(front.z) * half.z;
    at = vec3(centre.x + front.x * (reach + 0.4f), shown.position().y + 1.0f, centre.z + front.z * (reach + 0.4f));
    // This yaw turns +z onto the front, so an unturned building, whose front is -z, gets a half
    // turn.
    facing = math::euler(0, glm::degrees(std::atan2(front.x, front.z)), 0);
}

bool EntryExit::canEnter() const { return npcId == -1 || NPCSchedual::checkIfOpen(npcId); }

// A building already assigned is kept; otherwise the nearest view at or above the door is taken.
// The room is only switched on here, never off.
void EntryExit::onEnable() {
    if (!thisBuilding)
        for (Object* o = &object(); o && !thisBuilding; o = o->parent())
            if (auto* view = o->get<TileObjectView>()) thisBuilding = view;
    // A player loaded inside a building finds its room there at once.
    if (interiorToTurnOnOrOff && thisBuilding && savedInside() == ivec2(thisBuilding->xPos, thisBuilding->yPos))
        interiorToTurnOnOrOff->setActive(true);
}

void EntryExit::onTriggerEnter(Collider& other) {
    // Opening hours are checked here and not in passThrough, so a direct call to that passes a
    // shut door.
    if (!canEnter() || !linkedTo) return;
    CharInteract* interact = other.object().getInParents<CharInteract>();
    if (!interact || interact != CharInteract::local()) return;
    // A lock further off than one passage is left from a clock that has since started again.
    const double lockLeft = passLockedUntil - Time::time();
    // After a passage at 50 the lock stands at 50.1: at 50.05 the 0.05 left refuses the door. If
    // the clock has restarted and reads 2, the 48.1 left exceeds 0.1 and the door acts.
    if (lockLeft > 0 && lockLeft <= kPassLockSeconds) return;
    passThrough();
}

void EntryExit::passThrough() {
    CharInteract* interact = CharInteract::local();
    if (!interact || !linkedTo) return;
    // Set before the move, because the player lands by the paired door, whose trigger could
    // otherwise send them straight back.
    passLockedUntil = Time::time() + kPassLockSeconds;
    Object& player = interact->object();
    // The door creaks on the side the player leaves, and closes behind them on the side they reach;
    // a door with a leaf sounds as its leaf swings instead.
    if (SoundManager* sounds = SoundManager::Instance; sounds && !leaf) {
        if (sounds->sounds.doorOpen) sounds->playASoundAtPoint(sounds->sounds.doorOpen.get(), object().position());
        if (sounds->sounds.doorClose) sounds->playASoundAtPoint(sounds->sounds.doorClose.get(), linkedTo->position());
    }
    if (interiorToTurnOnOrOff) interiorToTurnOnOrOff->setActive(isEntry);
    const vec3 destination = linkedTo->position() + linkedTo->forward() * kArrivalReach;
    CharMovement* move = interact->myMove.get();
    if (move) move->forceNoStandingOn(destination);
    // Coming out into water (a door on a jetty), the player comes out swimming; going in, never.
    if (move && WorldManager::instance()) {
        const WorldManager& world = *WorldManager::instance();
        // The paired door's tile is used because the player has not been moved yet.
        const ivec2 tile = WorldManager::tileOf(linkedTo->position());
        if (isEntry && move->underWater)
            move->underWater = false;
        else if (!isEntry && WorldManager::isPositionOnMap(tile.x, tile.y) && world.waterMap(tile.x, tile.y) &&
                 linkedTo->position().y < -2 && linkedTo->position().y >= world.heightMap(tile.x, tile.y))
            move->underWater = true;
    }
    // Body and object are both set to the destination so they agree, and the velocity is cleared
    // so that walking speed does not carry the player on from there.
    if (Rigidbody* body = player.get<Rigidbody>()) {
        body->setVelocity(vec3(0));
        body->teleport(destination);
    }
    player.setPosition(destination);
    if (CameraController* camera = CameraController::control) camera->moveToFollowing(false);
    arrive(*interact);
}

void EntryExit::goInsideWhereStanding() {
    CharInteract* interact = CharInteract::local();
    // An inside door is refused, since arrive would switch the surroundings to outside. No
    // linkedTo or pass lock is needed, as nobody moves.
    if (!interact || !isEntry) return;
    if (interiorToTurnOnOrOff) interiorToTurnOnOrOff->setActive(true);
    arrive(*interact);
}

// Expects the player to be in place already. An interiorDoor skips only the surroundings block;
// the camera, house and museum steps still run.
void EntryExit::arrive(CharInteract& interact) {
    if (!interiorDoor) {
        ChunkLoader* chunks = ChunkLoader::instance();
        WeatherManager* weather = WeatherManager::Instance;
        SkyLighting* sky = SkyLighting::sky;
        MusicManager* music = MusicManager::manage;
        if (isEntry) {
            if (chunks) chunks->inside = true;
            // A player's house door leaves the equipment alone here; ChangeInsideOut is called for
            // it further down.
            if (!isPlayerHouseDoor && interact.myEquip) interact.myEquip->setInsideOrOutside(true, false);
            if (weather) weather->ChangeToInsideEnvironment(myMusic, noMusic);
            if (music) music->ChangeCharacterInsideOrOutside(true, myMusic, noMusic);
            if (sky) sky->goInside();
            // onEnable compares this tile with its building's to show the room again after a load.
            if (thisBuilding) setSavedInside(ivec2(thisBuilding->xPos, thisBuilding->yPos));
        } else {
            if (chunks) chunks->inside = false;
            if (weather) weather->ChangeToOutsideEnvironment();
            if (music) music->ChangeCharacterInsideOrOutside(false, myMusic, noMusic);
            if (sky) sky->goOutside();
            if (!isPlayerHouseDoor && interact.myEquip) interact.myEquip->setInsideOrOutside(false, false);
            // The inside door needs thisBuilding as well, or the record would still name the
            // building after the player has left; placeDoors gives both doors the same one.
            if (thisBuilding) setSavedInside(ivec2(-1, -1));
        }
    }
    if (CameraController* camera = CameraController::control) camera->moveToFollowing(false);
    // Going in by a door with a connected house passes on that house's details. Otherwise the
    // house state is cleared for a house door, or for a player still marked as inside one; an
    // ordinary shop door with no such mark makes no call.
    if (isEntry && connectedPlayerHouse && HouseManager::manage)
        interact.ChangeInsideOut(true, &HouseManager::manage->getHouseInfo(connectedPlayerHouse->housePosX,
                                                                           connectedPlayerHouse->housePosY));
    else if (isPlayerHouseDoor || interact._isInsidePlayerHouse)
        interact.ChangeInsideOut(false, nullptr);
    // The request goes through the local player's CharMovement, so without one nothing is asked.
    if (isMuseumDoor && MuseumManager::clientNeedsToRequest())
        if (CharMovement* move = interact.myMove.get()) move->CmdRequestMuseumInterior();
}

REGISTER_BEHAVIOUR(EntryExit)

} // namespace fm

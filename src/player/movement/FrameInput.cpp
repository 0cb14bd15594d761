// The local player's frame: detect water and ground, rescue a player who fell out of the world, and
// turn the pressed actions into jumps, dives and the requests of the interaction, pick-up and held
// item parts, in a fixed order so one press reaches them predictably.
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputMaster.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "presentation/photos/PhotoManager.h"
#include "residents/NPCAI.h"
#include "time/light/SkyLighting.h"
#include "time/weather/WeatherManager.h"
#include "tools/fishing/NetworkFishingRod.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>

namespace fm {

namespace {
/// Held clothing, a fish or a bug goes down on its stand: the use is stopped first, and the stand
/// appears a moment later, once the arm is at rest.
Routine placeHandPlaceableAfterPause(Ref<EquipItemToChar> equip, Ref<CharInteract> interact) {
    co_await seconds(0.2);
    if (equip) equip->placeHandPlaceable();
    if (interact) interact->ScheduleForRefreshSelection = true;
}
} // namespace

void CharMovement::onFrame() {
    animateToolUse();
    if (!isLocalPlayer()) return;
    detectWater();
    grounded =
        climbingLadder || Physics::checkSphere(object().position() + kUp * 0.3f, 0.6f, jumpLayers, Triggers::Ignore);
    // The held item hides or changes while swimming; a helmeted diver walks the bottom as on land.
    if (underWater && wearingDivingHelmet()) swimming = false;
    if (myEquip) myEquip->setSwimming(swimming);
    if (myAnim) {
        myAnim->setBool("Grounded", grounded);
        myAnim->setBool("Climbing", climbingLadder);
    }
    fallReset();
    groundRescue();
    if (StatusManager::manage && StatusManager::manage->dead) {
        faintedFrame();
        return;
    }
    dispatchActions();
}

void CharMovement::animateToolUse() {
    if (!myAnim) return;
    if (myEquip && myEquip->isInVehicle()) return;
    // The swing shows only for tools: the local copy knows its own button, the others the shared flag.
    const InventoryItem* held = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    const bool swinging = isLocalPlayer() ? localUsing : myEquip && myEquip->usingItem.get();
    myAnim->setBool("Using", held && held->isATool && swinging);
}

void CharMovement::detectWater() {
    lastSwimming = swimming;
    const vec3 pos = object().position();
    swimming = Physics::checkSphere(pos, 0.1f, swimLayers);
    WorldManager* world = WorldManager::instance();
    if (!swimming && !underWater && world && world->checkIfUnderWater(pos) && !wearingDivingHelmet())
        changeToUnderWater();
    if (swimming && !lastSwimming) startRoutine(landInWaterTimer(), "landInWater");
}

void CharMovement::fallReset() {
    vec3 pos = object().position();
    if (pos.y >= -1000) return;
    pos.y = 10;
    if (MyRigidBody) {
        MyRigidBody->setVelocity(vec3(0));
        MyRigidBody->teleport(pos);
    }
    object().setPosition(pos);
    // Whatever the player fell out of, they land outdoors: the chunks, weather, light and held item
    // all follow.
    if (ChunkLoader* loader = ChunkLoader::instance()) loader->inside = false;
    if (CharInteract* interact = object().get<CharInteract>(); interact && interact->IsInside())
        interact->ChangeInsideOut(false, nullptr);
    if (WeatherManager* weather = WeatherManager::Instance) weather->ChangeToOutsideEnvironment();
    if (SkyLighting* sky = SkyLighting::sky) sky->goOutside();
    if (EquipItemToChar* equip = object().get<EquipItemToChar>()) equip->setInsideOrOutside(false, false);
}

namespace {
/// Heights below this belong to the rooms of buildings.
constexpr float kInteriorsBelow = -11;
} // namespace

void CharMovement::groundRescue() {
    // A body squeezed into a cliff corner by the solver can drop through the terrain from inside. No
    // ground lies below its height grid, so a player found well under it is put back on top: on the
    // ground, or afloat at the swim floor over water (a diver on the seabed).
    if (climbingLadder || standingOnTrans || !MyRigidBody || MyRigidBody->kinematic) return;
    // Rooms of buildings lie far under the island on purpose: nobody there is rescued to the surface.
    if (const ChunkLoader* chunks = ChunkLoader::instance(); chunks && chunks->inside) return;
    WorldManager* world = WorldManager::instance();
    vec3 pos = object().position();
    if (pos.y < kInteriorsBelow) return;
    const int x = math::roundHalfEven(pos.x / 2), y = math::roundHalfEven(pos.z / 2);
    if (!world || !WorldManager::isPositionOnMap(x, y)) return;
    const float ground = static_cast<float>(world->heightMap(x, y));
    if (pos.y >= ground - 0.5f) return;
    pos.y = ground + 0.05f;
    if (world->waterMap(x, y) && !underWater) pos.y = std::max(pos.y, 0.94f);
    MyRigidBody->setVelocity(vec3(0));
    MyRigidBody->teleport(pos);
}

void CharMovement::followSeat() {
    // Another player's copy sitting down is drawn onto the seat the host shared, after the transform
    // share of this frame has placed it, so the sitter does not hover beside the chair.
    if (isLocalPlayer()) return;
    const CharPickUp* pickUp = get<CharPickUp>();
    if (!pickUp) return;
    const vec3 seat = pickUp->sittingPos.get();
    if (seat == vec3(0)) return;
    const vec3 p = object().position();
    object().setPosition(p + (seat - p) * std::clamp(Time::delta() * 8, 0.0f, 1.0f));
}

void CharMovement::stopUsing() {
    if (localUsing) {
        localUsing = false;
        if (myEquip) myEquip->CmdUsingItem(false);
    }
    if (myEquip) myEquip->animateOnUse(false, false);
}

void CharMovement::faintedFrame() {
    stopUsing();
    if (underWater) changeToAboveWater();
    vec3 pos = object().position();
    WorldManager* world = WorldManager::instance();
    if (!world || pos.y >= 0.5f) return;
    const int x = math::roundHalfEven(pos.x / 2), y = math::roundHalfEven(pos.z / 2);
    if (!WorldManager::isPositionOnMap(x, y) || !world->waterMap(x, y)) return;
    if (MyRigidBody) MyRigidBody->kinematic = true;
    pos.y += (0.5f - pos.y) * std::clamp(Time::delta() * 0.5f, 0.0f, 1.0f);
    object().setPosition(pos);
}

void CharMovement::dispatchActions() {
    InputMaster* in = InputMaster::input;
    if (!in) return;
    if (Inventory* pockets = Inventory::instance(); pockets && !pockets->CanMoveCharacter()) {
        if (!(myEquip && myEquip->isWhistling()))
            stopUsing();
        else if (myEquip)
            myEquip->animateOnUse(false, false);
        return;
    }
    // At the wheel, Other gets out; nothing else answers the buttons while driving.
    if (auto* seat = object().get<CharPickUp>(); seat && (seat->drivingVehicle || seat->vehiclePassengerId != 0)) {
        stopUsing();
        if (in->Other() && seat->drivingVehicle)
            seat->getOutOfVehicle();
        else if (in->Other())
            seat->getOutOfPassengerSeat();
        return;
    }
    // Looking through the photo camera, the buttons belong to the viewfinder.
    if (PhotoManager::viewfinderTookButtons()) {
        stopUsing();
        return;
    }
    // A diver comes up only while Jump is held, so a fresh dive from the surface is not undone at once.
    if (underWater && in->JumpHeld() && MyRigidBody) {
        MyRigidBody->movePosition(MyRigidBody->position() + kUp * (3 * Time::delta()));
        if (object().position().y >= -0.38f) changeToAboveWater();
    }
    if (in->Whistle() && myEquip && !myEquip->isInVehicle()) myEquip->CharWhistles();
    // While a line is out the player stands and fishes: no jumping, no picking things up.
    const NetworkFishingRod* rod = get<NetworkFishingRod>();
    const bool fishing = rod && rod->lineIsCasted;
    if (in->Jump() && !underWater && !InJump && !fishing) {
        const vec3 pos = object().position();
        const bool landAhead =
            Physics::raycast(pos + object().forward() * 1.5f + kUp * 3.0f, -kUp, 3, jumpLayers, Triggers::Ignore);
        if (grounded || (swimming && (usingBoogieBoard || landAhead))) {
            InJump = true;
            startRoutine(jumpFeel(), "jump");
        }
    }
    if (auto* interact = fishing ? nullptr : object().get<CharInteract>()) {
        // One press of Interact does one thing: what lies in front comes first (with hands full, only the
        // carried object is put down), and the tiles around answer only when nothing in front took it.
        auto* pickUp = object().get<CharPickUp>();
        const bool handsFull = pickUp && pickUp->isCarryingSomething();
        if (in->Interact() && !interact->IsPlacingDeed) {
            const bool used = (!handsFull && NPCAI::talkToResidentAhead(object())) || (pickUp && pickUp->pickUp());
            if (!handsFull && !used) interact->interactWithTile();
        }
        if (in->Other() && !handsFull && !interact->RotateObjectBeingPlacedPreview()) interact->pickUpTileObject();
    }
    // An item that can block answers Other and Interact itself until used: no dive, no held pick-up.
    const InventoryItem* held = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    if (!(held && held->canBlock && !localUsing)) {
        if (in->Other() && swimming && !underWater) {
            if (wearingDivingHelmet()) swimming = false;
            changeToUnderWater();
        }
        if (in->InteractHeld()) {
            if (pickUpTimer < 1) pickUpTimer += Time::delta();
        } else {
            pickUpTimer = 0;
        }
    }
    checkUseItemButton();
}

void CharMovement::checkUseItemButton() {
    InputMaster* in = InputMaster::input;
    if (!myEquip) return;
    // Hands full with a carried object: Use does nothing at all.
    if (const auto* pickUp = object().get<CharPickUp>(); pickUp && pickUp->isCarryingSomething()) {
        stopUsing();
        return;
    }
    // A vehicle in front takes the press (paint, a wheelbarrow's load); the tool waits for a new one.
    if (auto* pickUp = object().get<CharPickUp>()) {
        if (in->Use() && pickUp->useOnVehicleAhead()) pickUp->useSpentOnVehicle = true;
        if (pickUp->useSpentOnVehicle) {
            if (!in->UseHeld()) pickUp->useSpentOnVehicle = false;
            stopUsing();
            return;
        }
    }
    if (in->Use() && myEquip->needsHandPlaceable()) {
        localUsing = false;
        myEquip->CmdUsingItem(false);
        startRoutine(placeHandPlaceableAfterPause(myEquip, Ref<CharInteract>(object().get<CharInteract>())),
                     "placeHandPlaceable");
        return;
    }
    const bool whistling = myEquip->isWhistling();
    if (!in->UseHeld() && !whistling) {
        stopUsing();
        return;
    }
    // An exhausted player gets their breath back before the next swing; food can still be eaten.
    const InventoryItem* held = myEquip->itemCurrentlyHolding;
    if (held && held->isATool && StatusManager::manage && !StatusManager::manage->CanSwingWithStamina()) {
        stopUsing();
        return;
    }
    if (!localUsing) {
        localUsing = true;
        myEquip->CmdUsingItem(true);
    }
    myEquip->animateOnUse(true, false);
}

} // namespace fm

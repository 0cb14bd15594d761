/*
 * Keeps the passenger seat and the horn in step across peers through two synced values. A change
 * of passengerId stores or clears the rider and starts seatPassenger, which glides the rider onto
 * the seat; when that is done, mountingAnimationComplete lets onLateFrame hold the rider there.
 * For the horn, the driver's peer turns the button into a command, the host writes hornOn,
 * hornChange starts the sound, and onFrame fades it after release.
 */
#include "vehicles/VehicleSecondSeat.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "interaction/CharPickUp.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "vehicles/Vehicle.h"

#include <algorithm>

namespace fm {

namespace {
constexpr float kMountSeconds = 0.25f;
/// The horn fades out at this many volume units a second once let go.
constexpr float kHornFade = 4;

// Gives null when the rider, its CharMovement or its animator is missing, so callers need to test
// only the result.
Animator* animatorOf(Object* rider) {
    const CharMovement* body = rider ? rider->get<CharMovement>() : nullptr;
    return body ? body->myAnim.get() : nullptr;
}
} // namespace

// --- The passenger seat

void VehicleSecondSeat::onCreate() { myVehicle = object().get<Vehicle>(); }

// Runs the hook by hand with the current value, so a client that starts while someone is seated
// builds the same state. The hook ignores the old value, so passing the same one twice does no
// harm.
void VehicleSecondSeat::onStartClient() { OnPassengerIdChange(passengerId.get(), passengerId.get()); }

void VehicleSecondSeat::OnPassengerIdChange(const std::uint32_t&, const std::uint32_t& now) {
    const std::string flag = myVehicle ? myVehicle->driverSittingAnimationBoolName : std::string();
    if (now == 0) {
        // The id is already 0, so the leaving rider is known only through passengerTrans; it must
        // be used here before it is cleared below.
        if (Animator* anim = animatorOf(passengerTrans.get()); anim && !flag.empty()) anim->setBool(flag, false);
        if (passengerTrans)
            if (auto* body = passengerTrans->get<Collider>()) body->setEnabled(true);
        passengerTrans = {};
        mountingAnimationComplete = false;
    } else if (NetworkIdentity* id = Network::find(now)) {
        passengerTrans = Ref<Object>(&id->object());
        // A seated body inside the vehicle must not shove it on the peer that drives it.
        if (auto* body = id->object().get<Collider>()) body->setEnabled(false);
        // Ends an earlier glide first, so two routines never pull at riders for the same seat.
        stopRoutines("seatPassenger");
        startRoutine(seatPassenger(now), "seatPassenger");
    }
    // Reads passengerTrans, so it has to come after the branches above have set or cleared it.
    if (sittingPos) sittingPos->setActive(!passengerTrans);
}

Routine VehicleSecondSeat::seatPassenger(std::uint32_t id) {
    mountingAnimationComplete = false;
    // A reference of its own, since passengerTrans can be cleared while the routine waits between
    // frames.
    Ref<Object> rider = passengerTrans;
    if (!rider || !sittingPos) co_return;
    const vec3 start = rider->position();
    const std::string flag = myVehicle ? myVehicle->driverSittingAnimationBoolName : std::string();
    if (Animator* anim = animatorOf(rider.get()); anim && !flag.empty()) anim->setTrigger("StartDriving");
    // Stops early once the seat is left or passes to someone else.
    for (float timer = 0; passengerId.get() == id && timer < kMountSeconds;) {
        timer += Time::delta();
        if (!rider || !sittingPos) co_return;
        // The factor 4 is one over kMountSeconds, so the two must change together: after 0.1 s the
        // rider is 0.4 of the way, after 0.25 s there. The seat's position is read anew each
        // frame, so the glide still meets a moving vehicle.
        rider->setPosition(start + (sittingPos->position() - start) * std::clamp(timer * 4, 0.0f, 1.0f));
        // Turns from the current rotation, not the first one, so the turn runs ahead of the move.
        rider->setRotation(glm::slerp(rider->rotation(), sittingPos->rotation(), std::clamp(timer * 4, 0.0f, 1.0f)));
        co_await nextFrame();
        if (Animator* anim = animatorOf(rider.get()); anim && !flag.empty()) anim->setBool(flag, true);
    }
    // The loop also ends when the passenger leaves, so the id is checked again before the rider is
    // pinned.
    if (passengerId.get() == id) mountingAnimationComplete = true;
}

void VehicleSecondSeat::onLateFrame() {
    // During the glide seatPassenger moves the rider; the flag keeps the two from both setting its
    // position.
    if (!mountingAnimationComplete || !passengerTrans || !sittingPos) return;
    passengerTrans->setPositionAndRotation(sittingPos->position(), sittingPos->rotation());
}

void VehicleSecondSeat::onStopNetwork() {
    // The vehicle went (a level change, a wreck): its passenger is put out of the seat everywhere.
    if (isServer() && taken())
        if (NetworkIdentity* id = Network::find(passengerId.get()))
            if (auto* pickUp = id->object().get<CharPickUp>()) pickUp->RpcStopPassengerFromServer();
    const std::string flag = myVehicle ? myVehicle->driverSittingAnimationBoolName : std::string();
    if (Animator* anim = animatorOf(passengerTrans.get()); anim && !flag.empty()) anim->setBool(flag, false);
}

// --- The horn

void VehicleHorn::onCreate() {
    if (!myVehicle) myVehicle = object().get<Vehicle>();
}

void VehicleHorn::onFrame() {
    if (hasAuthority() && myVehicle) {
        const InputMaster* in = InputMaster::input;
        const bool driverHere =
            myVehicle->hasDriver() && myVehicle->driverChar && myVehicle->driverChar->isLocalPlayer();
        // localHorn holds the state last sent, so a command goes out once at the press and once at
        // the release, not every frame.
        const bool held = driverHere && in && in->WhistleHeld();
        if (held && !localHorn) {
            localHorn = true;
            CmdSetHornOn(true);
        } else if (!held && localHorn) {
            localHorn = false;
            CmdSetHornOn(false);
        }
    }
    // Runs on peers without authority too. At 4 units a second, a volume of 1 is gone in about a
    // quarter of a second.
    if (!hornOn.get() && hornSource && hornSource->isPlaying()) {
        hornSource->volume = std::clamp(hornSource->volume - kHornFade * Time::delta(), 0.0f, 7.0f);
        if (hornSource->volume <= 0) hornSource->stop();
    }
}

void VehicleHorn::hornChange(const bool&, const bool& now) {
    // A release does nothing here; the fade in onFrame ends the sound.
    if (!now || !hornSource) return;
    const float global = SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1;
    // Set at each press because the last fade has lowered it. Stopping before playing restarts the
    // sound even if it was still fading.
    hornSource->volume = hornVolume * global;
    hornSource->stop();
    hornSource->play();
}

// A horn left on by a peer that lost the vehicle (its driver left the game mid-toot) is switched off,
// so the next driver's first press sounds it again instead of finding it already on.
void VehicleHorn::onAuthorityGained() {
    // With this cleared, a button already held counts as a new press in onFrame.
    localHorn = false;
    hornOn = false;
}
void VehicleHorn::onAuthorityLost() {
    localHorn = false;
    hornOn = false;
}

REGISTER_BEHAVIOUR(VehicleSecondSeat)
REGISTER_BEHAVIOUR(VehicleHorn)

} // namespace fm

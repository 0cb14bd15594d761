#pragma once
// The passenger seat and the horn of a vehicle. A second player rides along on the seat, which is
// held by nobody else while it is taken and follows the vehicle exactly on every peer. The horn
// sounds on every peer while the driver holds the whistle button, from the start at each press, and
// fades out quickly when it is let go.
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "engine/scene/Routine.h"

#include <cstdint>

namespace fm {

class Vehicle;

class VehicleSecondSeat : public NetworkBehaviour {
public:
    /// The seat's collider (tagged "Passenger"), which the interact button aims at and the passenger
    /// is held on; shown only while the seat is free.
    Ref<Object> sittingPos;
    FIELDS(sittingPos)

    SyncVar<std::uint32_t> passengerId{this, 0u, &VehicleSecondSeat::OnPassengerIdChange};

    Ref<Object> passengerTrans;
    bool mountingAnimationComplete = false;
    Ref<Vehicle> myVehicle;

    bool taken() const { return passengerId.get() != 0; }

    void onCreate() override;
    void onStartClient() override;
    void onStopNetwork() override;
    void onLateFrame() override;
    void OnPassengerIdChange(const std::uint32_t& old, const std::uint32_t& now);

private:
    Routine seatPassenger(std::uint32_t id);
};

class VehicleHorn : public NetworkBehaviour {
public:
    float hornVolume = 1;
    Ref<AudioSource> hornSource;
    FIELDS(hornVolume, hornSource)

    SyncVar<bool> hornOn{this, false, &VehicleHorn::hornChange};
    bool localHorn = false;
    Ref<Vehicle> myVehicle;

    Command<bool> FM_REMOTE(CmdSetHornOn, &VehicleHorn::hostSetHornOn);

    void onCreate() override;
    void onFrame() override;
    void onAuthorityGained() override;
    void onAuthorityLost() override;
    void hornChange(const bool& old, const bool& now);

private:
    void hostSetHornOn(bool isOn) { hornOn = isOn; }
};

} // namespace fm

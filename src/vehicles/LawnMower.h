#pragma once
// LawnMower: a vehicle with a blade that the driver lowers and raises with the vehicle Interact
// button. While the blade is down every tile under its cutting points that carries grass is mown: the
// grass on it goes and the ground turns to its mown form. Some mowers also sweep up grass seeds lying
// near them. The driver's peer decides; it sends one command per tile, never faster than one step
// every 0.15 s, and sends again while a tile still looks uncut, so no tile is locked.
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "presentation/audio/ASound.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class Vehicle;

class LawnMower : public NetworkBehaviour {
public:
    /// The cutting points; each names one tile per step. None: the mower's own position.
    std::vector<Ref<Object>> mowFromPosition;
    Ref<ASound> mowerRunOverSound, putBladeDownSound;
    /// The layers of items lying on the ground, and the keys of the seeds this mower sweeps up.
    unsigned dropLayer = 0;
    std::vector<std::string> grassSeeds;
    /// The lowered blade's model, and where the clippings fly out.
    Ref<Object> showBladeDown, clippingsFrom;
    FIELDS(mowFromPosition, mowerRunOverSound, putBladeDownSound, dropLayer, grassSeeds, showBladeDown, clippingsFrom)

    SyncVar<bool> bladeDown{this, false, &LawnMower::OnBladeDownChange};

    Command<bool> FM_REMOTE(CmdSetNewBlade, &LawnMower::hostSetNewBlade);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdCutTheGrass, &LawnMower::hostCutTheGrass);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdChangeTileType, &LawnMower::hostChangeTileType);

    /// The mown form of a grass ground (1 -> 23, 15 -> 24, 4 -> 25), or -1 for any other ground.
    static int mowTileType(int ground);
    static bool shouldCutTileType(int ground) { return mowTileType(ground) >= 0; }
    static bool hasBeenCut(int ground);
    bool IsGrassSeed(int checkId) const;
    bool collectsSeeds() const { return !grassSeeds.empty(); }

    void onCreate() override;
    void onStartClient() override;
    void onAuthorityGained() override;
    void onFrame() override;
    void OnBladeDownChange(const bool& old, const bool& now);

    Ref<Vehicle> myVehicle;
    float actionTimer = 0, driverTimer = 0.5f;

private:
    void mowingStep();
    void sweepSeeds();
    void cutEffect(int ground, bool fresh);
    void hostSetNewBlade(bool newBladeDown) { bladeDown = newBladeDown; }
    void hostCutTheGrass(std::int32_t x, std::int32_t y);
    void hostChangeTileType(std::int32_t x, std::int32_t y);
    /// Host: the ground rule, for a tile already checked.
    void mowGround(int x, int y);
    /// Seconds left of a wait after a blade change; the effects' own countdowns.
    float pause_ = 0, clippings_ = 0, lightClippings_ = 0;
};

} // namespace fm

#pragma once
// Tractor: a vehicle with an exchangeable attachment that works the tiles it drives over while the
// driver holds the vehicle Use button. The harvester gathers ripe crops and sweeps up fruit and
// vegetables lying near; the cultivator tills; the planter sows the seeds, or spreads the fertiliser,
// held in the driver's quick slot. The driver cycles attachments with vehicle Interact, as far as the
// agricultural vehicle licence allows. The driver's peer decides each tile, locks it and sends one
// command for it; the host checks the tile and shares the change through the world's tile calls.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "engine/scene/Behaviour.h"
#include "presentation/audio/ASound.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class ControlVehicle;
class Vehicle;
class TractorLight;

class Tractor : public NetworkBehaviour {
public:
    enum TractorAttachment { None = 0, Harvester = 1, Cultivator = 2, Planter = 3 };
    static constexpr int attachmentCount = 4;
    /// Licence kind whose level says how many attachments a driver may fit.
    static constexpr int licenceType = 18;
    /// A tile is worked only within this height of the tractor.
    static constexpr float reachHeight = 1.5f;

    /// Key of the fertiliser item the planter spreads, and of the beans the harvester also sweeps up.
    std::string fertilizer, coffeeBeans;
    /// The attachment's work points; each names one tile per step.
    std::vector<Ref<Object>> harvestableSpot;
    /// The layers of items lying on the ground.
    unsigned dropLayer = 0;
    /// The attachment frame's animator: "SwapAttachment" dips it on a change, and its working parts
    /// turn at "AnimationSpeed".
    Ref<Animator> attachmentAnimator;
    Ref<AudioSource> attachmentAudio;
    /// The frame that carries an attachment, and one model per attachment (None's is empty).
    Ref<Object> attachmentHolder;
    std::vector<Ref<Object>> attachmentsToShow;
    /// The front wall probe with and without an attachment (an attachment sticks out in front).
    Ref<Object> wallCheckerAttachment, wallCheckerNoAttachment;
    Ref<ASound> changeAttachmentSound;
    std::vector<Ref<TractorLight>> lights;
    FIELDS(fertilizer, coffeeBeans, harvestableSpot, dropLayer, attachmentAnimator, attachmentAudio, attachmentHolder,
           attachmentsToShow, wallCheckerAttachment, wallCheckerNoAttachment, changeAttachmentSound, lights)

    // --- Shared state, in bit order.
    SyncVar<std::int32_t> attached{this, Harvester, &Tractor::onChangeAttachment};
    /// The attachment is working (its animation and sound follow it).
    SyncVar<bool> usingAttachment{this, false};

    Command<std::int32_t> FM_REMOTE(CmdSwapAttachments, &Tractor::hostSwapAttachments);
    Command<bool> FM_REMOTE(CmdChangeUsing, &Tractor::hostChangeUsing);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdHoeTile, &Tractor::hostHoeTile);
    Command<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdPlantItem, &Tractor::hostPlantItem);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdPlaceFertilizer, &Tractor::hostPlaceFertilizer);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdDestroyObject, &Tractor::hostDestroyObject);

    /// The attachment after a swap asked with a licence level: the next one while the licence
    /// reaches it, else back to None (never past the planter).
    static int nextAttachment(int current, int licenceLevel);

    // Tile checks on the driver's peer.
    bool checkIfTileIsHarvestable(int x, int y) const;
    bool checkIfTileCanBeHoed(int x, int y) const;
    bool checkIfCanBePlantedHere(int x, int y) const;
    bool checkIfCanBeFertilized(int x, int y) const;

    void onCreate() override;
    void onStartClient() override;
    void onAuthorityGained() override;
    void onFrame() override;
    void onChangeAttachment(const std::int32_t& old, const std::int32_t& now);

    Ref<Vehicle> connectedVehicle;
    Ref<ControlVehicle> control;
    /// The attachment's animation speed, 0..1: winds up while it works and down after.
    float animationSpeed = 0;

private:
    bool inReach(int x, int y) const;
    void workStep();
    void harvestRow();
    void tillRow();
    void sowRow();
    void sweepUpProduce();
    void animateAttachment();
    std::vector<std::pair<int, int>> workTiles() const;
    void hostSwapAttachments(std::int32_t licenceLevel);
    void hostChangeUsing(bool newUsing) { usingAttachment = newUsing; }
    void hostHoeTile(std::int32_t x, std::int32_t y);
    void hostPlantItem(std::int32_t plantId, std::int32_t x, std::int32_t y);
    void hostPlaceFertilizer(std::int32_t x, std::int32_t y);
    void hostDestroyObject(std::int32_t x, std::int32_t y);
    /// Seconds before the next work step may run (after a new driver, after a swap).
    float waitTimer_ = 0;
    bool hadDriver_ = false;
};

/// One indicator lamp of the tractor's dashboard: lit while its attachment is fitted.
class TractorLight : public Behaviour {
public:
    Ref<Object> onPart, offPart;
    int myId = 0;
    FIELDS(onPart, offPart, myId)
    void updateLight(int newId);
};

} // namespace fm

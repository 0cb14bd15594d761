/*
 * Splits mowing between two sides: the peer with authority reads the controls, picks tiles and
 * sends commands, and the host handlers test each tile again before sharing the change through
 * NetworkMapSharer. onFrame is a chain of gates, namely effects, blade pause, driver check and
 * driver delay, and mowingStep runs only when they let it through. Both sides ask mowTileType
 * which ground can be cut, so they agree on the rule. The blade itself is a synced value, and its
 * change hook updates the model and the sound.
 */
#include "vehicles/LawnMower.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleSweep.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

namespace check = callcheck;

namespace {
/// A buried-treasure mound is mown like grass.
constexpr int kMound = 30;
/// A mowing step acts at most this often; a blade change waits this long.
constexpr float kStep = 0.15f, kBladePause = 0.25f, kDriverDelay = 0.5f;
/// How long the clippings fly after a fresh cut, and after passing over mown grass.
constexpr float kFreshClippings = 0.55f, kLightClippings = 0.15f;

/// The clippings' own draws: a local look that leaves the shared generator alone.
RandomSource& clipDraws() {
    // The seed is fixed, so the sequence of draws is the same in each run.
    static RandomSource draws(7);
    return draws;
}

// Both the driving flag and the vehicle id must match. A missing player or pick-up part counts as
// not driving, which makes onFrame raise the blade.
bool drivenHereBy(const Vehicle& vehicle) {
    CharInteract* local = CharInteract::local();
    const CharPickUp* pickUp = local ? local->object().get<CharPickUp>() : nullptr;
    return pickUp && pickUp->drivingVehicle && pickUp->drivingVehicleId == vehicle.netId();
}

/// The object on a tile is grass to a blade: a grass object or a treasure mound.
bool grassOn(const WorldManager& w, int x, int y) {
    const int on = w.onTileMap(x, y);
    if (on == kMound) return true;
    // Only ids above 0 are looked up; -1 is how the rest of the code reads a bare tile.
    const TileObjectSettings* rules = on > 0 ? w.settingsOf(on) : nullptr;
    return rules && rules->isGrass;
}
} // namespace

// The results are never inputs of the table, so ground cannot be mown twice: 15 gives 24, and 24
// gives -1.
int LawnMower::mowTileType(int ground) {
    switch (ground) {
    case 1:
        return 23;
    case 15:
        return 24;
    case 4:
        return 25;
    default:
        return -1;
    }
}

// Must list the same values that mowTileType returns. A mown form missing here would throw up no
// light clippings when driven over.
bool LawnMower::hasBeenCut(int ground) { return ground == 23 || ground == 24 || ground == 25; }

bool LawnMower::IsGrassSeed(int checkId) const {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue ? catalogue->item(checkId) : nullptr;
    return item && std::find(grassSeeds.begin(), grassSeeds.end(), item->key) != grassSeeds.end();
}

void LawnMower::onCreate() { myVehicle = get<Vehicle>(); }

// Passing the current value as both old and new sets the model to the present state without the
// sound, which needs a real change.
void LawnMower::onStartClient() { OnBladeDownChange(bladeDown.get(), bladeDown.get()); }

void LawnMower::onAuthorityGained() { driverTimer = kDriverDelay; }

void LawnMower::OnBladeDownChange(const bool& old, const bool& now) {
    if (showBladeDown) showBladeDown->setActive(now);
    if (old != now && putBladeDownSound && SoundManager::Instance)
        SoundManager::Instance->playASoundAtPoint(putBladeDownSound.get(), object().position());
}

void LawnMower::onFrame() {
    const float dt = Time::delta();
    // The clippings of the last cut, on this peer only.
    ParticleManager* parts = ParticleManager::manage;
    ParticleManager::Emitter fresh = parts ? parts->find("grassClippings") : nullptr;
    const vec3 from = clippingsFrom ? clippingsFrom->position() : object().position();
    // The fresh burst goes first, and the light countdown stands still until it has run out. The
    // countdowns run even when the emitter is not found.
    if (clippings_ > 0) {
        clippings_ -= dt;
        if (fresh && clipDraws().range(0, 5) == 2) parts->emitParticleAtPosition(fresh, from, 4);
    } else if (lightClippings_ > 0) {
        lightClippings_ -= dt;
        if (fresh && clipDraws().range(0, 10) == 2) parts->emitParticleAtPosition(fresh, from, 1);
    }
    if (!hasAuthority() || !myVehicle) return;
    // CmdSetNewBlade only asks the host, so bladeDown may still hold its old value for some
    // frames. Nothing below runs until the pause is over, neither another blade command nor a cut.
    if (pause_ > 0) {
        pause_ -= dt;
        return;
    }
    if (!drivenHereBy(*myVehicle)) {
        // Refilled on every frame without a driver here, so the next one starts with the full
        // delay.
        driverTimer = kDriverDelay;
        // Left with its blade down, a mower raises it for everyone.
        if (bladeDown.get() && myVehicle->isSpawned()) {
            CmdSetNewBlade(false);
            pause_ = kBladePause;
        }
        return;
    }
    // The delay holds back only the blade button. Control still reaches mowingStep meanwhile, so a
    // blade that is already down goes on cutting.
    if (driverTimer > 0) {
        driverTimer -= dt;
    } else if (InputMaster::input && InputMaster::input->VehicleInteract()) {
        CmdSetNewBlade(!bladeDown.get());
        pause_ = kBladePause;
        return;
    }
    mowingStep();
}

// actionTimer is set by cutEffect, so a step that met no grass or mown ground leaves it at zero
// and the next frame looks again. One step handles every cutting point, because the timer is not
// tested inside the loop.
void LawnMower::mowingStep() {
    const WorldManager* w = WorldManager::instance();
    if (!w) return;
    if (actionTimer > 0) {
        actionTimer -= Time::delta();
        return;
    }
    if (!bladeDown.get()) return;
    std::vector<vec3> points;
    for (const Ref<Object>& point : mowFromPosition)
        if (point) points.push_back(point->position());
    if (points.empty()) points.push_back(object().position());
    for (const vec3& p : points) {
        // A tile is 2 world units wide and centred on even coordinates. Exact halves go to the
        // even tile: 5.0 gives 2.5 and so tile 2, 7.0 gives 3.5 and so tile 4.
        const int x = math::roundHalfEven(p.x * 0.5f), y = math::roundHalfEven(p.z * 0.5f);
        if (!WorldManager::isPositionOnMap(x, y)) continue;
        const int ground = w->tileTypeMap(x, y);
        const int on = w->onTileMap(x, y);
        if (grassOn(*w, x, y)) {
            // Grass on ground without a mown form is left standing, with no command and no
            // clippings.
            if (!shouldCutTileType(ground)) continue;
            DailyTaskGenerator::doATask(DailyTaskGenerator::CutGrass, 1);
            DailyTaskGenerator::doATask(DailyTaskGenerator::LawnMower, 1);
            CmdCutTheGrass(x, y);
            cutEffect(ground, true);
        } else if (on == -1 && shouldCutTileType(ground)) {
            DailyTaskGenerator::doATask(DailyTaskGenerator::LawnMower, 1);
            CmdChangeTileType(x, y);
            cutEffect(ground, true);
        } else if (on == -1 && hasBeenCut(ground)) {
            // Already mown ground needs no command, only the light clippings. A tile holding
            // anything other than grass matches none of the branches.
            cutEffect(ground, false);
        }
    }
    if (collectsSeeds()) sweepSeeds();
}

// The sound test must come before clippings_ is refilled. Steady cutting refills 0.55 s about
// every 0.15 s, so the countdown does not run out and the sound plays once per stretch of mowing.
void LawnMower::cutEffect(int, bool fresh) {
    actionTimer = kStep;
    if (!fresh) {
        lightClippings_ = std::max(lightClippings_, kLightClippings);
        return;
    }
    if (clippings_ <= 0 && mowerRunOverSound && SoundManager::Instance)
        SoundManager::Instance->playASoundAtPoint(mowerRunOverSound.get(), object().position());
    clippings_ = kFreshClippings;
}

void LawnMower::sweepSeeds() {
    sweepUpAhead(object(), dropLayer, [this](const InventoryItem& item) {
        return std::find(grassSeeds.begin(), grassSeeds.end(), item.key) != grassSeeds.end();
    });
}

// The grass is tested again because the tile may have changed since the driver's peer looked; a
// repeated command that arrives after the grass has gone is refused. mowGround then judges the
// ground separately.
void LawnMower::hostCutTheGrass(std::int32_t x, std::int32_t y) {
    const auto c = CmdCutTheGrass.name();
    WorldManager* w = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!w || !sharer || !check::tile(c, x, y)) return;
    // Only grass goes under the blade: a crop or a chest on the tile stays.
    if (!grassOn(*w, x, y)) {
        check::refuse(c, "no grass on that tile");
        return;
    }
    w->onTileChunkHasChanged(x, y);
    sharer->RpcUpdateOnTileObject(-1, x, y);
    mowGround(x, y);
}

// Repeats are harmless to the map: once the ground is 23, mowTileType gives -1 and mowGround
// returns without sharing anything.
void LawnMower::hostChangeTileType(std::int32_t x, std::int32_t y) {
    const auto c = CmdChangeTileType.name();
    WorldManager* w = WorldManager::instance();
    if (!w || !NetworkMapSharer::Instance || !check::tile(c, x, y)) return;
    mowGround(x, y);
}

// Callers must already have checked that the world and the sharer exist and that the tile is on
// the map, as neither pointer is tested here.
void LawnMower::mowGround(int x, int y) {
    WorldManager* w = WorldManager::instance();
    const int mown = mowTileType(w->tileTypeMap(x, y));
    if (mown < 0 || !w->validGroundId(mown)) return;
    w->tileTypeChunkHasChanged(x, y);
    NetworkMapSharer::Instance->RpcUpdateTileType(mown, x, y);
}

REGISTER_BEHAVIOUR(LawnMower)

} // namespace fm

/*
 * Turns the driver's input into tile changes, and the synced attachment state into models, sound
 * and animation on each peer. On the driving peer onFrame passes the authority, driver and wait
 * gates, then workStep handles a swap first and otherwise hands the work to the row method of the
 * fitted attachment. A row method follows one pattern: test the tile, send a command, lock the
 * tile on this client. The lock matters because the work repeats each frame, long before the
 * host's change may be back. Host handlers either share the change or answer a refusal with the
 * tile's real state.
 */
#include "vehicles/Tractor.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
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
#include "items/pockets/InventorySlot.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "progression/licences/LicenceManager.h"
#include "time/RealWorldTimeLight.h"
#include "vehicles/ControlVehicle.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleSweep.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectGrowthStages.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileTypes.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace fm {

namespace check = callcheck;

namespace {
/// A buried-treasure mound works like grass for tilling and sowing.
constexpr int kMound = 30;
/// A new driver waits this long before the attachment works; a swap takes this long.
constexpr float kDriverDelay = 0.5f, kSwapDelay = 0.65f;
/// Seeds are item ids from 2 up.
constexpr int kFirstSeedId = 2;

// Hoeing needs this to be false and sowing needs it to be true, so a new tilled ground has to be
// added here for both.
bool isTilled(int ground) {
    return ground == TileTypes::TilledDirt || ground == TileTypes::WetTilledDirt ||
           ground == TileTypes::TilledDirtFertilizer || ground == TileTypes::WetTilledDirtFertilizer;
}

bool raining() { return RealWorldTimeLight::time && RealWorldTimeLight::time->rainOn(); }

/// The local player's interaction, when that player drives this vehicle.
CharPickUp* localDriverOf(const Vehicle& vehicle) {
    CharInteract* local = CharInteract::local();
    CharPickUp* pickUp = local ? local->object().get<CharPickUp>() : nullptr;
    return pickUp && pickUp->drivingVehicle && pickUp->drivingVehicleId == vehicle.netId() ? pickUp : nullptr;
}

/// The host tells a driver whose request it turned away how the tile really is, which frees its lock.
void answerRefused(int x, int y) {
    WorldManager* w = WorldManager::instance();
    if (w && NetworkMapSharer::Instance && WorldManager::isPositionOnMap(x, y))
        NetworkMapSharer::Instance->RpcUpdateOnTileObjectForDesync(w->onTileMap(x, y), w->onTileStatusMap(x, y), x, y);
}

/// The grids and the sharer for a tile request, both null when either is missing or the tile is off
/// the map (which the check logs).
std::pair<WorldManager*, NetworkMapSharer*> requestedTile(std::string_view command, int x, int y) {
    WorldManager* w = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!w || !sharer || !check::tile(command, x, y)) return {nullptr, nullptr};
    return {w, sharer};
}

/// Turns a tile request away when `refused`: logged, and the driver told how the tile is.
bool refuseTile(std::string_view command, bool refused, const char* why, int x, int y) {
    // True tells the caller to return at once. The condition is worked out before the call, so it
    // has to cope with missing settings by itself.
    if (!refused) return false;
    check::refuse(command, why);
    answerRefused(x, y);
    return true;
}
} // namespace

// With licence level 2 the cycle is 0, 1, 2, 0: from 2 the next is 3, which the level does not
// reach. From 3 the next is 4, which is no attachment, so any level leads back to None. Level 0
// gives None from every attachment.
int Tractor::nextAttachment(int current, int licenceLevel) {
    const int next = current + 1;
    return next < attachmentCount && licenceLevel >= next ? next : None;
}

void Tractor::onCreate() {
    connectedVehicle = get<Vehicle>();
    control = get<ControlVehicle>();
}

// Equal old and new values fit the models, wall probe and lamps to the current state without
// playing the swap sound.
void Tractor::onStartClient() { onChangeAttachment(attached.get(), attached.get()); }

void Tractor::onAuthorityGained() {
    // Whoever takes the tractor over starts with nothing fitted.
    if (isSpawned()) CmdSwapAttachments(0);
}

// Runs for a real change and once at client start. The clamp keeps an out-of-range value showing a
// real attachment, so 7 would show the planter. animationSpeed restarts at zero, so the new
// attachment winds up from rest.
void Tractor::onChangeAttachment(const std::int32_t& old, const std::int32_t& now) {
    const int fitted = std::clamp(static_cast<int>(now), 0, attachmentCount - 1);
    animationSpeed = 0;
    for (std::size_t i = 0; i < attachmentsToShow.size(); ++i)
        if (attachmentsToShow[i]) attachmentsToShow[i]->setActive(static_cast<int>(i) == fitted);
    if (attachmentHolder) attachmentHolder->setActive(fitted > 0);
    if (attachmentAnimator) attachmentAnimator->setTrigger("SwapAttachment");
    if (control) {
        Ref<Object> probe = fitted != None ? wallCheckerAttachment : wallCheckerNoAttachment;
        // An unset probe leaves the wall checker that is already in use.
        if (probe) control->wallChecker = probe;
    }
    if (old != now && changeAttachmentSound && SoundManager::Instance)
        SoundManager::Instance->playASoundAtPoint(changeAttachmentSound.get(), object().position());
    for (const Ref<TractorLight>& light : lights)
        if (light) light->updateLight(fitted);
}

void Tractor::onFrame() {
    // Comes before the authority test, so peers that are not driving also see and hear the
    // attachment.
    animateAttachment();
    if (!hasAuthority() || !connectedVehicle) return;
    if (!localDriverOf(*connectedVehicle)) {
        hadDriver_ = false;
        // Writing the local value at once makes this test fail on the next frame, so the stop
        // command goes out once and not on every frame without a driver.
        if (usingAttachment.get()) {
            usingAttachment = false;
            CmdChangeUsing(false);
        }
        return;
    }
    // Catches the first frame with a local driver. hadDriver_ is cleared when the driver leaves,
    // so getting back in starts the delay again.
    if (!hadDriver_) {
        hadDriver_ = true;
        waitTimer_ = kDriverDelay;
    }
    if (waitTimer_ > 0) {
        waitTimer_ -= Time::delta();
        return;
    }
    workStep();
}

void Tractor::workStep() {
    InputMaster* in = InputMaster::input;
    const Inventory* pockets = Inventory::instance();
    const bool canMove = pockets && pockets->CanMoveCharacter();
    if (!in) return;
    // Swapping goes before using and ends the step. No CmdChangeUsing is needed, as
    // hostSwapAttachments clears the flag too, and the wait keeps the row methods from running on
    // the old attachment while the swap is on its way.
    if (in->VehicleInteract() && canMove) {
        CmdSwapAttachments(LicenceManager::currentLevel(licenceType));
        usingAttachment = false;
        waitTimer_ = kSwapDelay;
        return;
    }
    // Being unable to move counts as letting go of the button, so the attachment stops then as
    // well.
    if (!(in->VehicleUseHeld() && canMove)) {
        if (usingAttachment.get()) {
            usingAttachment = false;
            CmdChangeUsing(false);
        }
        return;
    }
    // Commands go out only when the state changes, not for each frame the button is held.
    if (!usingAttachment.get()) {
        usingAttachment = true;
        CmdChangeUsing(true);
    }
    switch (attached.get()) {
    case Harvester:
        harvestRow();
        sweepUpProduce();
        break;
    case Cultivator:
        tillRow();
        break;
    case Planter:
        sowRow();
        break;
    // With nothing fitted the flag may still be set, but no tile is worked and animateAttachment
    // ignores it.
    default:
        break;
    }
}

// Tiles are 2 world units wide, so two points can name the same tile: 5.2 and 6.4 both round to
// tile 3. Duplicates stay in the list, and the lock taken for the first makes the tile check turn
// down the second.
std::vector<std::pair<int, int>> Tractor::workTiles() const {
    std::vector<std::pair<int, int>> tiles;
    for (const Ref<Object>& point : harvestableSpot) {
        if (!point) continue;
        const vec3 p = point->position();
        tiles.emplace_back(math::roundHalfEven(p.x * 0.5f), math::roundHalfEven(p.z * 0.5f));
    }
    return tiles;
}

// Shared gate of the tile checks: on the map, not locked by this client, and close enough in
// height. A tractor at height 2.5 reaches a tile at 1, one at 2.6 does not. Callers that read the
// grids after it rely on its map test.
bool Tractor::inReach(int x, int y) const {
    const WorldManager* w = WorldManager::instance();
    if (!w || !WorldManager::isPositionOnMap(x, y) || w->checkTileClientLock(x, y)) return false;
    return std::fabs(object().position().y - static_cast<float>(w->heightMap(x, y))) <= reachHeight;
}

bool Tractor::checkIfTileIsHarvestable(int x, int y) const {
    const WorldManager* w = WorldManager::instance();
    // Repeats two tests of inReach because the object id is read before inReach is called.
    if (!w || !WorldManager::isPositionOnMap(x, y) || w->checkTileClientLock(x, y)) return false;
    const int id = w->onTileMap(x, y);
    const TileObjectSettings* rules = id > 0 ? w->settingsOf(id) : nullptr;
    if (!rules || rules->growthStages <= 0 || !inReach(x, y)) return false;
    // Only the first entry of canConnectTo is looked at as the parent crop.
    if (!rules->growth.needsTilledSoil) {
        // A runner grown from a farm crop counts as the crop; any other wild plant is left.
        const TileObjectSettings* parent = rules->connect.canConnectTo.empty()
                                               ? nullptr
                                               : w->settingsOf(ObjectTables::objectId(rules->connect.canConnectTo[0]));
        if (!parent || parent->growthStages <= 0 || !parent->growth.needsTilledSoil) return false;
    }
    // The tile's status decides ripeness; everything above only decides whether the plant is a
    // farm crop.
    return TileObjectGrowthStages(*rules).canTractorHarvest(w->onTileStatusMap(x, y));
}

bool Tractor::checkIfTileCanBeHoed(int x, int y) const {
    const WorldManager* w = WorldManager::instance();
    if (!w || !inReach(x, y) || w->waterMap(x, y)) return false;
    const int on = w->onTileMap(x, y);
    const TileObjectSettings* rules = on > 0 ? w->settingsOf(on) : nullptr;
    if (!(on == -1 || on == kMound || (rules && rules->isGrass))) return false;
    const int ground = w->tileTypeMap(x, y);
    // The id must be proved valid before it is used as an index into tileTypes below.
    if (!w->validGroundId(ground) || isTilled(ground)) return false;
    // Paths stay paths, and a ground that gives something up is left for a hand to dig.
    const TileTypes& g = w->tileTypes[static_cast<std::size_t>(ground)];
    return g.dropOnChange.empty() && !g.isPath;
}

// Has to agree with the test in hostPlantItem: sowRow takes the seed from the slot as it sends the
// command, without waiting for the host's verdict. Standing grass fails here, so such a tile must
// be tilled first.
bool Tractor::checkIfCanBePlantedHere(int x, int y) const {
    const WorldManager* w = WorldManager::instance();
    if (!w || !inReach(x, y)) return false;
    const int on = w->onTileMap(x, y);
    return isTilled(w->tileTypeMap(x, y)) && (on == -1 || on == kMound);
}

// What stands on the tile is not tested, so ground under a growing crop can be fertilised too. The
// two fertilised grounds are left out, which keeps a tile from taking a second helping.
bool Tractor::checkIfCanBeFertilized(int x, int y) const {
    const WorldManager* w = WorldManager::instance();
    if (!w || !inReach(x, y)) return false;
    const int ground = w->tileTypeMap(x, y);
    return ground == TileTypes::TilledDirt || ground == TileTypes::WetTilledDirt;
}

// Crops that can be picked by hand go through the player's own harvest command, and the rest
// through the tractor's.
void Tractor::harvestRow() {
    WorldManager* w = WorldManager::instance();
    CharInteract* hands = CharInteract::local();
    if (!w || !hands) return;
    for (const auto& [x, y] : workTiles()) {
        if (!checkIfTileIsHarvestable(x, y)) continue;
        // The dereference relies on the check above, which has found settings for this same id.
        const TileObjectSettings& rules = *w->settingsOf(w->onTileMap(x, y));
        if (rules.growth.harvestableByHand)
            hands->CmdHarvestOnTile(x, y, false);
        else if (rules.growth.steamsOutInto.empty())
            CmdDestroyObject(x, y);
        else
            continue; // A spreading crop that is no hand harvest is left, and no lock waits on it.
        // Without the lock the next frame would ask for the same tile again while it still looks
        // ripe.
        w->lockTileClient(x, y);
    }
}

void Tractor::tillRow() {
    WorldManager* w = WorldManager::instance();
    if (!w) return;
    for (const auto& [x, y] : workTiles()) {
        if (!checkIfTileCanBeHoed(x, y)) continue;
        CmdHoeTile(x, y);
        w->lockTileClient(x, y);
    }
}

void Tractor::sowRow() {
    WorldManager* w = WorldManager::instance();
    Inventory* pockets = Inventory::instance();
    if (!w || !pockets || pockets->invSlots.empty()) return;
    // selectedSlot is used as an index without a range test, so it must name an existing slot.
    InventorySlot& slot = pockets->invSlots[static_cast<std::size_t>(pockets->selectedSlot)];
    const int itemId = slot.itemNo;
    const InventoryItem* item = itemId >= kFirstSeedId ? pockets->item(itemId) : nullptr;
    if (!item) return;
    const int plantId = ObjectTables::objectId(item->placeable);
    const TileObjectSettings* crop = plantId >= 0 ? w->settingsOf(plantId) : nullptr;
    // Seeds are recognised by what they grow into, fertiliser by its key. An unset fertiliser key
    // matches no item.
    const bool seeds = crop && crop->growthStages > 0 && crop->growth.needsTilledSoil;
    const bool feed = !seeds && !fertilizer.empty() && item->key == fertilizer;
    if (!seeds && !feed) return;
    // With 2 in the slot and three fitting tiles, the first tile brings the stack to 1, the second
    // empties the slot and the stack test ends the row. Tiles that do not fit cost nothing.
    for (const auto& [x, y] : workTiles()) {
        if (slot.stack <= 0) break;
        if (!(seeds ? checkIfCanBePlantedHere(x, y) : checkIfCanBeFertilized(x, y))) continue;
        if (seeds)
            CmdPlantItem(plantId, x, y);
        else
            CmdPlaceFertilizer(x, y);
        w->lockTileClient(x, y);
        if (slot.stack - 1 <= 0)
            slot.empty();
        else
            slot.updateSlotContentsAndRefresh(itemId, slot.stack - 1);
    }
    // itemId was taken before the loop, so a difference means the slot ran out and the driver's
    // held item has to be refreshed.
    if (slot.itemNo != itemId) pockets->equipNewSelectedSlot();
}

// The consumeable part is tested before its flags because an item may have none. Beans are matched
// by key, and an unset key matches nothing.
void Tractor::sweepUpProduce() {
    sweepUpAhead(object(), dropLayer, [this](const InventoryItem& item) {
        const bool produce = item.consumeable && (item.consumeable->isFruit || item.consumeable->isVegitable);
        return produce || (!coffeeBeans.empty() && item.key == coffeeBeans);
    });
}

void Tractor::animateAttachment() {
    // With nothing fitted the sound is cut at once, without winding down.
    if (attached.get() <= None) {
        if (attachmentAudio && attachmentAudio->isPlaying()) attachmentAudio->stop();
        return;
    }
    // Each frame closes the share dt of the gap to the target: at 0.1 s a frame the speed goes 0,
    // 0.1, 0.19, 0.271. The cap at 1 stops a long frame from overshooting; an uncapped 2 s frame
    // would jump from 0 to 2.
    const float dt = std::clamp(Time::delta(), 0.0f, 1.0f);
    const float target = usingAttachment.get() ? 1.0f : 0.0f;
    animationSpeed += (target - animationSpeed) * dt;
    // Easing alone only creeps towards zero, so the last bit is cut off; otherwise the sound below
    // would not reach its stop condition.
    if (!usingAttachment.get() && animationSpeed < 0.05f) animationSpeed = 0;
    if (attachmentAudio) {
        const SoundManager* sounds = SoundManager::Instance;
        // At full speed the volume is 0.35 of the global level. The pitch rises from 0.85 at rest
        // to 1.35.
        attachmentAudio->volume = animationSpeed * 0.35f * (sounds ? sounds->GetGlobalSoundVolume() : 1.0f);
        attachmentAudio->pitch = animationSpeed * 0.5f + 0.85f;
        if (animationSpeed > 0 && !attachmentAudio->isPlaying()) attachmentAudio->play();
        if (animationSpeed <= 0 && attachmentAudio->isPlaying()) attachmentAudio->stop();
    }
    if (attachmentAnimator) {
        attachmentAnimator->setFloat("AnimationSpeed", animationSpeed);
        attachmentAnimator->setBool("UsingAttachment", usingAttachment.get());
    }
}

// The flag is cleared with the swap, so the new attachment does not start out running.
void Tractor::hostSwapAttachments(std::int32_t licenceLevel) {
    usingAttachment = false;
    attached = nextAttachment(attached.get(), licenceLevel);
}

void Tractor::hostHoeTile(std::int32_t x, std::int32_t y) {
    const auto c = CmdHoeTile.name();
    const auto [w, sharer] = requestedTile(c, x, y);
    if (!w) return;
    w->tileTypeChunkHasChanged(x, y);
    // Rain decides the ground at the moment of tilling, so a tile tilled in the rain is wet
    // straight away.
    sharer->RpcUpdateTileType(raining() ? TileTypes::WetTilledDirt : TileTypes::TilledDirt, x, y);
    const TileObjectSettings* on = w->settingsOf(w->onTileMap(x, y));
    // Only grass is cleared away. Any other object stays, and a mound left on the tilled tile does
    // not stop sowing.
    if (w->onTileMap(x, y) > 0 && on && on->isGrass) {
        w->onTileChunkHasChanged(x, y);
        sharer->RpcUpdateOnTileObject(-1, x, y);
    }
}

void Tractor::hostPlantItem(std::int32_t plantId, std::int32_t x, std::int32_t y) {
    const auto c = CmdPlantItem.name();
    const auto [w, sharer] = requestedTile(c, x, y);
    // The plant id is checked before it is used to look up settings.
    if (!w || !check::tileObject(c, plantId)) return;
    const TileObjectSettings* crop = w->settingsOf(plantId);
    const int on = w->onTileMap(x, y);
    // Only a farm crop, on tilled ground with nothing growing there yet.
    const bool fits = crop && crop->growthStages > 0 && crop->growth.needsTilledSoil &&
                      isTilled(w->tileTypeMap(x, y)) && (on == -1 || on == kMound);
    if (refuseTile(c, !fits, "that crop cannot go on that tile", x, y)) return;
    w->onTileChunkHasChanged(x, y);
    sharer->RpcUpdateOnTileObject(plantId, x, y);
}

void Tractor::hostPlaceFertilizer(std::int32_t x, std::int32_t y) {
    const auto c = CmdPlaceFertilizer.name();
    const auto [w, sharer] = requestedTile(c, x, y);
    const Inventory* catalogue = Inventory::instance();
    if (!w || !catalogue) return;
    const InventoryItem* feed = catalogue->item(catalogue->idOfKey(fertilizer));
    const int ground = w->tileTypeMap(x, y);
    // The item itself says which ground it turns this one into. A missing item gives -1, and both
    // that and an unchanged ground are refused, so no empty change is shared.
    const int result = feed ? feed->getResultingPlaceableTileType(ground) : -1;
    if (refuseTile(c, !w->validGroundId(result) || result == ground, "fertiliser does nothing on that ground", x, y))
        return;
    w->tileTypeChunkHasChanged(x, y);
    sharer->RpcUpdateTileType(result, x, y);
}

void Tractor::hostDestroyObject(std::int32_t x, std::int32_t y) {
    const auto c = CmdDestroyObject.name();
    const auto [w, sharer] = requestedTile(c, x, y);
    if (!w) return;
    const int id = w->onTileMap(x, y);
    const TileObjectSettings* rules = id > 0 ? w->settingsOf(id) : nullptr;
    // The harvester takes growing things only: a house or a tree is never swept away.
    if (refuseTile(c, !rules || rules->growthStages <= 0, "nothing growing there", x, y)) return;
    // The milestone goes to the player who sent the command. It uses the id read at the start,
    // since the harvest call puts -1 on the tile.
    if (rules->growth.milestoneOnHarvest != 0) sharer->TargetGiveHarvestMilestone(sender(), id);
    w->onTileChunkHasChanged(x, y);
    sharer->RpcHarvestObject(-1, x, y, true);
}

// Receives the clamped attachment id, so a lamp whose myId is 0 is lit while nothing is fitted.
// The two parts are always switched to opposite states.
void TractorLight::updateLight(int newId) {
    if (onPart) onPart->setActive(newId == myId);
    if (offPart) offPart->setActive(newId != myId);
}

REGISTER_BEHAVIOUR(Tractor)
REGISTER_BEHAVIOUR(TractorLight)

} // namespace fm

/*
 * Shows and sounds a machine at work on this peer, and drops what a finished cycle makes. The tile
 * status grid says what is inside; processing_ and the displayed model follow it, through
 * mapUpdatePos when the tile is refreshed and through playLocalDeposit and stopLocalProcessing
 * when an item goes in or the machine empties. Starting and stopping only set the state, and
 * onFrame then fades the hum, turns the item and emits the working effect. ejectItemOnCycle needs
 * no shown machine: it works from the grid alone and must run before the status is cleared.
 */
#include "world/changers/ItemDepositAndChanger.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "world/changers/ItemChangeRules.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {
constexpr int kEmpty = -2;
constexpr int kPlacePuff = 3;
/// Seconds the hum takes to swell in or die away.
constexpr float kFadeSeconds = 0.8f;

// Nothing is shown without a particle service or when its list is too short to hold the puff.
void puffAt(vec3 at, int amount) {
    ParticleManager* particles = ParticleManager::manage;
    if (particles && kPlacePuff < static_cast<int>(particles->allParts.size()))
        particles->emitParticleAtPosition(particles->allParts[kPlacePuff], at, amount);
}

void emitNamed(const std::string& name, vec3 at, int amount) {
    ParticleManager* particles = ParticleManager::manage;
    if (ParticleManager::Emitter emitter = particles ? particles->find(name) : nullptr)
        particles->emitParticleAtPosition(emitter, at, amount);
}

// Full volume when there is no sound manager to ask.
float effectsVolume() { return SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1.0f; }
} // namespace

void ItemDepositAndChanger::onCreate() {
    sound_ = object().add<AudioSource>();
    // The hum repeats until onFrame has faded it out or the machine is disabled.
    sound_->loop = true;
    sound_->positional = true;
    sound_->minDistance = 3;
    sound_->maxDistance = 22;
}

int ItemDepositAndChanger::tileObjectId() const {
    const auto* view = object().get<TileObjectView>();
    return view ? view->tileObjectId : -1;
}

const TileObjectSettings* ItemDepositAndChanger::rules() const {
    const auto* world = WorldManager::instance();
    return world ? world->settingsOf(tileObjectId()) : nullptr;
}

void ItemDepositAndChanger::mapUpdatePos(int xPos, int yPos, const HouseDetails* inside) {
    auto* world = WorldManager::instance();
    if (!world || inside || !WorldManager::isPositionOnMap(xPos, yPos)) return;
    int& status = world->onTileStatusMap(xPos, yPos);
    // The status is held by reference, so this rewrites the grid itself: 0 and -1 both become the
    // empty value. That is why item 0 can never be inside a machine.
    if (status == -1 || status == 0) status = kEmpty;
    if (status == kEmpty) {
        if (processing_) stopProcessing();
    } else if (!processing_) {
        // The machine was already busy when this tile was refreshed, so it starts without the
        // deposit puff. The test of processing_ keeps later refreshes from restarting the hum.
        startProcessing(false);
    }
    // Tested apart from the start, so an item that could not be shown earlier is tried again at
    // the next refresh.
    if (status != kEmpty && !displayingPrefab) showProcessedItem(status);
    currentXPos = xPos;
    currentYPos = yPos;
}

void ItemDepositAndChanger::playLocalDeposit(int xPos, int yPos, const HouseDetails* inside) {
    auto* world = WorldManager::instance();
    if (!world || inside || !WorldManager::isPositionOnMap(xPos, yPos)) return;
    startProcessing(true);
    if (auto* s = SoundManager::Instance) s->playASoundAtPoint(s->sounds.placeItemInChanger.get(), object().position());
    // The deposit must already be in the grid by now; depositItemIntoChanger writes it before
    // calling here.
    const int status = world->onTileStatusMap(xPos, yPos);
    if (status != kEmpty && !displayingPrefab) showProcessedItem(status);
}

void ItemDepositAndChanger::stopLocalProcessing() {
    // The item vanishes at once, while the hum dies away over the following frames.
    stopProcessing();
    clearProcessedItem();
}

bool ItemDepositAndChanger::canDepositThisItem(const InventoryItem& item, const HouseDetails* inside, int xPos,
                                               int yPos) const {
    const auto* world = WorldManager::instance();
    // The pair -2, -2 stands for the tile this machine was last refreshed at.
    if (xPos == -2 && yPos == -2) {
        xPos = currentXPos;
        yPos = currentYPos;
    }
    // House interiors keep their machines in their own grids, which come with the houses.
    if (!world || inside || !WorldManager::isPositionOnMap(xPos, yPos)) return false;
    // Only the exact empty value lets an item in, so a busy machine refuses a second one.
    if (world->onTileStatusMap(xPos, yPos) != kEmpty || !item.itemChange) return false;
    const Inventory* pockets = Inventory::instance();
    const int itemId = pockets ? pockets->getInvItemId(&item) : -1;
    return itemId >= 0 && changers::checkIfCanBeDeposited(*item.itemChange, itemId, tileObjectId());
}

int ItemDepositAndChanger::returnAmountNeeded(const InventoryItem& item) const {
    return item.itemChange ? changers::getAmountNeeded(*item.itemChange, tileObjectId()) : 0;
}

// Needs a world and a tile on the map; ejectItemOnCycle makes sure of both before asking.
vec3 ItemDepositAndChanger::ejectPosition(int xPos, int yPos) {
    const auto& world = *WorldManager::instance();
    // A tile is 2 units wide, so tile 10, 5 at height 3 gives 20, 3, 10.
    const vec3 base(2.0f * xPos, static_cast<float>(world.heightMap(xPos, yPos)), 2.0f * yPos);
    const auto* rules = world.settingsOf(world.onTileMap(xPos, yPos));
    if (!rules) return base;
    const int turn = world.rotationMap(xPos, yPos);
    // Turns 1 to 4 mean 0, 90, 180 and 270 degrees; anything else, or an object that ignores the
    // map's rotation, leaves the offset unturned. Turning the offset keeps the drop on the same
    // side of the machine whichever way it faces.
    const quat facing = turn >= 1 && turn <= 4 && (rules->getRotationFromMap || rules->isMultiTileObject)
                            ? math::euler(0, 90.0f * static_cast<float>(turn - 1), 0)
                            : quat(1, 0, 0, 0);
    return base + facing * rules->changer.ejectAt;
}

void ItemDepositAndChanger::ejectItemOnCycle(int xPos, int yPos, const HouseDetails* inside) {
    const auto* world = WorldManager::instance();
    const Inventory* catalogue = Inventory::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!world || !catalogue || !sharer || inside || !WorldManager::isPositionOnMap(xPos, yPos)) return;
    const int status = world->onTileStatusMap(xPos, yPos);
    const InventoryItem* processed = status >= 0 ? catalogue->item(status) : nullptr;
    if (!processed || !processed->itemChange) return;
    const int result = changers::getChangerResultId(*processed->itemChange, world->onTileMap(xPos, yPos));
    const InventoryItem* made = catalogue->item(result);
    // With no such item nothing drops, yet countDownPos still counts the cycle as done.
    if (!made) return;
    // For an item with fuel the amount carries its fuel, so it comes out full; other items come
    // out one at a time.
    const int amount = made->hasFuel ? made->fuelMax : 1;
    sharer->spawnAServerDropToSave(result, amount, ejectPosition(xPos, yPos), inside, false, -1);
}

void ItemDepositAndChanger::startProcessing(bool placeIntoTrigger) {
    processing_ = true;
    // The first working effect comes only after a full interval.
    effectClock_ = 0;
    const auto* r = rules();
    if (placeIntoTrigger && r) puffAt(object().transformPoint(r->changer.itemAt), 6);
    if (sound_ && r && !r->changer.processingSound.empty()) {
        sound_->stop();
        sound_->setClip(&Audio::clip(r->changer.processingSound));
        // The hum starts silent and onFrame raises it. The fade itself is not reset, so a machine
        // refilled while its hum is dying picks up from the level it had reached.
        sound_->volume = 0;
        sound_->pitch = 1;
        sound_->play();
    }
}

// The sound is left playing on purpose: onFrame needs it running to fade it, and stops it at the
// end.
void ItemDepositAndChanger::stopProcessing() { processing_ = false; }

void ItemDepositAndChanger::showProcessedItem(int itemId) {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue ? catalogue->item(itemId) : nullptr;
    const auto* r = rules();
    if (!item || !r) return;
    // The alternative drop model wins over the ordinary one when the item has it.
    const std::string& address = !item->altDropModel.empty() ? item->altDropModel : item->model;
    if (address.empty()) return;
    const auto model = Model::load(address);
    if (!model) return;
    // Spawned as a child of the machine, so the position and rotation set below are relative to
    // it.
    Object* shown = model->spawn(&object());
    shown->name = "ProcessedItem";
    shown->setLocalPosition(r->changer.itemAt);
    shown->setLocalRotation(quat(1, 0, 0, 0));
    // This overwrites the pointer without destroying an earlier model, so callers must first see
    // that it is null.
    displayingPrefab = shown;
}

void ItemDepositAndChanger::clearProcessedItem() {
    if (displayingPrefab) displayingPrefab->destroy();
    // Cleared so that the next deposit may show its own item.
    displayingPrefab = nullptr;
}

void ItemDepositAndChanger::onFrame() {
    const float dt = Time::delta();
    const auto* r = rules();
    // The hum swells while working and dies away after; the processed item turns slowly in the mouth.
    if (sound_ && sound_->isPlaying()) {
        // Each frame moves the fade by its share of 0.8 seconds: a frame of 0.04 seconds moves it
        // by 0.05. The clamp keeps it between silent and full.
        fade_ = std::clamp(fade_ + (processing_ ? dt : -dt) / kFadeSeconds, 0.0f, 1.0f);
        const float target = (r ? r->changer.processingVolume : 0.25f) * effectsVolume();
        sound_->volume = target * fade_;
        sound_->pitch = 0.9f + 0.1f * fade_;
        // Stopped only once silent, so the hum does not break off.
        if (!processing_ && fade_ <= 0) sound_->stop();
    }
    if (!processing_ || !r) return;
    if (displayingPrefab) displayingPrefab->rotate(vec3(0, 40.0f * dt, 0));
    if (r->changer.workingEffect.empty()) return;
    effectClock_ += dt;
    if (effectClock_ < r->changer.effectEvery) return;
    // Set back to zero without carrying the excess over, so a long frame emits one burst, not
    // several.
    effectClock_ = 0;
    emitNamed(r->changer.workingEffect, object().transformPoint(r->changer.effectAt), r->changer.effectCount);
}

void ItemDepositAndChanger::onDisable() {
    processing_ = false;
    // Here the hum is cut without a fade, and with everything reset the next refresh of a busy
    // tile starts the machine afresh.
    fade_ = 0;
    if (sound_) sound_->stop();
    clearProcessedItem();
}

REGISTER_BEHAVIOUR(ItemDepositAndChanger)

} // namespace fm

// A drop on every peer: drawn from its item and amount, sliding and falling to its resting place, and
// flying to whoever picks it up. The host alone changes its values; the hooks redraw it everywhere.
#include "items/drops/DroppedItem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/render/Model.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "time/RealWorldTimeLight.h"
#include "ui/looks/UIAnimationManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {
namespace {

// Gives null without a catalogue or for an id it does not hold, such as the unset -1; draw and
// makeModel then leave without showing anything.
const InventoryItem* itemOf(int id) {
    const Inventory* inventory = Inventory::instance();
    return inventory && inventory->isRealItem(id) ? inventory->item(id) : nullptr;
}

/// One model shows whatever the amount: the item carries fuel or a colour.
bool showsOneModel(const InventoryItem& item) { return item.hasFuel || item.hasColourVariation; }

// A tile is two units wide and centred on even coordinates, so x = 10.7 gives 5.35 and tile 5.
// Ties go to the even tile: x = 9 gives 4.5 and tile 4, x = 11 gives 5.5 and tile 6.
ivec2 tileOfDesired(vec3 p) { return {math::roundHalfEven(p.x / 2), math::roundHalfEven(p.z / 2)}; }

} // namespace

// ---------------------------------------------------------------- bounce of one anchor

void DroppedItemBounce::bounceNow() {
    // Two bounces running at once would both write the anchor's scale and position each frame.
    stopRoutine(running_);
    running_ = startRoutine(bounce());
}

// Lasts 0.48 to 0.72 seconds. A curve value of 1 stretches the anchor to 1.4 in height, narrows it
// to about 0.73 and lifts it by 0.45.
Routine DroppedItemBounce::bounce() {
    const float duration = Random::range(0.8f, 1.2f) * 0.6f;
    float elapsed = 0;
    const UIAnimationManager* looks = UIAnimationManager::manage;
    while (elapsed <= duration) {
        // Time is added before the clamp, so the last pass overshoots the duration, t becomes
        // exactly 1 and the anchor ends on the curve's end value.
        elapsed += Time::delta();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // The stand-by curve is 0 at both ends, which leaves the anchor at scale 1 and height 0;
        // halfway it gives 0.5, a height scale of 1.2.
        const float a = looks ? looks->droppedItemCurve.evaluate(t) : std::sin(t * math::kPi) * (1 - t);
        const float s = 1 + 0.39999998f * a;
        const float c = 1 - (s - 1) / 1.5f;
        object().setLocalScale({c, s, c});
        object().setLocalPosition({0, 0.45f * a, 0});
        co_await nextFrame();
    }
}

// ---------------------------------------------------------------- life on a peer

std::vector<DroppedItem*> DroppedItem::allOnThisPeer() { return Scene::current().findObjectsOfType<DroppedItem>(); }

// Underground is tested before off-island, so it wins when both flags are set; without a clock the
// level counts as Overworld.
DroppedItem::DroppedLocation DroppedItem::currentLevel() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (clock && clock->underGround) return DroppedLocation::Underworld;
    if (clock && clock->offIsland) return DroppedLocation::OffIsland;
    return DroppedLocation::Overworld;
}

bool DroppedItem::IsDropOnCurrentLevel() const { return droppedOnMap == currentLevel(); }

void DroppedItem::onCreate() {
    object().setEulerAngles({0, static_cast<float>(Random::range(0, 360)), 0});
    myCollider_ = get<BoxCollider>();
    // One slot for each anchor that draw can fill; clearAnchor indexes this list with 0 to 4
    // unchecked.
    otherDropPrefabs_.assign(5, Ref<Object>());
}

void DroppedItem::onStartServer() { droppedOnMap = currentLevel(); }

void DroppedItem::onStartClient() {
    if (!Network::isHost()) {
        // The first state ran the hooks as changes from the starting values; run them once more in
        // order so the drop is drawn, sounds and falls from where this peer first placed it.
        dropItem(-1, myItemId.get());
        // The hooks ignore their old value, so the first arguments here are only fillers. The item
        // goes first because this hook does nothing while the id is -1.
        onStackChange(0, stackAmount.get());
        onDesiredPosChange(vec3(-1), desiredPos.get());
    }
    // Money lies as a heap of coins instead of a sack, on every peer.
    const Inventory* inventory = Inventory::instance();
    if (inventory && myItemId.get() == inventory->moneyItem && bagDrop)
        if (Object* sack = bagDrop->find("Sack"); sack && sack->activeSelf()) {
            // The active sack doubles as the mark that the swap is still to be done. The coins
            // hang under bagDrop, so they show only while draw has the bag switched on.
            sack->setActive(false);
            if (Object* coins = makeModel(*bagDrop, myItemId.get())) coins->setLocalScale(vec3(1.8f));
            if (bagDropSprite) bagDropSprite->setActive(false);
        }
    if (auto* particles = ParticleManager::manage) particles->emitAttackParticle(object().position(), 0);
    if (myCollider_) {
        vec3 size = myCollider_->size;
        size.y = 1 + Random::range(-0.15f, 0.15f);
        myCollider_->size = size;
    }
}

void DroppedItem::onStopNetwork() {
    // hasBeenPickedUp is set on each peer that receives the flight call and decides the particles;
    // pickedUp is set by pickUp and bury and decides the list.
    if (auto* particles = ParticleManager::manage; particles && hasBeenPickedUp)
        particles->emitPickupParticle(object().position());
    if (WorldManager* world = WorldManager::instance(); world && pickedUp) world->forgetDroppedItem(this);
}

// ---------------------------------------------------------------- host operations

void DroppedItem::setDesiredPos(float height, float xPos, float yPos) {
    vec3 p(xPos, height, yPos);
    // The tile is fixed before any nudge, so repeated nudges cannot wander off it: for tile 5, x
    // stays between 9 and 11. After 500 tries the last spot is taken even if still crowded. The
    // synchronised value is assigned once, at the end, so the intermediate spots stay local.
    const ivec2 tile = tileOfDesired(p);
    const WorldManager* world = WorldManager::instance();
    // Nudge apart from other drops, within the tile, so a heap of drops stays pickable one by one.
    for (int step = 0; world && step < 500 && world->checkIfDropIsTooCloseToEachOther(p); ++step) {
        p.x = std::clamp(p.x + Random::range(-0.25f, 0.25f), 2.0f * tile.x - 1, 2.0f * tile.x + 1);
        p.z = std::clamp(p.z + Random::range(-0.25f, 0.25f), 2.0f * tile.y - 1, 2.0f * tile.y + 1);
    }
    desiredPos = p;
}

void DroppedItem::pickUp() {
    pickedUp = true;
    if (WorldManager* world = WorldManager::instance()) world->forgetDroppedItem(this);
    // The flight in flyTo runs for 0.1 seconds, so removing the drop at once would cut it off.
    // Hosting is tested again when the timer fires because it may have ended by then.
    invoke(0.12, [this] {
        if (Network::isHost()) Network::destroy(object());
    });
}

void DroppedItem::bury() {
    pickedUp = true;
    if (WorldManager* world = WorldManager::instance()) world->forgetDroppedItem(this);
    // No flight precedes this, and hasBeenPickedUp is not set here, so burying by itself brings no
    // pick-up particles.
    Network::destroy(object());
}

void DroppedItem::pickUpLocal() {
    if (myCollider_) myCollider_->setEnabled(false);
    // Only skill values count: the default -1 and the dropper values from -5 down add nothing to
    // the tally.
    if (endOfDayTallyType.get() >= 0)
        CharLevelManager::addToDayTally(myItemId.get(), stackAmount.get(), endOfDayTallyType.get());
}

// ---------------------------------------------------------------- drawing

Object* DroppedItem::makeModel(Object& parent, int itemId) const {
    const InventoryItem* item = itemOf(itemId);
    if (!item) return nullptr;
    // Later choices override earlier ones: the plain model, then the alternative drop model, then
    // a hat or face template whose address does not begin with '@'.
    std::string address = item->altDropModel.empty() ? item->model : item->altDropModel;
    // A head item worn through a template of its own (its companions with it) lies on the ground as its model.
    if (item->equipable && item->equipable->cloths && (item->equipable->hat || item->equipable->face) &&
        !item->equipable->hatPrefab.empty() && item->equipable->hatPrefab.front() != '@')
        address = item->equipable->hatPrefab;
    // Null means there is nothing to show, so callers must test the result before using it.
    if (address.empty()) return nullptr;
    Object* model = Model::load(address)->spawn(&parent);
    model->setLocalPosition(vec3(0));
    model->setLocalEulerAngles({0, Random::range(0.0f, 360.0f), 0});
    model->setLayer(object().layer(), true);
    if (auto* animator = model->get<Animator>()) animator->destroy();
    return model;
}

void DroppedItem::clearAnchor(int index) {
    Ref<Object>& model = otherDropPrefabs_[static_cast<std::size_t>(index)];
    if (model) model->destroy();
    // The reference is emptied as well, since draw builds a model only where it finds none.
    model = {};
}

// Can run again at any time: models already standing are kept, missing ones are made and surplus
// ones removed. The item hook and the amount hook both end up here.
void DroppedItem::draw() {
    const InventoryItem* item = itemOf(myItemId.get());
    if (!item) return;
    // The mark is only ever raised here, never lowered, so one set by spawnAServerDropToSave on an
    // ordinary item survives a redraw.
    if (item->isATool || item->hasFuel || !item->spawnPlaceable.empty() || item->isFurniture) saveDrop = true;
    // Five pieces show as five models and six as a bag. An item with fuel stays a single model
    // even at an amount of 40, because that number is not a count of pieces.
    const bool bag = !item->hasFuel && !item->hasColourVariation && stackAmount.get() >= bagAmount;
    if (bagDrop) bagDrop->setActive(bag);
    if (bag) {
        // The picture is made once and kept, also while the bag is hidden.
        if (bagDropSprite && bagDropSprite->childCount() == 0)
            if (Object* picture = makeModel(*bagDropSprite, myItemId.get())) picture->setLocalScale(vec3(0.55f));
        for (int i = 0; i < 5; ++i) clearAnchor(i);
        return;
    }
    const int count = static_cast<int>(std::min<std::size_t>(otherDropPos.size(), 5));
    for (int i = 0; i < count; ++i) {
        Object* anchor = otherDropPos[static_cast<std::size_t>(i)].get();
        if (!anchor) continue;
        // With an amount of 3, anchors 0 to 2 are filled and 3 and 4 are cleared.
        const bool shown = showsOneModel(*item) ? i == 0 : i < stackAmount.get();
        if (!shown) {
            clearAnchor(i);
            continue;
        }
        Ref<Object>& model = otherDropPrefabs_[static_cast<std::size_t>(i)];
        if (!model) {
            model = makeModel(*anchor, myItemId.get());
            // Only a newly made model scatters its holder, so pieces already lying there do not
            // jump when the amount changes. Anchor 0 stays put, and a holder that is the drop
            // itself is left alone, as moving it would move the whole drop.
            if (Object* holder = anchor->parent(); holder && holder != &object() && i > 0)
                holder->setLocalPosition(
                    {Random::range(-0.3f, 0.3f), holder->localPosition().y, Random::range(-0.3f, 0.3f)});
        }
        if (auto* bounce = anchor->get<DroppedItemBounce>()) bounce->bounceNow();
    }
}

void DroppedItem::playDropSound() const {
    if (auto* sounds = SoundManager::Instance)
        sounds->playASoundAtPoint(sounds->sounds.dropItem.get(), object().position(), 1, 1);
}

void DroppedItem::bagAnimation() {
    // The falling model and its particles come once per drop; later additions only fire the
    // animation trigger again.
    if (!dropForBagObject_ && dropForBagPos) {
        dropForBagObject_ = makeModel(*dropForBagPos, myItemId.get());
        if (auto* particles = ParticleManager::manage) particles->emitPickupParticle(object().position());
    }
    if (!bagDrop) return;
    if (auto* animator = bagDrop->get<Animator>()) animator->setTrigger("ItemFallsInBag");
}

void DroppedItem::dropItem(const std::int32_t&, const std::int32_t& now) {
    if (now == -1) return;
    draw();
}

void DroppedItem::onStackChange(const std::int32_t&, const std::int32_t& now) {
    // An amount that arrives before the item has nothing to draw; dropItem draws it once the id is
    // there.
    if (myItemId.get() == -1) return;
    draw();
    playDropSound();
    if (now >= bagAmount) bagAnimation();
}

void DroppedItem::onDesiredPosChange(const vec3&, const vec3& now) {
    if (object().activeInHierarchy()) {
        // A fall still running would keep writing the position alongside the new one. The tile
        // below is updated even when the object is inactive and no fall starts.
        stopRoutine(droppingToPosRoutine_);
        droppingToPosRoutine_ = startRoutine(fallToPosition());
    }
    const ivec2 tile = tileOfDesired(now);
    onTile = vec2(static_cast<float>(tile.x), static_cast<float>(tile.y));
}

// ---------------------------------------------------------------- movement

Routine DroppedItem::fallToPosition() {
    float speed = static_cast<float>(Random::range(15, 17));
    const WorldManager* world = WorldManager::instance();
    const vec3 start = object().position();
    // Stays true for a start off the map, so such a drop can still splash.
    bool water = true;
    if (world && WorldManager::isPositionOnMap(start)) {
        const ivec2 t = WorldManager::tileOf(start);
        water = world->waterMap(t.x, t.y);
    }
    bool splashed = false;
    // A drop that begins under the surface has both splashes marked as done and sinks silently.
    if (start.y < -0.2f) splashed = fellinWater = true;
    // The move has two parts: a slide at the starting height until the drop is over its spot, then
    // a straight fall.
    const vec3 slideTarget(desiredPos->x, start.y, desiredPos->z);
    while (glm::distance(object().position(), slideTarget) > 0.15f) {
        object().setPosition(math::smoothDamp(object().position(), slideTarget, vel_, 0.1f, Time::delta()));
        co_await nextFrame();
    }
    while (glm::distance(object().position(), desiredPos.get()) > 0.15f) {
        const vec3 target = desiredPos.get();
        // The new height never passes below the target and never exceeds 125. From height 10 at
        // speed 16, a frame of 0.02 seconds gives 9.68; a drop starting below its target is lifted
        // to it in one step.
        const float height = std::max(target.y, std::min(object().position().y - speed * Time::delta(), 125.0f));
        object().setPosition({target.x, height, target.z});
        speed += 5 * Time::delta();
        auto* particles = ParticleManager::manage;
        // The first splash comes on reaching 0.25 and the second, with sound, below -0.2. Over
        // water, a drop resting at 0 makes only the first; one sinking to -1 makes both.
        if (water && !splashed && height <= 0.25f) {
            splashed = true;
            if (particles) particles->waterSplash(object().position(), 3);
        }
        if (water && !fellinWater && height < -0.2f) {
            if (particles) particles->waterSplash(object().position(), 3);
            if (auto* sounds = SoundManager::Instance)
                sounds->playASoundAtPoint(sounds->sounds.waterSplash.get(), object().position());
            fellinWater = true;
        }
        co_await nextFrame();
    }
    // Both loops stop within 0.15 of their goal, so this closes the remaining gap.
    object().setPosition(desiredPos.get());
    co_await seconds(Random::range(0.0f, 0.15f));
    playDropSound();
}

void DroppedItem::onMoveTowardsPickedUpBy(std::uint32_t pickedUpBy) {
    // Set before the flight so that a dropperDelay still waiting does not switch the collider back
    // on. The fall is stopped below because it would pull against the flight.
    hasBeenPickedUp = true;
    if (myCollider_) myCollider_->setEnabled(false);
    stopRoutine(droppingToPosRoutine_);
    startRoutine(flyTo(pickedUpBy));
}

Routine DroppedItem::flyTo(std::uint32_t pickedUpBy) {
    float t = 0;
    while (t < 0.1f) {
        // Looked up again every frame, since the picker may vanish during the flight.
        NetworkIdentity* picker = Network::find(pickedUpBy);
        if (!picker) co_return; // a player this peer does not know: the drop just waits to go
        const vec3 target = picker->object().position() + vec3(0, 1, 0);
        const vec3 here = object().position();
        // Covers a share of the remaining distance: 16 percent in a frame of 0.02 seconds. The
        // clamp keeps a long frame from overshooting. The scale shrinks meanwhile, reaching 0.55
        // at t = 0.05.
        object().setPosition(here + (target - here) * std::clamp(Time::delta() * 8, 0.0f, 1.0f));
        object().setLocalScale(vec3(math::lerp(1.0f, 0.1f, std::clamp(t * 10, 0.0f, 1.0f))));
        t += Time::delta();
        co_await nextFrame();
    }
    if (bounceAnimation) bounceAnimation->setActive(false);
}

// ---------------------------------------------------------------- the dropper's delay

void DroppedItem::OnChangeTallyType(const std::int32_t&, const std::int32_t& now) {
    if (now > dropperTallyBase || !Network::isActive()) return;
    // Every peer receives the value, but only the one it names acts: -7 means connection 2,
    // because -5 - 2 = -7.
    if (now != tallyForDropper(Network::localConnection())) return;
    if (myCollider_) myCollider_->setEnabled(false);
    startRoutine(dropperDelay());
}

Routine DroppedItem::dropperDelay() {
    co_await seconds(1.0);
    // Somebody else may have taken the drop during that second, and its collider must then stay
    // off.
    if (myCollider_ && !hasBeenPickedUp) myCollider_->setEnabled(true);
}

REGISTER_BEHAVIOUR(DroppedItemBounce)
REGISTER_BEHAVIOUR(DroppedItem)

} // namespace fm

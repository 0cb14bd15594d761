// The held item: the owner's peer turns the requested id into what the character may hold now
// (filters for buildings, water and emotes, then the overrides of what the character is doing),
// builds the held object and shares the id; every other peer rebuilds it from the shared id.
#include "engine/core/Log.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "looks/equip/EquipItemToChar.h"
#include "looks/equip/WornModels.h"
#include "player/status/EatItem.h"
#include "tools/HeldItemUse.h"
#include "tools/MeleeAttacks.h"
#include "tools/ToolDoesDamage.h"
#include "trade/received/GiftedItemWindow.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

namespace {
// Gives null when the inventory does not exist yet or the id is no real item, so callers test the
// pointer instead of the id.
const InventoryItem* catalogueItem(int id) {
    Inventory* inventory = Inventory::instance();
    return inventory && inventory->isRealItem(id) ? inventory->item(id) : nullptr;
}
// Any one of the first group of traits is enough. Only an item with none of them is judged by its
// equipable part, where clothing, flooring and wallpaper pass and everything else is refused.
bool mayHoldInPlayerHouse(const InventoryItem& item) {
    if (item.isFurniture || item.itemChange || item.consumeable || item.canBePlacedInHouse || item.fish || item.bug)
        return true;
    if (!item.equipable) return false;
    const Equipable& e = *item.equipable;
    return e.shirt || e.pants || e.hat || e.face || e.shoes || e.flooring || e.wallpaper;
}
// An empty key or a missing inventory gives -1.
int keyId(const std::string& key) {
    Inventory* inventory = Inventory::instance();
    return inventory && !key.empty() ? inventory->idOfKey(key) : -1;
}
} // namespace

// Works as a chain in which a later match overwrites an earlier one, so the order of the tests is
// the priority. Someone who is crafting while the map is open gets the hammer, and driving on top
// of that empties the hands. Only the location, swimming and emote tests look at the requested
// item; the later ones replace the id whatever it was.
int EquipItemToChar::filteredHeldId(int id) const {
    if (IsInsideBuilding) {
        const InventoryItem* item = catalogueItem(id);
        if (IsInsidePlayerHouse) {
            if (id < 0 || !item || !mayHoldInPlayerHouse(*item)) id = holdingNothing;
        } else if (id >= 0 && (!item || !item->canBeUsedInShops)) {
            // In buildings other than a player's house a negative id passes through unchanged,
            // while inside a player's house any negative id becomes holdingNothing.
            id = holdingNothing;
        }
    }
    if (swimming) {
        const InventoryItem* item = catalogueItem(id);
        // An emote empties the hands in the water as well. Without one, a negative id is left
        // alone and a real item must be usable under water.
        if (doingEmote || (id >= 0 && (!item || !item->canUseUnderWater))) id = holdingNothing;
    } else if (doingEmote) {
        id = holdingNothing;
    }
    // From here on the result no longer depends on the filters above: a carried object stays
    // carried even in a shop that would refuse the item.
    if (carrying) id = holdingCarried;
    if (layingDown) id = holdingNothing;
    if (lookingAtMap) id = holdingMap;
    if (lookingAtJournal) id = journalItemId();
    if (crafting) id = holdingHammer;
    if (cooking) id = holdingPan;
    if (driving || petting || climbing) id = holdingNothing;
    // Tested last, so whistling wins even over driving, petting and climbing. An unknown whistle
    // key gives -1.
    if (whistling) id = keyId(dogWhistleItem);
    return id;
}

// Does nothing when there is no animator or it lacks the parameter, so callers need not check
// which parameters a body has.
void EquipItemToChar::setBodyBool(const char* name, bool v) {
    if (myAnim && myAnim->hasParameter(name)) myAnim->setBool(name, v);
}
void EquipItemToChar::setBodyInt(const char* name, int v) {
    if (myAnim && myAnim->hasParameter(name)) myAnim->setInt(name, v);
}
// A missing animator or parameter reads as -1, the same value HoldingTool is given when no tool is
// held.
int EquipItemToChar::bodyInt(const char* name) const {
    return myAnim && myAnim->hasParameter(name) ? myAnim->getInt(name) : -1;
}

// Clearing itemCurrentlyHolding matters as much as destroying the object: both equip methods build
// only while that pointer is null.
void EquipItemToChar::destroyHeld() {
    if (holdingPrefab) holdingPrefab->destroy();
    holdingPrefab = {};
    holdingPrefabAnimator = {};
    itemCurrentlyHolding = nullptr;
}

// Expects the previous object to have been dropped already by the caller. It may return with
// holdingPrefab still empty, for a carried object, an unknown id or an item without a model
// address, so callers check it before dressing the result.
void EquipItemToChar::buildHeldObject(int id) {
    resolvePoints();
    // Without a hold point the object hangs on the character itself.
    Object* hold = holdPos ? holdPos.get() : &object();
    auto spawnAt = [&](Object* parent, const std::string& address) {
        if (address.empty()) return;
        Object* held = Model::load(address)->spawn(parent);
        held->setLocalPosition(vec3(0));
        // The held object takes its parent's layer, so it is drawn wherever the character is.
        held->setLayer(parent->layer(), true);
        holdingPrefab = held;
    };
    if (id == holdingPan || id == holdingHammer || id == holdingMap) {
        // These props leave itemCurrentlyHolding null, so a repeated call can pass the callers'
        // build test again. This check keeps a prop that is already there from being spawned
        // twice.
        if (!holdingPrefab)
            spawnAt(hold, id == holdingPan ? cookingPan : id == holdingHammer ? craftingHammer : holdingMapPrefab);
        return;
    }
    if (id == holdingCarried) {
        // Carrying has no held object of its own here, only the body's pose.
        if (!holdingPrefab) setBodyBool("CarryingItem", true);
        return;
    }
    const InventoryItem* item = catalogueItem(id);
    if (!item) return;
    // Set before anything is spawned: clearHandPlaceable reads it on the next line, and it marks
    // the build as done even if no model comes out of it.
    itemCurrentlyHolding = item;
    clearHandPlaceable();
    if (item->equipable && item->equipable->cloths && (item->equipable->hat || item->equipable->face)) {
        // Hats and face items are held as the worn model, through the hat-or-face holder.
        spawnAt(hold, item->equipable->hatPrefab);
        if (holdingPrefab && !item->equipable->pathMaterial.empty())
            worn::tint(*holdingPrefab, worn::colour(item->equipable->pathMaterial));
    } else if (item->useRightHandAnim) {
        spawnAt(rightHandHoldPos ? rightHandHoldPos.get() : hold, item->model);
        // Must come before HoldingTool is written on the next line, or the old and new types would
        // always match and the trigger would never fire. Swapping between two items of the same
        // animation type does not fire it.
        if (bodyInt("HoldingTool") != static_cast<int>(item->myAnimType) && myAnim) myAnim->setTrigger("ChangeItem");
        setBodyInt("HoldingTool", static_cast<int>(item->myAnimType));
    } else if (!item->heldTemplate.empty()) {
        // A held object with behaviours of its own (a kite, a glider) is built from its template.
        if (const Object* source = Scene::current().findTemplate(item->heldTemplate)) {
            Object* held = Scene::current().instantiate(*source, hold);
            held->setLocalPosition(vec3(0));
            held->setLayer(hold->layer(), true);
            holdingPrefab = held;
        } else {
            log::warn("equip: item '{}' is held as '{}', which is no template", item->key, item->heldTemplate);
            // A missing template costs the item its own behaviours, but it is still shown by its
            // plain model.
            spawnAt(hold, item->model);
        }
        setBodyInt("HoldingTool", item->isATool ? static_cast<int>(item->myAnimType) : -1);
    } else {
        spawnAt(hold, item->model);
        setBodyInt("HoldingTool", -1);
    }
    // A held tool answers the swing's hit moment.
    if (holdingPrefab && item->isATool && !holdingPrefab->get<ToolDoesDamage>()) holdingPrefab->add<ToolDoesDamage>();
    if (holdingPrefab && item->isATool) ToolDoesDamage::attachHeldParts(*holdingPrefab, *item);
    // A small held item (a book, a watch, a map, a growth powder) gets the use its tag names.
    if (holdingPrefab) attachHeldUse(*holdingPrefab, *item);
    // A food is eaten from the hand.
    if (holdingPrefab && item->consumeable && !holdingPrefab->get<EatItem>()) holdingPrefab->add<EatItem>();
    // A weapon swings with its own timing, sound and trail.
    if (holdingPrefab && item->isATool && item->weaponDamage > 1 && !holdingPrefab->getInChildren<MeleeAttacks>(true))
        MeleeAttacks::attachTo(*holdingPrefab, *item);
}

// Needs a non-null holdingPrefab; both callers test it first. The hand and look points are found
// by fixed paths under "Animation", and two arms are used only for a tool that has an animator and
// both handles. The owner passes true for checkIgnoreTwoArm and other peers pass false, so
// ignoreTwoArmAnim counts only on the owner's side.
void EquipItemToChar::dressHeldObject(bool& twoArms, bool checkIgnoreTwoArm) {
    holdingPrefabAnimator = holdingPrefab->getInChildren<Animator>(true);
    leftHandPos = holdingPrefab->find("Animation/LeftHandle");
    rightHandPos = holdingPrefab->find("Animation/RightHandle");
    lookable = holdingPrefab->find("Animation/Lookable");
    const InventoryItem* item = itemCurrentlyHolding;
    twoArms = item && !item->useRightHandAnim && holdingPrefabAnimator && item->isATool && leftHandPos &&
              rightHandPos && !(checkIgnoreTwoArm && item->ignoreTwoArmAnim);
}

// The id is filtered first, the old object is dropped if it no longer fits, the new one is built
// and dressed, and then the id is stored and sent.
void EquipItemToChar::equipNewItem(int inventoryItemNo) {
    bool owner = isLocalPlayer();
    if (owner && !carrying) setBodyBool("CarryingItem", false);
    leftHandWeight = 1;
    int id = owner ? filteredHeldId(inventoryItemNo) : inventoryItemNo;
    // Compares with the id stored by the previous call, so currentlyHoldingItemId may only be
    // updated further down. An object whose non-negative id is unchanged is kept. A negative id
    // clears even without an object, which also resets itemCurrentlyHolding.
    if ((holdingPrefab && (id < 0 || id != currentlyHoldingItemId)) || (!holdingPrefab && id < 0)) {
        destroyHeld();
        if (id < 0) setBodyInt("HoldingTool", -1);
    }
    bool twoArms = false;
    bool build = id != holdingNothing && !itemCurrentlyHolding;
    if (build) buildHeldObject(id);
    if (build && holdingPrefab && itemCurrentlyHolding) dressHeldObject(twoArms, true);
    // The carrying pose was set during the build, so the id is shared here and TwoArms is left as
    // it was.
    if (id == holdingCarried && !holdingPrefab) {
        currentlyHoldingItemId = id;
        CmdEquipNewItem(id);
        return;
    }
    setBodyBool("TwoArms", twoArms);
    currentlyHoldingItemId = id;
    CmdEquipNewItem(id);
}

// Takes the id as the owner already filtered it and applies no filter again. The owner returns at
// once because equipNewItem has built its object.
void EquipItemToChar::equipNewItemNetwork(const int& oldItem, const int& inventoryItemNo) {
    if (isLocalPlayer()) return;
    // The carrying pose ends only when the shared id moves away from holdingCarried.
    if (oldItem == holdingCarried && inventoryItemNo != holdingCarried) setBodyBool("CarryingItem", false);
    leftHandWeight = 1;
    if (oldItem != inventoryItemNo && holdingPrefab) destroyHeld();
    if (inventoryItemNo < 0) setBodyInt("HoldingTool", -1);
    bool twoArms = false;
    bool build = inventoryItemNo != holdingNothing && !itemCurrentlyHolding;
    if (build) buildHeldObject(inventoryItemNo);
    if (build && holdingPrefab) {
        if (itemCurrentlyHolding) dressHeldObject(twoArms, false);
        holdingPrefab->setLocalPosition(vec3(0));
        setBodyBool("TwoArms", twoArms);
    } else if (!build) {
        setBodyBool("TwoArms", false);
    }
    // Comes last because building the item emptied its placeable; this fills it again on the peers
    // that watch.
    placeHandPlaceable();
}

void EquipItemToChar::reequipSelected() {
    if (!isLocalPlayer()) return;
    // Back to whatever the selected quick-bar slot holds, once a pose or state that took the hands ends.
    Inventory* pockets = Inventory::instance();
    // The pockets belong to one character, so any other one ends up with empty hands.
    if (pockets && pockets->localChar == this)
        pockets->equipNewSelectedSlot();
    else
        equipNewItem(holdingNothing);
}

// Setting a flag refilters the current id, while clearing it has to ask the quick bar, because the
// stored id is the filtered one. Opening the map with item 12 in hand stores holdingMap, and
// nothing in that id leads back to 12.
void EquipItemToChar::setStateFlag(bool& flag, bool v) {
    if (flag == v) return;
    flag = v;
    if (v)
        equipNewItem(currentlyHoldingItemId);
    else
        reequipSelected();
}

void EquipItemToChar::setCarrying(bool v) { setStateFlag(carrying, v); }
void EquipItemToChar::setLayDown(bool v) { setStateFlag(layingDown, v); }
void EquipItemToChar::setNewLookingAtMap(bool v) { setStateFlag(lookingAtMap, v); }
void EquipItemToChar::setNewLookingAtJournal(bool v) { setStateFlag(lookingAtJournal, v); }
void EquipItemToChar::setPetting(bool v) { setStateFlag(petting, v); }
void EquipItemToChar::setDriving(bool v) { setStateFlag(driving, v); }
void EquipItemToChar::setClimbing(bool v) { setStateFlag(climbing, v); }
void EquipItemToChar::setSwimming(bool v) { setStateFlag(swimming, v); }
void EquipItemToChar::setWhistling(bool v) { setStateFlag(whistling, v); }

// The flag is updated on whichever peer this runs, but only the owner re-equips, since only the
// owner filters ids.
void EquipItemToChar::setDoingEmote(bool v) {
    if (doingEmote == v) return;
    doingEmote = v;
    if (!isLocalPlayer()) return;
    if (v)
        equipNewItem(currentlyHoldingItemId);
    else
        reequipSelected();
}

void EquipItemToChar::setInsideOrOutside(bool insideOrOut, bool playersHouse) {
    if (insideOrOut != IsInsideBuilding) {
        // Both flags are set before equipping because filteredHeldId reads them.
        IsInsideBuilding = insideOrOut;
        IsInsidePlayerHouse = playersHouse;
        equipNewItem(currentlyHoldingItemId);
    }
    // Going out restores the selected slot, as the filter indoors may have replaced the stored id
    // with holdingNothing.
    if (!insideOrOut) reequipSelected();
}

// Falls back to holdingNothing when there is no gift window or its journal key is unknown.
int EquipItemToChar::journalItemId() {
    const GiftedItemWindow* gifted = GiftedItemWindow::gifted;
    const int id = gifted ? keyId(gifted->journalItem) : -1;
    return id >= 0 ? id : holdingNothing;
}

namespace {
/// A fish's own scale along its length: at least this much needs the big tank, at most the other the
/// small bowl.
constexpr float kBigFish = 1.5f, kSmallFish = 0.4f;

/// The definition every holder of an item on this peer shares, to point at another display object.
void setPlaceable(const InventoryItem& item, const std::string& key) {
    // The item arrives as const, so the change is made through its index in the catalogue. An item
    // that is not listed there is left alone.
    Inventory* inventory = Inventory::instance();
    const int id = inventory ? inventory->getInvItemId(&item) : -1;
    if (id >= 0) inventory->allItems[static_cast<std::size_t>(id)].placeable = key;
}
} // namespace

// An empty result means the item has no display of its own. Both fish limits are inclusive: a
// scale of 1.5 gets the large tank, 0.4 the small one and 1.0 the ordinary one. For clothes the
// first matching kind wins, and the two miner's helmets are ruled out before the hat test could
// catch them.
std::string EquipItemToChar::handPlaceableOf(const InventoryItem& item) {
    const EquipWindow& equip = EquipWindow::equip();
    if (item.key == equip.minersHelmet || item.key == equip.emptyMinersHelmet) return {};
    if (item.fish) {
        const float size = item.fish->fishScale.z;
        return size >= kBigFish ? equip.largeFishTank : size <= kSmallFish ? equip.smallFishTank : equip.fishTank;
    }
    if (item.bug) return equip.bugTank;
    if (!item.equipable || !item.equipable->cloths) return {};
    const Equipable& e = *item.equipable;
    if (e.shirt) return equip.shirtPlaceable;
    if (e.hat || e.face) return equip.hatPlaceable;
    if (e.pants) return equip.pantsPlaceable;
    if (e.shoes) return equip.shoePlaceable;
    return {};
}

void EquipItemToChar::clearHandPlaceable() {
    if (usesHandPlaceable()) setPlaceable(*itemCurrentlyHolding, {});
}

// When no display fits, the placeable stays as it is.
void EquipItemToChar::placeHandPlaceable() {
    if (!usesHandPlaceable()) return;
    const std::string display = handPlaceableOf(*itemCurrentlyHolding);
    if (!display.empty()) setPlaceable(*itemCurrentlyHolding, display);
}

bool EquipItemToChar::usesHandPlaceable() const {
    const InventoryItem* item = itemCurrentlyHolding;
    return item && ((item->equipable && item->equipable->cloths) || item->fish || item->bug);
}

// True between clearHandPlaceable and a placeHandPlaceable that found a display. The first test
// also guarantees that the pointer read after it is not null.
bool EquipItemToChar::needsHandPlaceable() const {
    return usesHandPlaceable() && itemCurrentlyHolding->placeable.empty();
}

namespace {
/// The rules of the tile object the held item places, or none.
const TileObjectSettings* placedRules(const InventoryItem* item) {
    // An empty placeable yields no rules, so clothes, fish or bugs whose display was cleared count
    // as placing nothing.
    if (!item || item->placeable.empty() || !WorldManager::instance()) return nullptr;
    return WorldManager::instance()->settingsOf(ObjectTables::objectId(item->placeable));
}
} // namespace

// Not the opposite of the multi-tile test below: with no rules both answer false.
bool EquipItemToChar::IsCurrentlyHoldingSinglePlaceableItem() const {
    const TileObjectSettings* rules = placedRules(itemCurrentlyHolding);
    return rules && !rules->isMultiTileObject;
}

bool EquipItemToChar::CurrentlyHoldingMultiTiledPlaceableItem() const {
    const TileObjectSettings* rules = placedRules(itemCurrentlyHolding);
    return rules && rules->isMultiTileObject;
}

bool EquipItemToChar::CurrentlyHoldingDeed() const { return itemCurrentlyHolding && itemCurrentlyHolding->isDeed; }

bool EquipItemToChar::CurrentlyHoldingBridge() const {
    const TileObjectSettings* rules = placedRules(itemCurrentlyHolding);
    return rules && rules->hasBridge;
}

// Matches the exact tag, so a shovel tagged in any other way does not count.
bool EquipItemToChar::IsHoldingShovel() const {
    return itemCurrentlyHolding && itemCurrentlyHolding->tag == "shovel_empty";
}

} // namespace fm

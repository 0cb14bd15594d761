// The placement preview: while the local player holds something that stands on the tiles, a ghost of
// it stands where it would go, green where it can be put down and red where it cannot. Things that
// cover several tiles (bridges among them) are put down in placing mode: the first use enters it, the
// stick then pushes the aim around while the player stands still, the pick-up button turns it, and a
// second use places it.
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "input/InputMaster.h"
#include "interaction/CharInteract.h"
#include "interaction/TileHighlighter.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/pockets/PocketsFullNotification.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "residents/ConversationManager.h"
#include "town/houses/HouseDetails.h"
#include "town/houses/HouseManager.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectBridge.h"
#include "world/objects/TileObjectConnect.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {

// Builds one see-through, shadowless material; previewYes() and previewNo() each call it a single
// time and keep the result.
std::shared_ptr<Material> ghost(const char* name, vec4 colour) {
    auto m = std::make_shared<Material>(ShaderKind::Lit, name);
    m->transparent = true;
    m->castsShadows = false;
    m->setMainColour(colour);
    return m;
}

// Null covers every case with nothing to place: no equip, no world, empty hands, or a held item
// without a placeable. Callers may pass a null equip and need test only the result.
const TileObjectSettings* heldRules(const EquipItemToChar* equip) {
    const auto* world = WorldManager::instance();
    const InventoryItem* item = equip ? equip->itemCurrentlyHolding : nullptr;
    if (!world || !item || item->placeable.empty()) return nullptr;
    return world->settingsOf(CharInteract::placeableIdOf(*item));
}

bool conversing() { return ConversationManager::IsConversationActive(); }

PocketsFullNotification* popUp() {
    return NotificationManager::manage ? NotificationManager::manage->pocketsFull.get() : nullptr;
}

} // namespace

// The static local is built on the first call and then shared, so a change made to the returned
// material would show on every ghost that wears it.
std::shared_ptr<Material> CharInteract::previewYes() {
    static const auto m = ghost("previewYes", vec4(0.3f, 1.5f, 0.4f, 0.55f));
    return m;
}

std::shared_ptr<Material> CharInteract::previewNo() {
    static const auto m = ghost("previewNo", vec4(1.7f, 0.3f, 0.25f, 0.55f));
    return m;
}

// These angles are half a turn away from those turnPreview() uses for the same number: rotation 1
// is 180 here and 0 there, 2 is 270 here and 90 there. The two must not be mixed. A number outside
// 1 to 4 is read as 1.
float CharInteract::GetRotationInEurler(int rot) {
    switch (rot) {
    case 1:
        return 180;
    case 2:
        return 270;
    case 3:
        return 0;
    case 4:
        return 90;
    default:
        return 180;
    }
}

// Turns the player's heading into a rotation from 1 to 4 by rounding to the nearest quarter. A yaw
// of 100 gives 90 and so rotation 2. fmod keeps the sign, so a negative yaw is first lifted into 0
// to 360.
void CharInteract::GetInitialPlaceableRotation() {
    float yaw = std::fmod(object().eulerAngles().y, 360.0f);
    if (yaw < 0) yaw += 360;
    const int q = math::roundHalfEven(yaw / 90.0f) * 90;
    // A yaw of 350 rounds to 360, which matches none of the named angles and falls to 1, the same
    // as 0. For a bridge the next step then swaps 1 with 3 and 2 with 4.
    placingObjectRotation = q == 90 ? 2 : q == 180 ? 3 : q == 270 ? 4 : 1;
    // A bridge reaches away from the player, so it starts turned half a turn.
    if (myEquip && myEquip->CurrentlyHoldingBridge()) placingObjectRotation = (placingObjectRotation + 1) % 4 + 1;
}

void CharInteract::RotateObjectBeingPlaced() {
    placingObjectRotation = placingObjectRotation >= 4 ? 1 : placingObjectRotation + 1;
}

int CharInteract::ReturnPlacingObjectRotation() const { return placingObjectRotation; }

// Returns true only if the held thing was really turned. It refuses during a conversation, while
// driving, and for things whose turn has no meaning at the moment.
bool CharInteract::RotateObjectBeingPlacedPreview() {
    if (!myEquip || !myEquip->itemCurrentlyHolding || conversing()) return false;
    if (myMove && myMove->driving) return false;
    const InventoryItem& item = *myEquip->itemCurrentlyHolding;
    const TileObjectSettings* rules = heldRules(myEquip.get());
    // A single-tile thing turns only if its rotation is kept in the map, a multi-tile one only in
    // placing mode. An item with a spawnPlaceable passes the test below even when neither holds.
    const bool rotatableSingle = rules && !rules->isMultiTileObject && rules->getRotationFromMap;
    const bool multiInMode = rules && rules->isMultiTileObject && IsPlacingDeed;
    if (!rotatableSingle && !multiInMode && item.spawnPlaceable.empty()) return false;
    RotateObjectBeingPlaced();
    RefreshPreview(selectedTile.x, selectedTile.y);
    if (SoundManager::Instance) SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.rotationSound.get());
    return true;
}

// Enters placing mode with the aim one tile (2 units) ahead of the player. The flag has to be set
// first: the routine's loop runs only while it is true, and RefreshPreview() makes a multi-tile
// ghost outdoors only in this mode.
void CharInteract::SetPlacingDeed() {
    IsPlacingDeed = true;
    selectPositionOffset = object().forward() * 2.0f;
    GetInitialPlaceableRotation();
    if (auto* cam = CameraController::control; cam && highLighterChange)
        cam->SetFollowTransform(&highLighterChange->object(), 0.15f);
    // If the mode is left and entered again before the old routine has woken, that routine finds
    // the flag true and carries on. A second one would move the aim twice per push.
    if (!placingRoutine.running())
        placingRoutine = startRoutine(MovePlacingObjectPreview(), "MovePlacingObjectPreview");
    RefreshPreview(selectedTile.x, selectedTile.y);
}

// Only clears the flag, the aim and the camera target. The routine sees the flag on its next pass,
// then hides the notice and restores the free camera itself; the ghost goes at the next
// RefreshPreview(), which finds it stale.
void CharInteract::SetNotPlacingDeed() {
    if (!IsPlacingDeed) return;
    IsPlacingDeed = false;
    selectPositionOffset = vec3(0);
    if (auto* cam = CameraController::control) cam->SetFollowTransform(&object(), 0.15f);
}

// The order of the tests matters: a conversation keeps the attempt alive before any button is
// looked at, so a cancel pressed to answer it does not end the placing.
bool CharInteract::IsStillAttemptingToPlaceDeed() const {
    if (conversing()) return true;
    InputMaster* in = InputMaster::input;
    if (in && in->UICancel()) return false;
    if (in && InputMaster::usingMouse() && in->Interact()) return false;
    if (!myEquip || !myEquip->itemCurrentlyHolding || myEquip->itemCurrentlyHolding->placeable.empty()) return false;
    if (myEquip->IsInsidePlayerHouse) return true;
    const TileObjectSettings* rules = heldRules(myEquip.get());
    // Outdoors only a single-tile thing with a map rotation ends the attempt here, since it needs
    // no placing mode. Null rules also give true.
    return !(rules && !rules->isMultiTileObject && rules->getRotationFromMap);
}

// World offset that sets a multi-tile footprint in front of the player and centres it sideways.
// For a footprint of 3 by 2 facing +x, dx is 2 and dz becomes 1 - 2 = -1; facing -x, dx is -6
// instead.
vec3 CharInteract::GetHighlighterPosDifFromHoldingDeed() const {
    const TileObjectSettings* rules = heldRules(myEquip.get());
    if (!rules || !rules->isMultiTileObject) return vec3(0);
    const Footprint f = rules->footprint(placingObjectRotation);
    const float sx = static_cast<float>(f.xExtent), sy = static_cast<float>(f.yExtent);
    const vec3 forward = object().forward();
    // The 0.8 limit accepts headings within about 37 degrees of an axis. Nearer the diagonals both
    // parts stay 0 and no offset is given.
    float dx = forward.x < -0.8f ? -2 * sx : forward.x > 0.8f ? 2.0f : 0.0f;
    float dz = forward.z < -0.8f ? 2 - 2 * sy : forward.z > 0.8f ? 1.0f : 0.0f;
    if (dx == 0 && dz == 0) return vec3(0);
    if (dx == 0) dx = -sx;
    if (dz == 0) dz = 1 - sy;
    return {dx, 0, dz};
}

// Runs once per frame while placing mode lasts and moves the aim in steps of one tile. It never
// ends the mode itself; SetNotPlacingDeed() does that.
Routine CharInteract::MovePlacingObjectPreview() {
    float moveTimer = 0.2f;
    bool resetToFreeCam = false;
    CameraController* cam = CameraController::control;
    if (cam && cam->isFreeCamOn()) {
        if (myEquip && (myEquip->CurrentlyHoldingDeed() || myEquip->CurrentlyHoldingBridge())) {
            cam->setCamDistanceForDeedPlacement();
            cam->swapFreeCam();
            // Remembers that the free camera was switched off here, so the end of the routine does
            // not switch it on for a player who was not using it.
            resetToFreeCam = true;
        }
    }
    while (IsPlacingDeed) {
        InputMaster* in = InputMaster::input;
        if (in && !conversing()) {
            vec2 stick = in->getLeftStick();
            // A stick at rest loads the timer past 0.2, so the next push moves the aim at once.
            // After a step the timer starts from 0, and a held stick repeats a little slower than
            // five times a second.
            if (glm::length(stick) < 0.1f) {
                moveTimer = 0.25f;
            } else if (moveTimer <= 0.2f) {
                moveTimer += Time::delta();
            } else {
                // An axis pushed to 0.75 or more counts as full, which straightens a nearly
                // straight push: (0.8, 0.1) becomes (1, 0.1).
                for (float* axis : {&stick.x, &stick.y})
                    if (std::abs(*axis) >= 0.75f) *axis = *axis > 0 ? 1.0f : -1.0f;
                const Object* camObject = cam ? &cam->object() : nullptr;
                const vec3 forward = camObject ? camObject->forward() : vec3(0, 0, 1);
                const vec3 right = camObject ? camObject->right() : vec3(1, 0, 0);
                vec3 d = forward * stick.y + right * stick.x;
                d = glm::length(d) <= 0.00001f ? vec3(0) : glm::normalize(d);
                selectPositionOffset += d * 2.0f;
                // The camera looks down, so its forward has a vertical part; dropping it keeps the
                // aim level. The step was normalised before this, so a tilted camera gives a step
                // somewhat under 2 units.
                selectPositionOffset.y = 0;
                const bool deed = myEquip && myEquip->CurrentlyHoldingDeed();
                // The limits lie along the world axes, whatever way the player faces. A deed may
                // go 20 units, ten tiles, each way; other things stay within 5 on x and 4 on z.
                selectPositionOffset.x = std::clamp(selectPositionOffset.x, deed ? -20.0f : -5.0f, deed ? 20.0f : 5.0f);
                selectPositionOffset.z = std::clamp(selectPositionOffset.z, deed ? -20.0f : -4.0f, deed ? 20.0f : 4.0f);
                moveTimer = 0;
            }
        }
        co_await nextFrame();
    }
    if (PocketsFullNotification* notice = popUp()) notice->hidePopUp();
    if (resetToFreeCam && cam && !cam->isFreeCamOn()) cam->swapFreeCam();
}

// Loops for good. RefreshPreview() drops the ghost when the character cannot move, so the first
// call hides it and the second, after the wait, makes a new one if it is still wanted.
Routine CharInteract::HidePreviewInMenuAndConvo() {
    while (true) {
        Inventory* pockets = Inventory::instance();
        if (previewObject && pockets && !pockets->CanMoveCharacter()) {
            RefreshPreview(selectedTile.x, selectedTile.y);
            while (!Inventory::instance() || !Inventory::instance()->CanMoveCharacter()) co_await nextFrame();
            RefreshPreview(selectedTile.x, selectedTile.y);
        }
        co_await nextFrame();
    }
}

// Measures the gap from the tile and keeps the length between shortest and 15. A gap measured as 2
// gives 3 or 4 depending on the caller's shortest. A rotation without a direction gives 4 whatever
// the caller asked for.
int CharInteract::bridgeLengthFrom(ivec2 tile, int rotation, int shortest) const {
    const ivec2 dir = TileObjectSettings::bridgeDirection(rotation);
    if (dir == ivec2(0)) return 4;
    const int length = TileObjectSettings::CheckBridgeLength(tile.x, tile.y, dir.x, dir.y);
    return std::clamp(length, shortest, 15);
}

// Clears what was remembered about the ghost, so the next one cannot be taken for already placed.
// previewCanPlace keeps its old value, which is why previewColoured must go back to false.
void CharInteract::dropPreview() {
    if (previewObject) previewObject->destroy();
    previewObject = nullptr;
    previewTileObjectId = -1;
    previewShowingRot = -1;
    previewShowingPlace = -1;
    previewColoured = false;
}

// True when the ghost no longer fits what is held or where it is aimed. Rules come only from a
// held item, so once they are known to be set, myEquip can be used without a test.
bool CharInteract::previewIsStale(const TileObjectSettings* rules) const {
    if (!rules) return true;
    const bool inside = myEquip->IsInsidePlayerHouse;
    // Inside a house the held thing goes down with one use, so its ghost shows wherever it could go.
    if (inside && _isInsidePlayerHouse) {
        const InventoryItem* item = myEquip->itemCurrentlyHolding;
        return !item || !wantsPreviewInside(*rules, *item) || rules->tileObjectId != previewTileObjectId;
    }
    // Comes before the rotation tests because a small thing without a map rotation still has a
    // ghost while it is aimed at furniture.
    if (!inside && aimsThingAtFurniture()) return rules->tileObjectId != previewTileObjectId;
    if (rules->isMultiTileObject && !IsPlacingDeed) return true;
    if (!rules->isMultiTileObject && !inside && !rules->getRotationFromMap) return true;
    if (!rules->isMultiTileObject && inside && !IsPlacingDeed) return true;
    return rules->tileObjectId != previewTileObjectId;
}

// Leaves previewObject null if no view can be made, so callers test it again afterwards. The
// rotation is taken afresh from the player's heading, replacing an earlier turn.
void CharInteract::makePreview(const TileObjectSettings& rules) {
    GetInitialPlaceableRotation();
    // The view must be unpooled: its colliders are switched off, its materials are replaced and it
    // is destroyed in the end, none of which a view for real objects could bear.
    TileObjectView* view = TileObjectView::makeUnpooled(rules.tileObjectId);
    if (!view) return;
    Object& shown = view->object();
    shown.name = "PlacementPreview";
    view->setEnabled(false);
    std::vector<Collider*> colliders;
    shown.getAllInChildren(colliders, true);
    for (Collider* collider : colliders) collider->setEnabled(false);
    previewObject = &shown;
    previewTileObjectId = rules.tileObjectId;
    // No real rotation or place is -1, so the first placing always jumps the ghost to its target
    // instead of gliding it from where it was made.
    previewShowingRot = -1;
    previewShowingPlace = -1;
    previewColoured = false;
    if (!rules.stageModels.empty()) view->setStage(0);
}

// The ghost's one entry point for making, dropping and placing. x and y are only tested against
// the map; the placing methods read selectedTile, so callers pass that tile.
void CharInteract::RefreshPreview(int x, int y) {
    Inventory* pockets = Inventory::instance();
    const TileObjectSettings* rules = myEquip ? heldRules(myEquip.get()) : nullptr;
    const bool canMove = pockets && pockets->CanMoveCharacter();
    // Must come before the early returns below, or an old ghost would stay standing when a menu
    // opens or the hands are emptied.
    if (previewObject && (previewIsStale(rules) || !canMove)) dropPreview();
    if (!canMove || !myEquip || !WorldManager::isPositionOnMap(x, y)) return;
    const InventoryItem* item = myEquip->itemCurrentlyHolding;
    if (!rules || !item || item->burriedPlaceable) return;
    const bool inside = myEquip->IsInsidePlayerHouse;
    if (inside) {
        // The house's own grids: the ghost stands on the aimed cell or the furniture's place.
        if (!_isInsidePlayerHouse || !wantsPreviewInside(*rules, *item)) return;
        if (!previewObject) makePreview(*rules);
        if (previewObject) placePreviewInside(*rules, *item);
        return;
    }
    const bool onFurniture = aimsThingAtFurniture();
    const bool wanted = (rules->isMultiTileObject && IsPlacingDeed) ||
                        (!rules->isMultiTileObject && rules->getRotationFromMap) || onFurniture;
    if (!previewObject && wanted) makePreview(*rules);
    if (!previewObject) return;
    if (onFurniture)
        placePreviewOnFurniture(*rules);
    else
        placePreview(*rules, *item);
}

// Works out the target and the answer for the tiles outdoors. It moves the ghost only when the
// turn has changed; otherwise it sets desiredPreviewPos and LerpObjectPlacedPreview() does the
// gliding.
void CharInteract::placePreview(const TileObjectSettings& rules, const InventoryItem& item) {
    const auto& world = *WorldManager::instance();
    const ivec2 tile = selectedTile;
    const int rotation = placingObjectRotation;
    vec3 target(2.0f * tile.x, static_cast<float>(world.heightMap(tile.x, tile.y)), 2.0f * tile.y);
    const vec3 offset = turnPreview(rules, rotation);
    target += offset;
    if (rotation != previewShowingRot) {
        previewObject->setPosition(target);
        previewShowingRot = rotation;
    }
    desiredPreviewPos = target;
    bool yes = false;
    if (rules.isMultiTileObject) {
        if (highLighterChange) {
            // A bridge's footprint follows the gap it would span, so the highlighter grows and
            // shrinks with the aim; other things have a fixed size for each rotation.
            const Footprint f = rules.hasBridge ? rules.bridgeFootprint(rotation, bridgeLengthFrom(tile, rotation, 3))
                                                : rules.footprint(rotation);
            highLighterChange->ShowMultiTiled(f.xExtent, f.yExtent);
        }
        if (rules.hasBridge)
            yes = rules.checkIfBridgeCanBePlaced(tile.x, tile.y, rotation);
        else if (item.isDeed)
            yes = rules.checkIfDeedCanBePlaced(tile.x, tile.y, rotation);
        else
            yes = rules.checkIfMultiTileObjectCanBePlaced(tile.x, tile.y, rotation) &&
                  (!item.placeOnWaterOnly || rules.checkIfMultiTileObjectIsUnderWater(tile.x, tile.y, rotation));
        if (PocketsFullNotification* notice = item.isDeed ? popUp() : nullptr) {
            if (yes)
                notice->hidePopUp();
            else
                notice->showCanPlaceText(rules.getWhyCantPlaceDeedText(tile.x, tile.y, rotation));
        }
    } else {
        yes = CheckIfCanDamage(tile);
    }
    // Stands after the tile tests because it may only turn a yes into a no.
    if (IsHighlighterBlockedByVehicleOrCarryItem()) yes = false;
    ChangePreviewColor(yes);
}

// Turns the ghost and returns the shift that puts its lowest corner back on the aimed tile. The
// caller adds the shift to its target; on furniture it is ignored, since the place gives the
// position.
vec3 CharInteract::turnPreview(const TileObjectSettings& rules, int rotation) {
    if (rotation < 1 || rotation > 4) rotation = 1;
    int shown = rotation;
    vec3 offset(0);
    if (rules.hasBridge) {
        // A bridge always stands from its lowest corner, running toward +y (3) or +x (4).
        const int length = bridgeLengthFrom(selectedTile, rotation, 4);
        // Rotations 1 and 2 run toward the lower side, so the ghost starts at the far end and is
        // shown as 3 or 4. With length 5 and rotation 1, z shifts by 2 * (1 - 5) = -8, four tiles.
        if (rotation == 1) offset.z = 2.0f * (1 - length);
        if (rotation == 2) offset.x = 2.0f * (1 - length);
        shown = rotation == 1 ? 3 : rotation == 2 ? 4 : rotation;
    }
    previewObject->setRotation(math::euler(0, 90.0f * static_cast<float>(shown - 1), 0));
    if (rules.isMultiTileObject && !rules.hasBridge) {
        // The model turns about its first tile, so a turn swings the rest out to the lower side.
        // For a size of 3 by 2, along is 4 and across is 2: rotation 2 shifts z by 4, rotation 3
        // shifts by (4, 2), rotation 4 shifts x by 2.
        const float along = 2.0f * rules.xSize - 2.0f, across = 2.0f * rules.ySize - 2.0f;
        offset += shown == 2   ? vec3(0, 0, along)
                  : shown == 3 ? vec3(along, 0, across)
                  : shown == 4 ? vec3(across, 0, 0)
                               : vec3(0);
    }
    return offset;
}

void CharInteract::ChangePreviewColor(bool yes) {
    if (!previewObject) return;
    previewCanPlace = yes;
    // Joins and bridge length are set before the renderers are gathered, so the pieces they change
    // are there to be coloured.
    if (auto* connect = previewObject->get<TileObjectConnect>())
        connect->connectToTiles(selectedTile.x, selectedTile.y, placingObjectRotation);
    if (auto* bridge = previewObject->get<TileObjectBridge>())
        bridge->setUpBridge(bridgeLengthFrom(selectedTile, placingObjectRotation, 3));
    std::vector<MeshRenderer*> renderers;
    previewObject->getAllInChildren(renderers, false);
    for (MeshRenderer* renderer : renderers) renderer->setAllMaterials(yes ? previewYes() : previewNo());
}

// Needs objectAttacking to be set; both callers first ask aimsThingAtFurniture(). When no place is
// found the ghost stays where it was.
void CharInteract::placePreviewOnFurniture(const TileObjectSettings& rules) {
    const int place = placeOnFurnitureAimedAt();
    const auto& world = *WorldManager::instance();
    const TileObjectSettings* under = world.settingsOf(objectAttacking->tileObjectId);
    if (place < 0 || !under) return;
    const int x = selectedTile.x, y = selectedTile.y;
    turnPreview(rules, placingObjectRotation);
    const vec3 target = ItemOnTopManager::placePosition(*under, &objectAttacking->object(), x, y, place);
    // A new place or turn jumps there; the ghost glides only while the aim stays on one place.
    if (placingObjectRotation != previewShowingRot || place != previewShowingPlace) {
        previewObject->setPosition(target);
        previewShowingRot = placingObjectRotation;
        previewShowingPlace = place;
    }
    desiredPreviewPos = target;
    const bool free = !ItemOnTopManager::manage->getItemOnTopInPosition(place, x, y) && CheckClientLocked();
    // This runs every frame while the aim rests on furniture, so the materials change only with
    // the answer. previewColoured forces the first colouring, when previewCanPlace may still hold
    // the last ghost's answer.
    if (free != previewCanPlace || !previewColoured) ChangePreviewColor(free);
    previewColoured = true;
}

// Also demands objectAttacking, because placePreviewInside() reads its object to find the place. A
// negative id on the house map means no furniture there.
bool CharInteract::aimsThingAtFurnitureInside(const TileObjectSettings& rules) const {
    const HouseDetails* house = InsideHouseDetails;
    const int x = selectedTile.x, y = selectedTile.y;
    if (!house || !house->isCell(x, y) || !objectAttacking || !rules.canBePlacedOntoFurniture()) return false;
    const int id = house->houseMapOnTile(x, y);
    const TileObjectSettings* under = id >= 0 ? WorldManager::instance()->settingsOf(id) : nullptr;
    return under && under->canBePlacedOn();
}

// A thing that may not stand on the floor still gets a ghost while it is aimed at furniture that
// can carry it.
bool CharInteract::wantsPreviewInside(const TileObjectSettings& rules, const InventoryItem& item) const {
    if (!hasHouseOrigin || !InsideHouseDetails || item.burriedPlaceable || item.isATool) return false;
    return item.canBePlacedInHouse || aimsThingAtFurnitureInside(rules);
}

void CharInteract::placePreviewInside(const TileObjectSettings& rules, const InventoryItem& item) {
    HouseDetails& house = *InsideHouseDetails;
    const int x = selectedTile.x, y = selectedTile.y;
    if (!house.isCell(x, y)) return;
    // The use step turns what it puts down by the player's heading, so the ghost does the same.
    GetInitialPlaceableRotation();
    const int rotation = placingObjectRotation;
    vec3 target = playerHouseOrigin + vec3(2.0f * x, 0, 2.0f * y);
    // -1 stands for the floor. Going from floor to furniture or back therefore counts as a new
    // place and jumps the ghost, while going from one floor cell to another lets it glide.
    int place = -1;
    bool yes = false;
    if (aimsThingAtFurnitureInside(rules)) {
        const TileObjectSettings& under = *WorldManager::instance()->settingsOf(house.houseMapOnTile(x, y));
        place = ItemOnTopManager::closestPlace(under, &objectAttacking->object(), x, y, aimPoint(), nullptr);
        turnPreview(rules, rotation);
        target = ItemOnTopManager::placePosition(under, &objectAttacking->object(), x, y, place);
        // Without the manager the answer stays no, and the ghost is red.
        const auto* onTop = ItemOnTopManager::manage;
        yes = onTop && !onTop->getItemOnTopInPosition(place, x, y, house.xPos, house.yPos) &&
              !WorldManager::instance()->checkTileClientLockHouse(x, y, house.xPos, house.yPos);
    } else {
        target += turnPreview(rules, rotation);
        yes = item.canBePlacedInHouse &&
              HouseManager::canChangeInside(house, CharInteract::placeableIdOf(item), x, y, rotation);
    }
    if (rotation != previewShowingRot || place != previewShowingPlace) {
        previewObject->setPosition(target);
        previewShowingRot = rotation;
        previewShowingPlace = place;
    }
    desiredPreviewPos = target;
    if (yes != previewCanPlace || !previewColoured) ChangePreviewColor(yes);
    previewColoured = true;
}

// Glides the ghost toward desiredPreviewPos, after working the target out again for furniture and
// house cells.
void CharInteract::LerpObjectPlacedPreview() {
    if (!previewObject) return;
    // The place on furniture follows the aim as the player turns, not only when the tile changes.
    const TileObjectSettings* rules = myEquip ? heldRules(myEquip.get()) : nullptr;
    // The held item can change before the next RefreshPreview(). Until then the old ghost must not
    // be placed by the new item's rules.
    const bool same = rules && previewTileObjectId >= 0 && rules->tileObjectId == previewTileObjectId;
    if (same && _isInsidePlayerHouse && myEquip->IsInsidePlayerHouse && myEquip->itemCurrentlyHolding)
        placePreviewInside(*rules, *myEquip->itemCurrentlyHolding);
    else if (same && !_isInsidePlayerHouse && aimsThingAtFurniture())
        placePreviewOnFurniture(*rules);
    const vec3 at = previewObject->position();
    // Past 6 units, three tiles, the ghost jumps, so it is not seen sliding across the land.
    if (glm::length(desiredPreviewPos - at) > 6) {
        previewObject->setPosition(desiredPreviewPos);
        return;
    }
    // Covers a share of the remaining way: at 60 frames a second 15 / 60, a quarter. The clamp
    // makes a frame longer than 1/15 second land on the target instead of passing it.
    previewObject->setPosition(at + (desiredPreviewPos - at) * std::clamp(Time::delta() * 15, 0.0f, 1.0f));
}

bool CharInteract::IsHighlighterBlockedByVehicleOrCarryItem() const {
    if (myEquip && myEquip->CurrentlyHoldingBridge()) return false;
    const TileObjectSettings* rules = heldRules(myEquip.get());
    unsigned mask = 0;
    // A layer name that is not known gives a negative number and is left out, as shifting by it
    // would be undefined.
    for (const char* name : {"Vehicle", "CarryItem"})
        if (const int layer = Layers::byName(name); layer >= 0) mask |= 1u << layer;
    const auto& world = *WorldManager::instance();
    const ivec2 t = selectedTile;
    vec3 centre(2.0f * t.x, static_cast<float>(world.heightMap(t.x, t.y)) + 1, 2.0f * t.y);
    vec3 half(0.5f);
    if (rules && rules->isMultiTileObject) {
        const Footprint f = rules->footprint(placingObjectRotation);
        // Tiles are 2 units wide and centred on their position, so half the box equals the tile
        // count. Three tiles along x give a half width of 3 and a centre moved by 2, reaching from
        // -1 to 5 around the aimed tile.
        half = vec3(static_cast<float>(f.xExtent), 1, static_cast<float>(f.yExtent));
        centre += vec3(f.xExtent - 1, 0, f.yExtent - 1);
    }
    return !Physics::overlapBox(centre, half, quat(1, 0, 0, 0), mask, Triggers::Ignore).empty();
}

} // namespace fm

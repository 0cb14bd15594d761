/*
 * Lets the player pick a number from 1 up to a limit, with buttons or with stick and keys, and
 * shows it with its price. One of the two fill calls comes first, setting the limit and starting
 * the amount at 1. A press steps once and a hold repeats through holdStep, driven by a routine for
 * the buttons and by onFrame for the stick, each with its own Hold. When a tile's object is being
 * filled, ConfirmFillTileObject sends the new fill and takes the items.
 */
#include "trade/shop/OptionAmount.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Format.h"
#include "engine/ui/Text.h"
#include "input/InputMaster.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "presentation/audio/SoundManager.h"
#include "ui/windows/WindowParts.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ShowObjectOnStatusChange.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>

namespace fm {

OptionAmount* OptionAmount::amount = nullptr;

namespace {
/// Steps of 1 for the first 50 repeats, of 2 for the next 50, then of 5.
int stepSizeAfter(int repeats) { return repeats < 50 ? 1 : repeats < 100 ? 2 : 5; }
/// Holding shortens the wait between repeats by this share of the time held.
constexpr float kSpeedUpRate = 0.125f;

/// How full the object on a tile can get; 0 when it shows no fill.
int fillCapacity(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y) || world->onTileMap(x, y) < 0) return 0;
    const TileObjectView* view = world->findTileObjectInUse(x, y);
    const auto* look = view ? view->object().getInChildren<ShowObjectOnStatusChange>() : nullptr;
    return look ? look->fullSizeAtNumber : 0;
}
} // namespace

void OptionAmount::onCreate() { amount = this; }

void OptionAmount::onDestroy() {
    if (amount == this) amount = nullptr;
}

void OptionAmount::onStart() {
    windowparts::onPress(upButton, this, [this] { selectedAmountUp(); });
    windowparts::onPress(downButton, this, [this] { selectedAmountDown(); });
    show(false);
}

void OptionAmount::show(bool shown) {
    if (window && window->activeSelf() != shown) window->setActive(shown);
    // Hiding ends a held button's repeat, which would otherwise go on changing the amount until
    // the button is let go.
    if (!shown) stopRoutines("hold");
    if (shown) refresh();
}

void OptionAmount::fillItemDetails(int itemId, int newMultiplier) {
    selectedAmount = 1;
    valueMultiplier = newMultiplier;
    maxSelectAmount = 999;
    itemIdBeingShown = itemId;
    refresh();
}

void OptionAmount::FillItemDetailsForTileObjectFill(const InventoryItem& fillingWith, int xPos, int yPos) {
    // Only the address is kept, so the item must still exist when ConfirmFillTileObject reads it.
    inventoryItemFillingWith = &fillingWith;
    fillingXPos = xPos;
    fillingYPos = yPos;
    fillingTileObject = true;
    const WorldManager* world = WorldManager::instance();
    const int capacity = fillCapacity(xPos, yPos);
    const int status = world && WorldManager::isPositionOnMap(xPos, yPos) ? world->onTileStatusMap(xPos, yPos) : 0;
    const Inventory* pockets = Inventory::instance();
    const int owned = pockets ? pockets->getAmountOfItemInAllSlots(fillingWith.getItemId()) : 0;
    selectedAmount = 1;
    valueMultiplier = 0;
    // The limit is the smaller of what is owned and what still fits: with 8 owned and an object at
    // 7 of 10, it is 3. It can be 0 while the amount shows 1.
    maxSelectAmount = std::clamp(owned, 0, std::max(0, capacity - status));
    refresh();
}

void OptionAmount::ConfirmFillTileObject() {
    const WorldManager* world = WorldManager::instance();
    Inventory* pockets = Inventory::instance();
    CharInteract* interact = CharInteract::local();
    if (!world || !pockets || !interact || !inventoryItemFillingWith) return;
    if (fillCapacity(fillingXPos, fillingYPos) <= 0) return;
    // Nothing to put in (none owned, or already full): asking for one more would overfill it.
    if (maxSelectAmount <= 0) return;
    const int amountIn = std::clamp(selectedAmount, 1, maxSelectAmount);
    // The command carries the new total, not the amount added: 3 put into an object at 7 sends 10.
    interact->CmdGiveStatus(world->onTileStatusMap(fillingXPos, fillingYPos) + amountIn, fillingXPos, fillingYPos);
    pockets->removeAmountOfItem(inventoryItemFillingWith->getItemId(), amountIn);
}

void OptionAmount::selectedAmountUp() {
    // A press at the limit goes round to 1 and starts no repeat, so holding the button there does
    // not run on from 1.
    const bool wraps = selectedAmount >= maxSelectAmount;
    selectedAmount = wraps ? 1 : std::clamp(selectedAmount + 1, 1, std::max(1, maxSelectAmount));
    refresh();
    playTick();
    if (!wraps) {
        stopRoutines("hold");
        startRoutine(holdRoutine(+1), "hold");
    }
}

void OptionAmount::selectedAmountDown() {
    const bool wraps = selectedAmount <= 1;
    selectedAmount =
        wraps ? std::max(1, maxSelectAmount) : std::clamp(selectedAmount - 1, 1, std::max(1, maxSelectAmount));
    refresh();
    playTick();
    if (!wraps) {
        stopRoutines("hold");
        startRoutine(holdRoutine(-1), "hold");
    }
}

int OptionAmount::holdStep(Hold& hold, int direction, float frameTime) {
    int stepped = 0;
    if (hold.t < kFirstRepeat - hold.h) {
        hold.t += frameTime;
    } else {
        hold.t = 0;
        const int b = selectedAmount + direction * hold.m;
        if (b > 0 && b <= maxSelectAmount) playTick();
        const int before = selectedAmount;
        // Repeats stop at the ends and do not wrap: 997 with a step of 5 becomes 999, a change of
        // 2, without a tick. The inner max keeps the bounds valid when the limit is 0.
        selectedAmount = std::clamp(b, 1, std::max(1, maxSelectAmount));
        stepped = selectedAmount - before;
        refresh();
        ++hold.k;
    }
    hold.m = stepSizeAfter(hold.k);
    hold.h = std::clamp(hold.h + frameTime * kSpeedUpRate, 0.0f, kFirstRepeat - kFastestRepeat);
    return stepped;
}

int OptionAmount::navigate(float horizontal, float frameTime) {
    // A stick pushed past halfway counts as a key.
    const int direction = horizontal > 0.5f ? 1 : horizontal < -0.5f ? -1 : 0;
    // A new direction counts as a press and steps at once with a fresh Hold; the same direction on
    // later frames goes to the repeat.
    if (direction != keyDirection_) {
        keyDirection_ = direction;
        keyHold_ = {};
        if (direction > 0) selectedAmountUp();
        if (direction < 0) selectedAmountDown();
    } else if (direction != 0) {
        holdStep(keyHold_, direction, frameTime);
    }
    return direction;
}

void OptionAmount::onFrame() {
    if (!window || !window->activeInHierarchy()) {
        // Forgetting the direction makes a stick still held when the window comes back count as a
        // new press.
        keyDirection_ = 0;
        return;
    }
    const InputMaster* input = InputMaster::input;
    navigate(input ? input->UINavigation().x : 0.0f, Time::delta());
}

Routine OptionAmount::holdRoutine(int direction) {
    Hold hold;
    co_await nextFrame();
    while (InputMaster::input && InputMaster::input->UISelectHeld()) {
        holdStep(hold, direction, Time::delta());
        co_await nextFrame();
    }
}

std::string OptionAmount::priceText() const {
    if (fillingTileObject) return {};
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(itemIdBeingShown) : nullptr;
    const int value = item ? item->value : 0;
    // The cast comes first so that the whole product is worked out in 64 bits. Three of an item
    // worth 100 with a multiplier of 1 show 3 * 100 * 1 * 2 = 600.
    return "<sprite=11>" + format::grouped(static_cast<std::int64_t>(selectedAmount) * value * valueMultiplier * 2);
}

void OptionAmount::refresh() {
    if (selectedAmountText) selectedAmountText->setText(std::to_string(selectedAmount));
    if (moneyAmount) moneyAmount->setText(priceText());
    // The box should be active exactly when no tile is being filled, so equal values mean it has
    // to be switched.
    if (moneyBox && moneyBox->activeSelf() == fillingTileObject) moneyBox->setActive(!fillingTileObject);
}

void OptionAmount::playTick() {
    if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.inventorySound.get());
}

REGISTER_BEHAVIOUR(OptionAmount)

} // namespace fm

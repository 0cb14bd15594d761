/*
 * Turns fingers, or mouse and wheel, into shared values for dragging, scrolling, zooming and
 * tapping, and controls when the on-screen buttons can be seen and used. Each frame runs gestures
 * first, then the check for open windows, then the visibility for the device used last. The drag,
 * scroll and zoom values are static and rewritten every frame, so readers see only the latest
 * step. Buttons that press a key share one sender per key path, created when first asked for.
 */
#include "input/touch/PhoneOptMgr.h"

#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "input/phone/AdUI.h"
#include "items/catalogue/Inventory.h"
#include "trade/crafting/CraftingManager.h"
#include "ui/journal/MenuButtonsTop.h"

#include <algorithm>

namespace fm {

PhoneOptMgr* PhoneOptMgr::Instance = nullptr;
// These hold the movement of one frame, not a running total; gestureStep sets them back to zero
// when no gesture feeds them.
glm::vec2 PhoneOptMgr::xyMouseDelta{0};
float PhoneOptMgr::scrollWhell = 0;
float PhoneOptMgr::xyScale = 0;
float PhoneOptMgr::lastDoubleTouchLength = 0;

namespace {
/// What one wheel notch adds to the zoom value's running total.
constexpr float kWheelNotch = 4;
constexpr float tapSeconds = 0.3f;
// The square of 50, in the units of touch positions, so the moved distance can be compared without
// a square root.
constexpr float tapSlopSquared = 2500;
} // namespace

std::string PhoneOptMgr::numKeyPath(int slotIndex) {
    // Slots follow the number row: 0 gives "1", 8 gives "9", 9 gives "0" through the remainder,
    // and 10 gives minus.
    return slotIndex < 10 ? "<Keyboard>/" + std::to_string((slotIndex + 1) % 10) : "<Keyboard>/minus";
}

void PhoneOptMgr::onCreate() { Instance = this; }

void PhoneOptMgr::onStart() {
    if (btnToolBench)
        btnToolBench->onButtonPress.subscribe(this, [] {
            if (CraftingManager::manage) CraftingManager::manage->openCloseCraftMenu(true, CraftingMenuType::None);
        });
    if (btnBox)
        btnBox->onButtonPress.subscribe(this, [] {
            if (AdUI::Instance) AdUI::Instance->ShowAdItems();
        });
    if (btnSelectOneItem) btnSelectOneItem->onButtonPress.subscribe(this, [this] { OnClickSelectOneItem(); });
    if (btnSelectHalfItem) btnSelectHalfItem->onButtonPress.subscribe(this, [this] { OnClickSelectHalfItem(); });
    RefreshSelectItemCountUI();
}

void PhoneOptMgr::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PhoneOptMgr::onFrame() {
    gestureStep();
    followWindows();
    showForDevice();
}

void PhoneOptMgr::followWindows() {
    // 0 play, 1 the pockets (their toggles stay), 2 any other window, the journal or the title.
    const Inventory* pockets = Inventory::instance();
    const bool journal = MenuButtonsTop::menu && !MenuButtonsTop::menu->closed;
    int now = 0;
    // The order of the tests decides ties: being out of play beats open pockets, and open pockets
    // beat an open journal.
    if (!MenuButtonsTop::inPlay())
        now = 2;
    else if (pockets && pockets->invOpen)
        now = 1;
    else if (journal || (pockets && !pockets->CanMoveCharacter()))
        now = 2;
    // Acts only when the state changes, so a Show or Hide called from elsewhere lasts until the
    // next change.
    if (now == shownFor_) return;
    shownFor_ = now;
    if (now == 0)
        Show();
    else
        Hide(now == 1);
}

void PhoneOptMgr::gestureStep() {
    // A tap is reported for one frame only; whoever reads bCurrClick must do so before the next
    // gesture step.
    bCurrClick = false;
    std::vector<Touch> down;
    for (const Touch& t : Input::touches())
        if (t.phase != TouchPhase::Ended) down.push_back(t);
    float now = float(Time::time());
    if (down.size() == 1) {
        // One sixteenth of the finger's movement: 32 units across give 2. The scroll value takes
        // the vertical part times -4, so 5 units up the axis give -20.
        xyMouseDelta = down[0].delta * 0.0625f;
        scrollWhell = down[0].delta.y * -4;
        // The start is noted only on the first frame of a touch; later frames move just the end
        // point.
        if (!bLastTouch) {
            bLastTouch = true;
            lastTouchTime = now;
            startTouchPos = endTouchPos = down[0].position;
        } else {
            endTouchPos = down[0].position;
        }
    } else {
        xyMouseDelta = glm::vec2{0};
        scrollWhell = 0;
        // Needs every finger lifted. Going from one finger to two keeps bLastTouch set, and the
        // test then uses the last position seen with a single finger.
        if (down.empty() && bLastTouch) {
            bLastTouch = false;
            glm::vec2 moved = endTouchPos - startTouchPos;
            // Both limits must hold: 0.2 seconds with a movement of (30, 30) is a tap, since 1800
            // is below 2500, but (40, 40) gives 3200 and is not.
            if (now - lastTouchTime < tapSeconds && glm::dot(moved, moved) < tapSlopSquared) bCurrClick = true;
            lastTouchTime = 0;
        }
    }
    if (down.size() == 2) {
        float d = glm::distance(down[0].position, down[1].position);
        // The first frame with two fingers has no earlier distance to compare, so it gives 0.
        // After that, growing from 200 to 264 gives 64 / 32 = 2.
        xyScale = lastDoubleTouchLength != 0 ? (d - lastDoubleTouchLength) * 0.03125f : 0;
        lastDoubleTouchLength = d;
    } else {
        // Forgetting the distance keeps the next pinch from jumping by the gap between two
        // separate gestures.
        lastDoubleTouchLength = 0;
        xyScale = 0;
    }
    // Must come last, because the steps above have just zeroed the values that the mouse fills in
    // here.
    if (Input::touches().empty() && Input::lastDevice() != InputDevice::Touch) desktopGestures();
}

// Uses the same scales as the fingers and overwrites only what is in use this frame. One wheel
// notch in a frame of 0.02 seconds gives 4 / 0.02 = 200, which a reader multiplying by the frame
// time turns back into 4. The lower limit on the frame time prevents a division by zero.
void PhoneOptMgr::desktopGestures() {
    // Mouse and wheel stand in for the fingers, so windows and cameras work without a touch screen.
    const GestureFrame& g = Gestures::current();
    if (g.dragging) xyMouseDelta = g.drag * 0.0625f;
    if (g.tap) bCurrClick = true;
    if (g.pinch != 0) xyScale = g.pinch * 0.03125f;
    // The wheel's notches come as a rate over the frame they arrive in, as a finger's swipe does, so a
    // notch moves what reads the value (times the frame time) by the same amount at any frame rate.
    if (Input::wheel().y != 0) scrollWhell = Input::wheel().y * kWheelNotch / std::max(Time::delta(), 1e-3f);
}

// Also called by Hide and Show, so their effect does not wait for the next frame. Both the device
// and the hidden flags must allow a group before it appears.
void PhoneOptMgr::showForDevice() {
    bool touch = Input::lastDevice() == InputDevice::Touch;
    if (defaultGroup) defaultGroup->alpha = touch && !hidden_ ? 1.0f : 0.0f;
    if (bagGroup) bagGroup->alpha = touch && !bagHidden_ ? 1.0f : 0.0f;
    // Hidden buttons take neither fingers nor the keys' and pad's selection.
    if (defaultGroup) defaultGroup->blocksRaycasts = defaultGroup->interactable = touch && !hidden_;
    if (bagGroup) bagGroup->blocksRaycasts = bagGroup->interactable = touch && !bagHidden_;
}

KeyOnScreenButtonSender& PhoneOptMgr::senderFor(const std::string& path) {
    // The lookup adds an empty entry for a new path, which the next lines fill; Init therefore
    // runs once per path, and buttons with the same path share the sender.
    auto& slot = dictTriggerButton[path];
    if (!slot) {
        slot = object().add<KeyOnScreenButtonSender>();
        slot->Init(path);
    }
    return *slot;
}

void PhoneOptMgr::SetInteractKey(const std::string& path) {
    // An empty path leaves the button with the sender it had.
    if (path.empty() || !btnInteract) return;
    btnInteract->sender = &senderFor(path);
}

void PhoneOptMgr::SetOtherKey(const std::string& path, Object& go) {
    KeyOnScreenButtonSender& sender = senderFor(path);
    if (auto* button = go.getInChildren<KeyOnScreenButton>(true)) button->sender = &sender;
}

void PhoneOptMgr::Hide(bool bIgnoreBag) {
    hidden_ = true;
    // With bIgnoreBag the bag's flag is left as it was, not cleared; only Show makes a hidden bag
    // group visible again.
    if (!bIgnoreBag) bagHidden_ = true;
    showForDevice();
}

void PhoneOptMgr::Show() {
    hidden_ = bagHidden_ = false;
    showForDevice();
}

void PhoneOptMgr::OnClickSelectOneItem() {
    bSelectOneItem = !bSelectOneItem;
    // Turning one choice on turns the other off, so both can be off but these handlers never leave
    // both on.
    if (bSelectOneItem) bSelectHalfItem = false;
    RefreshSelectItemCountUI();
}

void PhoneOptMgr::OnClickSelectHalfItem() {
    bSelectHalfItem = !bSelectHalfItem;
    if (bSelectHalfItem) bSelectOneItem = false;
    RefreshSelectItemCountUI();
}

void PhoneOptMgr::RefreshSelectItemCountUI() {
    // The off colour is fully transparent, so an unselected mark vanishes without its object being
    // switched off.
    constexpr glm::vec4 lit{1, 0.8123772f, 0.259434f, 1}, off{0, 0, 0, 0};
    if (selectOneMark) selectOneMark->color = bSelectOneItem ? lit : off;
    if (selectHalfMark) selectHalfMark->color = bSelectHalfItem ? lit : off;
}

void PhoneOptMgr::ShowCanSelectItemCount() {
    if (btnSelectOneItem) btnSelectOneItem->object().setActive(true);
    if (btnSelectHalfItem) btnSelectHalfItem->object().setActive(true);
    RefreshSelectItemCountUI();
}

// The chosen mode is kept while the buttons are hidden, and ShowCanSelectItemCount brings back the
// matching mark.
void PhoneOptMgr::HideCanSelectItemCount() {
    if (btnSelectOneItem) btnSelectOneItem->object().setActive(false);
    if (btnSelectHalfItem) btnSelectHalfItem->object().setActive(false);
}

bool PhoneOptMgr::InDrag() const { return float(Time::time()) - lastTouchTime > tapSeconds; }

REGISTER_BEHAVIOUR(PhoneOptMgr)

} // namespace fm

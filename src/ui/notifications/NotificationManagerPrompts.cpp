// The button prompt over the world, the hint box, damage numbers and the pockets-full pop-up.
#include "animals/combat/DamageNumberPop.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "input/InputMaster.h"
#include "input/prompts/ButtonIcons.h"
#include "input/touch/PhoneOptMgr.h"
#include "items/pockets/PocketsFullNotification.h"
#include "presentation/camera/CameraController.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/notifications/PickUpNotification.h"

namespace fm {

namespace {
using Tip = NotificationManager::toolTipType;

// Marker text for a slot that shows nothing. toolTipHintBox compares a slot's text with it and
// switches the slot off on a match; an empty string is not a match and would leave the slot on
// with no words.
constexpr const char* kHidden = "null";
// The pad paths are fallbacks: they are used to look up a picture, or to name a key cap, when the
// prompt has no controller picture of its own.
constexpr const char* kPadWest = "<Gamepad>/buttonWest";
constexpr const char* kPadNorth = "<Gamepad>/buttonNorth";
constexpr const char* kPadEast = "<Gamepad>/buttonEast";
constexpr const char* kPadRightStick = "<Gamepad>/rightStickPress";

/// The four slot texts of a hint kind: X (Use), Y (Other), B (Interact), A.
struct HintRow {
    Tip kind;
    const char* x;
    const char* y;
    const char* b;
    const char* a;
};
// hintWindowOpen searches this table by kind, and the first match wins. A new kind needs a row
// here or a place in isItemWindowKind, since nothing else fills the slots for it.
constexpr HintRow kHints[] = {
    {Tip::multiTiledPlacing, "Place", "Rotate", "Cancel", kHidden},
    {Tip::singleTiledPlacing, kHidden, "Rotate", kHidden, kHidden},
    {Tip::PickUp, kHidden, "Pick Up", kHidden, kHidden},
    {Tip::Dive, kHidden, "Dive", kHidden, kHidden},
    {Tip::StopDriving, kHidden, "Get off", kHidden, kHidden},
    {Tip::GetUp, kHidden, "Get up", kHidden, kHidden},
    {Tip::CarryingItem, kHidden, kHidden, kHidden, "Drop"},
    {Tip::CarryingAnimal, "Release", kHidden, kHidden, "Drop"},
    {Tip::Fishing, "Reel In", kHidden, "Cancel", kHidden},
    {Tip::DrivingBoostVehicle, "Boost", "Get off", kHidden, kHidden},
    {Tip::DrivingTractor, "Use", "Get off", "Switch", "Switch"},
    {Tip::DrivingMower, kHidden, "Get off", "Swap Blade", "Swap Blade"},
};

// Kinds shown over an item window. They go to toolTipMenu, which blanks the four button slots, and
// so have no row in kHints.
bool isItemWindowKind(Tip kind) {
    return kind == Tip::InChest || kind == Tip::InGiveMenu || kind == Tip::InChestWhileHoldingItem;
}

void hide(const Ref<PickUpNotification>& slot) {
    if (slot) slot->object().setActive(false);
}
} // namespace

// Turns a world point into an offset from the canvas centre. On a 1280 by 720 canvas a viewport
// point of (0.75, 0.5) gives (320, 0); a prompt 40 wide then adds 4 * 40 + 50 = 210, so the result
// is (530, 0). With no camera the point counts as the middle of the view.
vec2 NotificationManager::promptAnchored(vec3 world) {
    Camera* camera = CameraController::control && CameraController::control->mainCamera
                         ? CameraController::control->mainCamera.get()
                         : Camera::main();
    const vec2 canvas = canvasTrans ? canvasTrans->size() : vec2(1280, 720);
    const vec3 viewport = camera ? camera->worldToViewport(world) : vec3(0.5f, 0.5f, 1);
    vec2 anchored(viewport.x * canvas.x - canvas.x * 0.5f, viewport.y * canvas.y - canvas.y * 0.5f);
    const float width = buttonPromptTransform ? buttonPromptTransform->size().x : 0;
    anchored.x += 4 * width + 50;
    return anchored;
}

// Meant to be called again and again while the prompt is up: each call moves the bobbing on by one
// step and places the prompt afresh. In pointer mode the text goes with an action, whose key
// picture is looked up; with a pad it goes with a ready picture.
void NotificationManager::showButtonPrompt(const std::string& promptText, const std::string& buttonName,
                                           vec3 buttonPromptPosition) {
    if (!buttonPromptNotification) return;
    PickUpNotification& prompt = *buttonPromptNotification;
    const bool mouse = InputMaster::usingMouse();
    prompt.object().setActive(true);
    if (buttonName == "B") {
        mouse ? prompt.fillButtonPrompt(promptText, RebindType::Interact)
              : prompt.fillButtonPrompt(promptText, prompt.controllerB);
        // This has to come after fillButtonPrompt, which switches the key cap's text off. Run the
        // other way round, a cap drawn for a pad button without a picture would lose its name.
        if (!mouse && prompt.controllerB.empty())
            prompt.fillPadButton({}, ButtonIcons::padPathOf(RebindType::Interact, kPadEast));
    } else if (buttonName == "X") {
        mouse ? prompt.fillButtonPrompt(promptText, RebindType::Use)
              : prompt.fillButtonPrompt(promptText, prompt.controllerX);
        if (!mouse && prompt.controllerX.empty())
            prompt.fillPadButton({}, ButtonIcons::padPathOf(RebindType::Use, kPadWest));
    } else if (buttonName == "Z") {
        mouse ? prompt.fillButtonPrompt(promptText, RebindType::SwapCameraMode)
              : prompt.fillButtonPrompt(promptText, prompt.controllerRightStick);
        if (!mouse && prompt.controllerRightStick.empty())
            prompt.fillPadButton({}, ButtonIcons::padPathOf(RebindType::SwapCameraMode, kPadRightStick));
    } else if (buttonName == "no") {
        prompt.fillButtonPrompt(promptText, prompt.cantSprite);
    } else {
        // An unknown button name still shows the text, only without a picture.
        prompt.fillButtonPrompt(promptText, std::string());
    }
    // The offset swings between about -0.15 and 0.15. The direction turns on the call after a
    // limit is passed, so the value overshoots by a step at most.
    if (floatUp && floatDif > 0.15f)
        floatUp = false;
    else if (!floatUp && floatDif < -0.15f)
        floatUp = true;
    // The step is per call, not per second: one sweep from bottom to top takes about 60 calls (0.3
    // / 0.005).
    floatDif += floatUp ? 0.005f : -0.005f;
    // The prompt floats about 1.85 to 2.15 units above the given position.
    if (buttonPromptTransform)
        buttonPromptTransform->setAnchoredPosition(promptAnchored(buttonPromptPosition + vec3(0, 2 + floatDif, 0)));
    OpenInteract();
}

void NotificationManager::hideButtonPrompt() {
    // Returning early when the prompt is already hidden means the touch interact key is cleared
    // only on the change from shown to hidden, not on every call.
    if (!buttonPromptNotification || !buttonPromptNotification->object().activeSelf()) return;
    buttonPromptNotification->object().setActive(false);
    ClearInteract();
}

void NotificationManager::OpenInteract() {
    if (PhoneOptMgr::Instance) PhoneOptMgr::Instance->SetInteractKey(PhoneOptMgr::strInteractPath);
}

void NotificationManager::ClearInteract() {
    if (PhoneOptMgr::Instance) PhoneOptMgr::Instance->SetInteractKey({});
}

// Chooses what the hint box shows. The kind and the input device are remembered together, so
// repeated calls cost nothing, while a switch between mouse and pad refills the same hint with
// other pictures.
void NotificationManager::hintWindowOpen(toolTipType toolTip) {
    const bool mouse = InputMaster::usingMouse();
    if (toolTip == showingTip && mouse == showingUsingMouse) return;
    showingTip = toolTip;
    showingUsingMouse = mouse;
    // Undoes what toolTipMenu switches on for an open chest, so the touch toggles go away on a
    // change to any other kind, None included.
    if (toolTip != Tip::InChest && PhoneOptMgr::Instance) PhoneOptMgr::Instance->HideCanSelectItemCount();
    if (toolTip == Tip::None) {
        hitWindowOpen(false);
        return;
    }
    hitWindowOpen(true);
    if (isItemWindowKind(toolTip)) {
        toolTipMenu(toolTip);
        return;
    }
    for (const HintRow& row : kHints) {
        if (row.kind != toolTip) continue;
        // The tractor's and mower's switch sits on B with keys and on A with a pad.
        const bool switchRow = toolTip == Tip::DrivingTractor || toolTip == Tip::DrivingMower;
        // Tractor and mower rows carry the switch text in both B and A, and one of the two is
        // blanked here. For the tractor a pad gives "Use", "Get off", hidden, "Switch"; the mouse
        // gives "Use", "Get off", "Switch", hidden.
        toolTipHintBox(row.x, row.y, switchRow && !mouse ? kHidden : row.b, switchRow && mouse ? kHidden : row.a);
        return;
    }
}

// Fills one visible slot. In pointer mode the touch layer is also given the slot's object with its
// key path; the pad branch leaves the touch layer alone.
void NotificationManager::fillHint(PickUpNotification& slot, const std::string& text, RebindType key,
                                   const std::string& padSprite, const std::string& padPath, const char* touchPath) {
    slot.object().setActive(true);
    if (InputMaster::usingMouse()) {
        slot.fillButtonPrompt(text, key);
        if (PhoneOptMgr::Instance) PhoneOptMgr::Instance->SetOtherKey(touchPath, slot.object());
        return;
    }
    // Forgetting the last text lets the bounce play again even when the new text equals the old
    // one.
    slot.lastButtonPromptText.clear();
    slot.fillButtonPrompt(text, padSprite);
    if (padSprite.empty()) slot.fillPadButton({}, padPath);
}

void NotificationManager::toolTipHintBox(const std::string& xHintText, const std::string& yHintText,
                                         const std::string& bHintText, const std::string& aButtonText) {
    // Holds references to the members and to the caller's strings, so a Slot must not outlive this
    // call.
    struct Slot {
        const Ref<PickUpNotification>& hint;
        const std::string& text;
        RebindType key;
        const char* padPath;
        const char* touchPath;
    };
    // The last two rows share one action, pad path and touch path, which is why hintWindowOpen
    // never passes text for both.
    const Slot slots[] = {
        {xButtonHint, xHintText, RebindType::Use, kPadWest, PhoneOptMgr::strUsePath},
        {yButtonHint, yHintText, RebindType::Other, kPadNorth, PhoneOptMgr::strOtherPath},
        {bButtonHint, bHintText, RebindType::Interact, kPadEast, PhoneOptMgr::strInteractPath},
        {aButtonHint, aButtonText, RebindType::Interact, kPadEast, PhoneOptMgr::strInteractPath},
    };
    for (const Slot& slot : slots) {
        if (!slot.hint) continue;
        if (slot.text == kHidden) {
            slot.hint->object().setActive(false);
            continue;
        }
        // Each slot object carries its own set of controller pictures; the action decides which is
        // taken. An empty one makes fillHint fall back to the pad path.
        const std::string& pad = slot.key == RebindType::Use     ? slot.hint->controllerX
                                 : slot.key == RebindType::Other ? slot.hint->controllerY
                                                                 : slot.hint->controllerB;
        fillHint(*slot.hint, slot.text, slot.key, pad, slot.padPath, slot.touchPath);
    }
    // The stack hints belong to item windows. toolTipMenu leaves them as they are for a chest, so
    // they must be put away when a button hint takes over.
    hide(splitStackHint);
    hide(quickMoveStackHint);
    hide(quickStackButtonHint);
}

void NotificationManager::toolTipMenu(toolTipType menuType) {
    // The touch layer's take-one and take-half toggles only mean something over an open chest.
    if (menuType == Tip::InChest) {
        if (PhoneOptMgr::Instance) PhoneOptMgr::Instance->ShowCanSelectItemCount();
    } else {
        hide(splitStackHint);
        hide(quickMoveStackHint);
        hide(quickStackButtonHint);
    }
    hide(xButtonHint);
    hide(yButtonHint);
    hide(bButtonHint);
    hide(aButtonHint);
}

// Forgets both the remembered kind and the slots' last texts. Without the first, asking for the
// same kind again would return early in hintWindowOpen; without the second, the keyed
// fillButtonPrompt would skip an unchanged text.
void NotificationManager::resetHintButtons() {
    showingTip = Tip::None;
    for (const Ref<PickUpNotification>* slot : {&xButtonHint, &yButtonHint, &bButtonHint, &aButtonHint}) {
        hide(*slot);
        if (*slot) (*slot)->lastButtonPromptText.clear();
    }
}

void NotificationManager::hitWindowOpen(bool isOpen) {
    // Touches the window only when its state really changes.
    if (hintWindow && hintWindow->activeSelf() != isOpen) hintWindow->setActive(isOpen);
}

void NotificationManager::createDamageNotification(int damageToShow, Object& connectToTrans) {
    if (!damageNotificationTemplate) return;
    // A small random offset, up to 0.15 sideways and 0.15 to 0.25 upwards, keeps numbers from
    // quick hits from lying exactly on top of each other.
    const float x = Random::range(-0.15f, 0.15f);
    const float y = Random::range(0.15f, 0.25f);
    const float z = Random::range(-0.15f, 0.15f);
    Object* made = Scene::current().instantiate(*damageNotificationTemplate, connectToTrans.position() + vec3(x, y, z),
                                                quat(1, 0, 0, 0));
    made->setActive(true);
    if (auto* pop = made->get<DamageNumberPop>()) pop->setDamageText(damageToShow);
}

void NotificationManager::createChatBubble(const std::string&, Object& connectedTransform) {
    if (!chatBubbleTemplate || !canvasTrans) return;
    Camera* camera = Camera::main();
    Object* made = Scene::current().instantiate(*chatBubbleTemplate, &object());
    // The bubble is placed once, where the speaker stands on screen at this moment; nothing here
    // moves it later. Without a camera it keeps the position it was created with.
    if (auto* rect = made->get<UiRect>(); rect && camera) {
        const vec3 screen = camera->worldToScreen(connectedTransform.position());
        rect->setWorldPosition(vec2(screen.x, screen.y));
    }
}

void NotificationManager::turnOnPocketsFullNotification(bool holdingButton) {
    if (pocketsFull) pocketsFull->showPocketsFull(holdingButton);
}

} // namespace fm

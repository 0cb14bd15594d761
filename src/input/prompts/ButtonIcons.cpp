/*
 * Chooses what a button prompt shows and swaps pictures or objects between keyboard and controller
 * forms. showPrompt decides in a fixed order: controller mode first, then a rebound action, then
 * the action's own key cap. Rebinding state is asked of InputRebind::rebind at each call and not
 * kept here, so a prompt filled earlier has to be filled again to show a new key. Of the two
 * smaller behaviours, one redraws at every device change and the other decides once per enable.
 */
#include "input/prompts/ButtonIcons.h"

#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "input/actions/ActionSet.h"
#include "input/rebind/InputRebind.h"

namespace fm {

ButtonIcons* ButtonIcons::icons = nullptr;

namespace {

// The search restarts at the front after each erase, so repeated words go too. Only the four
// letters are cut: "Left Shift" becomes " Shift", with its space kept.
std::string withoutLeft(std::string name) {
    for (std::size_t at = name.find("Left"); at != std::string::npos; at = name.find("Left")) name.erase(at, 4);
    return name;
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

} // namespace

std::string ButtonIcons::getSpriteForType(RebindType type) const {
    switch (type) {
    case RebindType::Use:
        return useIcon.keyBoardIcon;
    case RebindType::Interact:
        return interactIcon.keyBoardIcon;
    case RebindType::Other:
        return otherIcon.keyBoardIcon;
    case RebindType::SwapCameraMode:
        return swapCameraIcon.keyBoardIcon;
    case RebindType::OpenMap:
        return mapIcon.keyBoardIcon;
    case RebindType::VoiceChat:
        return voiceChatIcon.keyBoardIcon;
    default:
        return {};
    }
}

// The test for "ouse" matches "Mouse" and "mouse" alike. It relies on the " [Mouse]" tag that
// InputRebind::getBindingName appends: "LMB [Mouse]" gives mouseLeft, while a key name without the
// tag stops at the first line.
std::string ButtonIcons::isAMouseButton(const std::string& overrideName) const {
    if (!contains(overrideName, "ouse")) return {};
    if (contains(overrideName, "RMB")) return mouseRight;
    if (contains(overrideName, "LMB")) return mouseLeft;
    if (contains(overrideName, "MMB")) return mouseMiddle;
    return {};
}

std::string ButtonIcons::padPicture(const std::string& padPath) const {
    static constexpr std::string_view pad = "<Gamepad>/";
    if (!padPath.starts_with(pad)) return {};
    // The prefix was checked above, so this cut cannot run past the end; "<Gamepad>/buttonWest"
    // leaves "buttonWest", which must then match a name exactly.
    const std::string_view control = std::string_view(padPath).substr(pad.size());
    if (control == "buttonNorth") return padNorth;
    if (control == "buttonEast") return padEast;
    if (control == "buttonSouth") return padSouth;
    if (control == "buttonWest") return padWest;
    if (control == "rightStickPress") return padRightStick;
    return {};
}

std::string ButtonIcons::padPathOf(RebindType type, const std::string& fallback) {
    // Before an InputRebind exists there is no action to ask, and the caller's fallback is
    // returned. Otherwise the first gamepad binding in list order wins.
    const InputAction* action = InputRebind::rebind ? InputRebind::rebind->actionOf(type) : nullptr;
    if (action)
        for (const InputBinding& binding : action->bindings)
            if (binding.effectivePath().starts_with("<Gamepad>/")) return binding.effectivePath();
    return fallback;
}

bool ButtonIcons::isOverridden(RebindType type) const {
    // A true result also proves that InputRebind::rebind is set, which showPrompt relies on when
    // it uses the pointer without a check of its own.
    return InputRebind::rebind && InputRebind::rebind->checkIfIsOverridden(type);
}

void ButtonIcons::showPrompt(UiImage& image, Text* overrideText, RebindType type,
                             const std::string& controllerPicture) const {
    auto showText = [&](bool on) {
        if (overrideText) overrideText->object().setActive(on);
    };
    if (!InputMaster::usingMouse()) {
        image.picture = controllerPicture;
        // A prompt without a controller picture is hidden instead of showing an empty image.
        image.object().setActive(!controllerPicture.empty());
        showText(false);
        return;
    }
    if (isOverridden(type)) {
        // The types that can count as overridden are all non-composite, so binding 1 is read
        // whatever id is passed.
        std::string name = InputRebind::rebind->getKeyBindingForInGame(type, 1);
        image.picture = isAMouseButton(name);
        if (!image.picture.empty()) {
            showText(false);
        } else {
            // The length is taken before "Left" is cut, so "Left Shift" gets the long cap by its
            // full 10 characters, while "Q" gets the small one.
            bool longName = name.size() > 2;
            if (longName) name = withoutLeft(name);
            image.picture = longName ? genericLong.keyBoardIcon : genericSmall.keyBoardIcon;
            if (overrideText) overrideText->setText(name);
            showText(true);
        }
        image.object().setActive(true);
        return;
    }
    image.picture = getSpriteForType(type);
    image.object().setActive(!image.picture.empty());
    showText(false);
}

void swapIconsForController::onStart() {
    setCorrectSprite();
    // The device passed in is ignored, because setCorrectSprite reads the current mode from
    // InputMaster itself.
    subscription_ = Input::deviceChanged().subscribe(this, [this](InputDevice) { setCorrectSprite(); });
}

void swapIconsForController::onDestroy() {
    // Zero means that onStart has not subscribed, so there is nothing to release.
    if (subscription_) Input::deviceChanged().unsubscribe(subscription_);
}

void swapIconsForController::setCorrectSprite() {
    bool pointer = InputMaster::usingMouse();
    if (toBeReplaced) toBeReplaced->picture = pointer ? keyboardSprite : controllerSprite;
    // The pair follows controllerObject: without it, keyboardObject is left as it is.
    if (controllerObject) {
        controllerObject->setActive(!pointer);
        if (keyboardObject) keyboardObject->setActive(pointer);
    }
}

void KeyboardOrControlTutorial::onEnable() {
    // No device change is subscribed to here, so a switch of mode shows only at the next enable.
    bool pointer = InputMaster::usingMouse();
    if (keyboard) keyboard->setActive(pointer);
    if (controller) controller->setActive(!pointer);
}

REGISTER_BEHAVIOUR(ButtonIcons)
REGISTER_BEHAVIOUR(swapIconsForController)
REGISTER_BEHAVIOUR(KeyboardOrControlTutorial)

} // namespace fm

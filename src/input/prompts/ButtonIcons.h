#pragma once
// Button prompts: which picture shows the key of an action. In controller mode a prompt shows its
// own controller picture; in pointer mode the key cap of the action, a mouse picture, or, once the
// player has rebound the action, the new key's name written on a blank cap.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/rebind/RebindType.h"

#include <string>

namespace fm {

/// The two pictures of one prompted action, as image addresses.
struct ButtonIconSet {
    std::string keyBoardIcon;
    std::string controllerIcon;
    static constexpr bool valueRecord = true;
    FIELDS(keyBoardIcon, controllerIcon)
};

class ButtonIcons : public Behaviour {
public:
    static ButtonIcons* icons;

    ButtonIconSet interactIcon, useIcon, otherIcon, swapCameraIcon, openJournalIcon, mapIcon, voiceChatIcon;
    /// Blank caps for a rebound key's name: short names (up to 2 characters) and longer ones.
    ButtonIconSet genericSmall, genericLong;
    std::string mouseLeft, mouseRight, mouseMiddle, whistleController, whistleKeyboard;
    /// Pictures of the pad's four face buttons and the right stick's press, for prompts without their own.
    std::string padNorth, padEast, padSouth, padWest, padRightStick;
    FIELDS(interactIcon, useIcon, otherIcon, swapCameraIcon, openJournalIcon, mapIcon, voiceChatIcon, genericSmall,
           genericLong, mouseLeft, mouseRight, mouseMiddle, whistleController, whistleKeyboard, padNorth, padEast,
           padSouth, padWest, padRightStick)

    void onCreate() override { icons = this; }
    void onDestroy() override {
        if (icons == this) icons = nullptr;
    }

    /// The key-cap picture of a prompted action, or empty.
    std::string getSpriteForType(RebindType type) const;
    /// The mouse picture for a binding's display name, or empty when it names no mouse button.
    std::string isAMouseButton(const std::string& overrideName) const;
    bool isOverridden(RebindType type) const;
    /// The picture of a pad binding such as "<Gamepad>/buttonWest", or empty for a pad control without one.
    std::string padPicture(const std::string& padPath) const;
    /// The pad binding an action answers to now (a rebinding included), or `fallback` when it has none.
    static std::string padPathOf(RebindType type, const std::string& fallback);
    /// Fills a prompt's image and override text for action `type`; `controllerPicture` is the prompt's own.
    void showPrompt(UiImage& image, Text* overrideText, RebindType type, const std::string& controllerPicture) const;
};

/// Swaps a picture (and optionally a pair of objects) between keyboard and controller forms,
/// following every switch of control mode.
class swapIconsForController : public Behaviour {
public:
    std::string controllerSprite, keyboardSprite;
    Ref<UiImage> toBeReplaced;
    Ref<Object> controllerObject, keyboardObject;
    FIELDS(controllerSprite, keyboardSprite, toBeReplaced, controllerObject, keyboardObject)

    void onStart() override;
    void onEnable() override { setCorrectSprite(); }
    void onDestroy() override;
    void setCorrectSprite();

private:
    Subscription subscription_ = 0;
};

/// Shows the keyboard or the controller form of a hint, decided each time it is shown.
class KeyboardOrControlTutorial : public Behaviour {
public:
    Ref<Object> keyboard, controller;
    FIELDS(keyboard, controller)
    void onEnable() override;
};

} // namespace fm

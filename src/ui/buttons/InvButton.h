#pragma once
// InvButton: the one button of every window. A press from the pointer, a finger, the controller's
// confirm or the cancel key turns into the button's action one frame later, with its click sound; a
// window's close button is also what the cancel key (Escape, the pad's east button) presses, and its
// confirm button what the confirm key presses. The pointer side (hover, tint) is the engine Button on
// the same object.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"

#include <string>

namespace fm {

class InvButton : public Behaviour {
public:
    /// Sound played on a press (an address), and when the pointer first rolls over the button.
    std::string playOnPress = "sounds/ui_click.json";
    std::string rollOverSound;
    bool isACloseButton = false;
    bool isAConfirmButton = false;
    /// Ignores presses and hovering.
    bool disabled = false;
    FIELDS(playOnPress, rollOverSound, isACloseButton, isAConfirmButton, disabled)

    /// The button's action, bound by the window that owns it.
    Event<> onButtonPress;
    /// A press is pending: the action runs next frame.
    bool hasBeenPressed = false;

    /// Presses it as the pointer would; the action follows one frame later.
    void press();
    /// The close and confirm buttons of the window on top, or null.
    static InvButton* activeCloseButton();
    static InvButton* activeConfirmButton();
    static void setAsActiveCloseButton(InvButton* button);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    Ref<Button> button_;
    std::uint64_t pressFrame_ = 0;
};

} // namespace fm

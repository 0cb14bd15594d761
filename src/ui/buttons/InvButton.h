#pragma once
// InvButton: the one button of every window. A press from the pointer, a finger, the controller's
// confirm or the cancel key turns into the button's action one frame later, with its click sound; a
// window's close button is also what the cancel key (Escape, the pad's east button) presses, and its
// confirm button what the confirm key presses. The pointer side (hover, tint) is the engine Button on
// the same object.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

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
    /// The image tinted toward `hoverColor` while hovered; none leaves the button untinted.
    Ref<UiImage> imageToTint;
    glm::vec4 hoverColor{0.859f, 0.933f, 0.929f, 1};
    FIELDS(playOnPress, rollOverSound, isACloseButton, isAConfirmButton, disabled, imageToTint, hoverColor)

    /// The button's action, bound by the window that owns it.
    Event<> onButtonPress;
    /// A press is pending: the action runs next frame.
    bool hasBeenPressed = false;
    /// The pointer or the controller selection is on the button.
    bool hovering = false;
    /// The tint at rest, read from `imageToTint` at creation.
    glm::vec4 defaultColor{1};

    /// Presses it as the pointer would; the action follows one frame later.
    void press();
    /// The close and confirm buttons of the window on top, or null.
    static InvButton* activeCloseButton();
    static InvButton* activeConfirmButton();
    static void setAsActiveCloseButton(InvButton* button);

    /// The pointer or the controller selection arrives on, or leaves, the button.
    void RollOver();
    void RollOut();
    /// Eases the image's tint toward a colour over about a fifth of a second.
    void changeFadeColor(glm::vec4 fadeTo);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    Routine fadeTintToColor(glm::vec4 fadeTo);
    void runAction();
    Ref<Button> button_;
    bool soundPlayed_ = false;
    std::uint64_t pressFrame_ = 0;
};

} // namespace fm

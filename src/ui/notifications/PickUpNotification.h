#pragma once
// PickUpNotification: one line of the HUD's messages with a picture left of its text: a line of the
// side list (a picked-up item, a chat message), the button prompt floating over what is in front of
// the player, or one slot of the hint box. A line fades its background in and types its text when
// shown. Button pictures come from the prompt icons when they exist; otherwise the line draws a key
// cap with the key's name on it.
#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/rebind/RebindType.h"

#include <glm/vec4.hpp>

#include <string>

namespace fm {

class PickUpNotification : public Behaviour {
public:
    Ref<UiImage> itemImage;
    Ref<Text> itemText;
    /// Pictures ("icon:N" or an address): chat lines, the controller's buttons, "not possible".
    std::string chatSprite, controllerB, controllerX, controllerY, controllerRightStick, cantSprite;
    Ref<Animator> promptAnim;
    Ref<UiImage> backgroundBox;
    glm::vec4 endColour{0};
    /// The key's name, written over a blank key cap.
    Ref<Text> buttonOverrideText;
    FIELDS(itemImage, itemText, chatSprite, controllerB, controllerX, controllerY, controllerRightStick, cantSprite,
           promptAnim, backgroundBox, endColour, buttonOverrideText)

    int showingStack = -1;
    int showingItemId = -1;
    std::string lastButtonPromptText;

    void fillItemDetails(int itemId, int stackAmount);
    void fillChatDetails(const std::string& chatString);
    /// A prompt with a given picture (empty: no picture).
    void fillButtonPrompt(const std::string& buttonPromptText, const std::string& buttonSprite);
    /// A prompt with the key of a rebindable action; does nothing while the text is unchanged.
    void fillButtonPrompt(const std::string& buttonPromptText, RebindType buttonType);
    /// The key picture of an action by the prompt icon rule, or a key cap with its name.
    void fillIconForType(RebindType type);
    /// A controller button's picture, or a key cap naming the pad button when there is none.
    void fillPadButton(const std::string& sprite, const std::string& padPath);

    /// "Name", or "Name <size=9>X</size> 5" for a stack; tools with fuel and colour variants never count.
    static std::string itemLine(const std::string& name, int amount, bool countable);

    void onEnable() override;

private:
    void placeIcon(float gap);
    void showKeyCap(const std::string& name);
    void lookAsCap(bool cap);
    /// The key cap's own colour, taken the first time the picture changes form.
    glm::vec4 capColour_{-1};
    Routine appear();
};

} // namespace fm

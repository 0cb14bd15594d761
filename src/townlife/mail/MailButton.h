#pragma once
// MailButton: one letter of the mail window's list: the sender's name in their colour, an envelope
// open or sealed, a parcel while something is attached and a star while the letter is kept.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <glm/vec4.hpp>

namespace fm {

class MailButton : public Behaviour {
public:
    /// The letter's index in the mailbox.
    int letterId = 0;
    Ref<Text> buttonText;
    glm::vec4 iconColor{1};
    Ref<Object> selectedIcon, presentIcon, savedIcon;
    Ref<UiImage> openedOrUnOpenedIcon, nameBack;

    /// Makes the button of a letter under the list.
    static MailButton* make(Object* parent, int letterId);
    /// Opens the letter in the window.
    void showLetter();
    /// The envelope open or sealed, the parcel and the star.
    void showOpen(bool isOpened, int attachedItem, bool saved);
};

} // namespace fm

#pragma once
// TopNotification: the large banner at the top of the screen, with an optional smaller second line.
// Its letters type themselves in one by one.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

#include <string>

namespace fm {

class TopNotification : public Behaviour {
public:
    Ref<Text> notificationText, littleText;
    FIELDS(notificationText, littleText)

    Ref<UiRect> myTrans;

    void setText(const std::string& text, const std::string& subText);
    void startShowText();
    /// Both lines at once, as a banner coming back after a talk shows them.
    void showTextWhole();

    void onCreate() override;

private:
    Routine typeLetters();
};

} // namespace fm

#pragma once
// PocketsFullNotification: the small pop-up above the player that says "Pockets Full", or another short
// refusal, for two seconds. A second refusal while it shows bounces it and plays the sound again; a
// placement hint while it shows only keeps it up. A window or menu that holds the player hides it.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

#include <string>

namespace fm {

class PocketsFullNotification : public Behaviour {
public:
    /// The pop-up itself (kept over the player) and its text.
    Ref<Object> popUp;
    Ref<Text> promptText;
    FIELDS(popUp, promptText)

    float onTimer = 0;
    bool running = false;
    /// Seconds a pop-up stays up.
    static constexpr float showSeconds = 2;

    /// Shows "Pockets Full"; `isHolding` (the pick-up key held) only keeps a shown pop-up up.
    void showPocketsFull(bool isHolding);
    void showMustBeEmpty();
    void removeItemsOnTop();
    void showPondFull();
    /// "Too full", or "Too sick" while the player is sick.
    void showTooFull(bool sick = false);
    void showNoLicence(int type);
    void showCanPlaceText(const std::string& showText);
    /// Hides it in the next frame.
    void hidePopUp() { onTimer = 0; }
    bool shown() const;

private:
    void onStart() override;
    void onFrame() override;
    void turnOn(const std::string& text, bool isHolding);
    float bounce_ = 1;
};

} // namespace fm

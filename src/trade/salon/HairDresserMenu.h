#pragma once
// HairDresserMenu: the salon's haircut window and mirror. Seated in the hairdresser's chair, the
// player steps through the hair styles (or colours); each step spins the chair for everyone and, a
// moment later, shows the tried look on the player's character on every peer. Confirming pays and
// keeps the look; cancelling, or confirming without the money, puts the old look back and pays
// nothing. The mirror changes the face's features for free: it shows the player posed by the
// character creator, bare-headed, and its buttons change the creator's face looks.
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class Light;

class HairDresserMenu : public Behaviour {
public:
    static HairDresserMenu* menu;

    static constexpr int haircutPrice = 5000, haircutWithColourPrice = 7500;
    /// What the hairdresser's takings grow by for a haircut paid for.
    static constexpr int hairdresserCredit = 5000;
    /// The hairdresser is resident 8.
    static constexpr int hairdresserNpc = 8;
    /// The pause before a tried look is sent to everyone, so quick steps send only what is kept.
    static constexpr float sendDelay = 0.15f;

    /// The haircut window: its title, the tried style's name, the price, and the buttons.
    Ref<Object> hairDresserMenu, titleText, choiceText, priceText, nextButton, lastButton, confirmButton, cancelButton;
    /// The mirror: which feature is changed, its value, the buttons.
    Ref<Object> mirrorWindow, mirrorFeatureText, mirrorChoiceText, mirrorNextButton, mirrorLastButton,
        mirrorFeatureButton, mirrorApplyButton, mirrorCloseButton;
    /// The mirror's glass: the picture the character creator's camera draws of the posed player.
    Ref<Object> mirrorPicture;
    FIELDS(hairDresserMenu, titleText, choiceText, priceText, nextButton, lastButton, confirmButton, cancelButton,
           mirrorWindow, mirrorFeatureText, mirrorChoiceText, mirrorNextButton, mirrorLastButton, mirrorFeatureButton,
           mirrorApplyButton, mirrorCloseButton, mirrorPicture)

    bool hairMenuOpen = false, mirrorOpen = false;
    int startingHair = 0, startingColour = 0, showingHair = 0, showingColour = 0;
    bool selectingColor = false;

    void openHairCutMenu(bool colorSelector);
    void nextSelection();
    void lastSelection();
    void selectAndChargeForHairCut();
    void cancleHairCut();
    void closeHairCutMenu();
    void clampShowingHair();
    /// An index stepped past either end of a table of `count` entries comes round to the other end.
    static int wrapIndex(int index, int count);
    int price() const { return selectingColor ? haircutWithColourPrice : haircutPrice; }

    // --- The mirror: the eyes, their colour, the skin, the nose and the mouth, one after another.
    enum class Feature : int { Eyes = 0, EyeColour, Skin, Nose, Mouth, Count };
    Feature mirrorFeature = Feature::Eyes;
    int mirrorValues[static_cast<int>(Feature::Count)] = {};
    void openMirror();
    void stepMirror(int by);
    void nextMirrorFeature();
    void ApplyChangesAndCloseMirror();
    void closeMirror();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    static bool isOpen() { return menu && (menu->hairMenuOpen || menu->mirrorOpen); }
    /// The salon's own light, dimmed while the mirror is open so the glass is not washed out.
    static Light* insideLight();

private:
    void showChoice();
    void showMirrorChoice();
    void sendTriedLook();
    void sendStartingLook();
    int hairCount() const;
    int colourCount() const;
    int featureCount(Feature f) const;
    unsigned sendStamp_ = 0;
};

} // namespace fm

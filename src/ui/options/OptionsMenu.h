#pragma once
// OptionsMenu: the player's settings while the game runs, kept in the preference store between runs.
// At start it reads every stored setting, brings damaged values back to what the page offers, and
// applies them; afterwards each control of the options page changes one setting, applies it at once
// and writes it back. Other parts of the game read the live values (text speed, voices, rumble, name
// tags, the map's north-up). The page opens from the title menu or from play and returns there.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "ui/buttons/InvButton.h"

#include <string>
#include <vector>

namespace fm {

class OptionsMenu : public Behaviour {
public:
    static OptionsMenu* options;

    // --- The page (authored).
    Ref<Object> optionWindow, menuParent, menuButtons;
    Ref<InvButton> closeButton;
    Ref<UiImage> masterVolumeSlider, volumeSlider, UIVolumeSlider, musicVolumeSlider;
    std::vector<Ref<UiImage>> chunkViewDistanceButtons, voiceSpeedButtons;
    Ref<UiImage> canvasWideButton, canvasNormalButton;
    Ref<Object> voiceOnTick, rumbleTick, nameTagTick, mapNorthTick, animateJournalOpenTick, autoDetectControllerTick,
        staminaWheelTick;
    glm::vec4 selectedColor{0.161f, 0.588f, 0.580f, 1}, baseColor{1.0f, 0.984f, 0.945f, 1};
    std::vector<Ref<Canvas>> canvases;

    // --- Settings, with their values before anything is stored.
    float masterVolume = 3, soundVolume = 2, uiVolume = 2;
    int chunkViewDistance = 4;
    bool voiceOn = true;
    int textSpeed = 0;
    bool rumbleOn = true, animateJournalOpen = true, staminaWheelHidden = false, autoDetectOn = true;
    bool mapFacesNorth = false, nameTagsOn = false, canvasWide = false;
    bool optionWindowOpen = false, openedInGame = false;
    FIELDS(optionWindow, menuParent, menuButtons, closeButton, masterVolumeSlider, volumeSlider, UIVolumeSlider,
           musicVolumeSlider, chunkViewDistanceButtons, voiceSpeedButtons, canvasWideButton, canvasNormalButton,
           voiceOnTick, rumbleTick, nameTagTick, mapNorthTick, animateJournalOpenTick, autoDetectControllerTick,
           staminaWheelTick, selectedColor, baseColor, canvases)

    /// Raised when the name-tag setting changes.
    Event<> nameTagSwitch;

    /// The nearest view distance the page offers (4 and up, one per distance button).
    int offeredChunkDistance(int stored) const;
    /// The nearest text speed the page offers (one per speed button).
    int offeredTextSpeed(int stored) const;

    // --- Volumes (0..4): add a step, or set from a press on the bar at fraction 0..1.
    void changeMasterVolume(float dif);
    void changeSoundVolume(float dif);
    void changeUIVolume(float dif);
    void changeMusicVolume(float dif);
    void setVolumeFromBar(const std::string& which, float fraction);

    // --- Choices and switches.
    void ChangeTextSpeed(int newSpeed);
    void setChunkDistanceButton(int newChunkDistance);
    void makeCanvasWide();
    void makeCanvasNormal();
    void turnOnOffVoice();
    void swapRumble();
    void animateJournalOpenButton();
    void autoDetectOnOff();
    void mapFaceNorth();
    void pressNameTagTogggle();
    void HideStaminaWheel(bool isHidden);

    // --- The window.
    void openOptionsMenu();
    void openOptionsMenuInGame();
    void closeOptionsMenuInGame();
    /// Forgets every stored setting.
    void clearAllPlayerPrefs();

    /// Reads and applies every stored setting (at start).
    void loadSettings();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void loadVolumes();
    void loadChoices();
    void loadSwitches();
    void bindControls();
    void showVolumes();
    void showChoices();
    void showTicks();
    void applyMasterVolume();
    void applyEffectVolumes();
    void applyCanvasScale();
};

} // namespace fm

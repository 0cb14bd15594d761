#pragma once
// OptionsMenu: the player's settings while the game runs, kept in the preference store between runs.
// At start it reads every stored setting, brings damaged values back to what the page offers, and
// applies them; afterwards each control of the options page changes one setting, applies it at once
// and writes it back. Other parts of the game read the live values (text speed, voices, rumble, name
// tags, the map's north-up). The page opens from the title menu or from play and returns there.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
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
    Ref<Object> invertXTick, invertYTick, cameraToggleTick, voiceChatOnTick, voiceChatToggleTick, snapCursorTick,
        fullscreenToggle, highRefreshRate;
    Ref<UiImage> voiceChatVolumeSlider, defaultRefreshRateButton, highRefreshRateButton;
    Ref<Text> cameraHorizontalSpeed, cameraVerticleSpeed, resolutionText, languageText, versionText;
    /// Every page of the window and its tab, in the same order; the first shows when the window opens.
    std::vector<Ref<Object>> pages;
    std::vector<Ref<UiImage>> pageTabs;
    /// The language buttons, in the order of languageKeys.
    std::vector<Ref<UiImage>> languageButtons;
    glm::vec4 selectedColor{0.161f, 0.588f, 0.580f, 1}, baseColor{1.0f, 0.984f, 0.945f, 1};
    /// The open page's tab, unlike the pale teal that marks where a pad or the keys stand.
    glm::vec4 pageTabColor{0.965f, 0.788f, 0.271f, 1};
    std::vector<Ref<Canvas>> canvases;

    // --- Settings, with their values before anything is stored.
    float masterVolume = 3, soundVolume = 2, uiVolume = 2;
    int chunkViewDistance = 4;
    bool voiceOn = true;
    int textSpeed = 0;
    bool rumbleOn = true, animateJournalOpen = true, staminaWheelHidden = false, autoDetectOn = true;
    bool mapFacesNorth = false, nameTagsOn = false, canvasWide = false;
    bool optionWindowOpen = false, openedInGame = false;
    bool invertX = false, invertY = true, cameraToggle = true;
    float cameraXSpeed = 2, cameraYSpeed = 1;
    bool isUsingSnapCursor = true;
    float savedVoiceChatVolume = 1;
    bool hostAllowVoiceChat = true, voiceChatButtonIsToggle = false;
    /// The display's sizes on offer, and the one the picker shows.
    std::vector<glm::ivec2> resolutions;
    int showingNo = 0;
    bool highRefresh = false;
    int currentPage = 0;
    FIELDS(optionWindow, menuParent, menuButtons, closeButton, masterVolumeSlider, volumeSlider, UIVolumeSlider,
           musicVolumeSlider, chunkViewDistanceButtons, voiceSpeedButtons, canvasWideButton, canvasNormalButton,
           voiceOnTick, rumbleTick, nameTagTick, mapNorthTick, animateJournalOpenTick, autoDetectControllerTick,
           staminaWheelTick, invertXTick, invertYTick, cameraToggleTick, voiceChatOnTick, voiceChatToggleTick,
           snapCursorTick, fullscreenToggle, highRefreshRate, voiceChatVolumeSlider, defaultRefreshRateButton,
           highRefreshRateButton, pageTabColor, cameraHorizontalSpeed, cameraVerticleSpeed, resolutionText,
           languageText, versionText, pages, pageTabs, languageButtons, selectedColor, baseColor, canvases)

    /// The languages the page offers: "en" and the keys of the translation tables.
    static const std::vector<std::string>& languageKeys();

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
    /// While the select button stays held, the effects (or music) volume keeps changing by `change`.
    void startHoldingVolume(bool isEffects, float change);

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

    // --- Camera.
    void setInvertX(bool isOn);
    void setInvertY(bool isOn);
    void setCameraToggle(bool isOn);
    void changeHorizontalSpeed(float dif);
    void changeVerticalSpeed(float dif);
    /// The label of a camera speed: "Default" at the camera's own speed, else the number shown.
    static std::string speedLabel(float shown, bool atDefault);

    // --- Voice chat and the cursor.
    void changeVoiceChatVolumeAmounts(float dif);
    void allowVoiceChatToggle();
    void allowVoiceChatButtonToggle();
    void changeSnapCursorOnOff();

    // --- Screen.
    bool FullScreenMode() const;
    void setFullScreenMode(bool on);
    void changeFullScreenMode();
    /// Moves the picker by `dif`, wrapping at both ends, and shows the entry.
    void ChangeResolutions(int dif);
    void ApplyResolution();
    void ApplyResolution(glm::ivec2 newRes);
    bool isResolutionInList(glm::ivec2 res) const;
    static std::string ResToString(glm::ivec2 res);
    /// Fills the picker from the display, keeping one entry per size.
    void fillResolutions();
    void useDefaultRefreshRate();
    void useHighRefreshRate();

    // --- Language.
    /// Switches every text to the language with this key ("en", "de", ...), now, and keeps it for later runs.
    void changeLanguage(const std::string& key);
    /// The language's own name ("Deutsch").
    static std::string languageName(const std::string& key);

    // --- Pages and the rest.
    void showPage(int page);
    /// Shows the folder that keeps the saves and settings in the desktop's file manager.
    void OpenSaveDirectory();
    /// Forgets every setting and starts again at the title.
    void ClearPlayerPrefButton();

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
    void loadCameraAndScreen();
    void showScreen();
    void selectFirstTab();
    Routine holdVolumeButton(bool isEffects, float change);
    void bindControls();
    void showVolumes();
    void showChoices();
    void showTicks();
    void applyMasterVolume();
    void applyEffectVolumes();
    void applyCanvasScale();
};

} // namespace fm

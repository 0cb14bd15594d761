// Changing one setting from the options page: each operation applies the new value at once, shows it
// on the page and writes its key (inverted keys keep 1 for "off").
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/music/MusicManager.h"
#include "ui/options/OptionsMenu.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>

namespace fm {

namespace {
// Flushes on each call, whereas storeSwitch only sets its key and leaves the flush to a later step
// such as closing the window.
void storeVolume(const char* key, float volume) {
    Preferences::setFloat(key, volume);
    Preferences::flush();
}
void fill(const Ref<UiImage>& bar, float volume) {
    if (bar) bar->fillAmount = volume * 0.25f;
}
void showTick(const Ref<Object>& tick, bool on) {
    if (tick) tick->setActive(on);
}
void storeSwitch(const char* key, bool value) { Preferences::setInt(key, value ? 1 : 0); }
// An empty reference is skipped but still counts as a position, so the other buttons keep their
// numbers. A chosen index outside the list paints every button in the base colour.
void colourChoice(const std::vector<Ref<UiImage>>& buttons, int chosen, glm::vec4 selected, glm::vec4 base) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->color = int(i) == chosen ? selected : base;
}
/// The sound service plays effects at 1 for the page's middle volume (2).
float serviceLevel(float volume) { return volume * 0.5f; }
// The live music volume belongs to the music manager, not to this menu. Without a manager, 2
// stands in, so the bar and the steps still have a starting point.
float musicVolume() { return MusicManager::manage ? MusicManager::manage->musicMasterVolume : 2.0f; }
} // namespace

void OptionsMenu::applyMasterVolume() { Audio::setVolume(masterVolume * 0.25f); }

// Sends both levels together, each from 0 to 2 on the service's scale. Without a sound service the
// fields keep their values and nothing is applied.
void OptionsMenu::applyEffectVolumes() {
    SoundManager* sounds = SoundManager::Instance;
    if (!sounds) return;
    sounds->setSoundEffectVolume(serviceLevel(soundVolume));
    sounds->setUiVolume(serviceLevel(uiVolume));
}

// The pattern of all four volume setters: clamp, apply, store, redraw the bars. A step of 0.5 from
// 3.8 stops at 4, and the clamped value is what gets stored.
void OptionsMenu::changeMasterVolume(float dif) {
    masterVolume = std::clamp(masterVolume + dif, 0.0f, 4.0f);
    applyMasterVolume();
    storeVolume("masterVolume", masterVolume);
    showVolumes();
}

void OptionsMenu::changeSoundVolume(float dif) {
    soundVolume = std::clamp(soundVolume + dif, 0.0f, 4.0f);
    applyEffectVolumes();
    storeVolume("soundVolume", soundVolume);
    showVolumes();
}

void OptionsMenu::changeUIVolume(float dif) {
    uiVolume = std::clamp(uiVolume + dif, 0.0f, 4.0f);
    applyEffectVolumes();
    storeVolume("uiVolume", uiVolume);
    showVolumes();
}

void OptionsMenu::changeMusicVolume(float dif) {
    // With no manager the sum starts from 2, so a step of 0.5 still stores 2.5 for a later start
    // to read.
    const float volume = std::clamp(musicVolume() + dif, 0.0f, 4.0f);
    if (MusicManager::manage) MusicManager::manage->changeVolume(volume);
    storeVolume("musicVolume", volume);
    showVolumes();
}

// The pressed place becomes a volume, and the difference from the current one goes to the usual
// setter, which does the rest. A press at 0.25 means volume 1, so from 3 the change is -2. An
// unknown name does nothing.
void OptionsMenu::setVolumeFromBar(const std::string& which, float fraction) {
    const float volume = std::clamp(fraction, 0.0f, 1.0f) * 4;
    if (which == "master")
        changeMasterVolume(volume - masterVolume);
    else if (which == "sound")
        changeSoundVolume(volume - soundVolume);
    else if (which == "ui")
        changeUIVolume(volume - uiVolume);
    else if (which == "music")
        changeMusicVolume(volume - musicVolume());
}

void OptionsMenu::showVolumes() {
    fill(masterVolumeSlider, masterVolume);
    fill(volumeSlider, soundVolume);
    fill(UIVolumeSlider, uiVolume);
    fill(musicVolumeSlider, musicVolume());
}

void OptionsMenu::ChangeTextSpeed(int newSpeed) {
    textSpeed = offeredTextSpeed(newSpeed);
    Preferences::setInt("textSpeed", textSpeed);
    showChoices();
}

void OptionsMenu::setChunkDistanceButton(int newChunkDistance) {
    // The clamped distance is what gets stored, handed to the loader and highlighted, so the three
    // agree.
    chunkViewDistance = offeredChunkDistance(newChunkDistance);
    Preferences::setInt("chunkDistance", chunkViewDistance);
    if (ChunkLoader* loader = ChunkLoader::instance()) loader->setChunkDistance(chunkViewDistance);
    showChoices();
}

void OptionsMenu::makeCanvasWide() {
    canvasWide = true;
    Preferences::setInt("canvasScale", 1);
    applyCanvasScale();
    showChoices();
}

void OptionsMenu::makeCanvasNormal() {
    canvasWide = false;
    Preferences::setInt("canvasScale", 0);
    applyCanvasScale();
    showChoices();
}

void OptionsMenu::applyCanvasScale() {
    for (const Ref<Canvas>& canvas : canvases) {
        if (!canvas) continue;
        // The new match is set before refresh, so the canvas is refreshed with the value just
        // chosen.
        canvas->match = canvasWide ? 0.7f : 0.4f;
        canvas->refresh();
    }
}

void OptionsMenu::showChoices() {
    // Distances start at 4 and buttons at 0, so distance 6 highlights the button at index 2.
    colourChoice(chunkViewDistanceButtons, chunkViewDistance - 4, selectedColor, baseColor);
    colourChoice(voiceSpeedButtons, textSpeed, selectedColor, baseColor);
    if (canvasWideButton) canvasWideButton->color = canvasWide ? selectedColor : baseColor;
    if (canvasNormalButton) canvasNormalButton->color = canvasWide ? baseColor : selectedColor;
}

void OptionsMenu::turnOnOffVoice() {
    voiceOn = !voiceOn;
    // The field has already flipped here, so the negation stores 1 for off. A missing key
    // therefore loads as on.
    storeSwitch("voiceOn", !voiceOn);
    showTicks();
}

void OptionsMenu::swapRumble() {
    rumbleOn = !rumbleOn;
    storeSwitch("rumbleOn", !rumbleOn);
    // Switching on gives a pulse the player can feel; switching off sets the rumble to zero so
    // that none keeps running.
    if (rumbleOn)
        Input::rumblePulse(0.5f, 10);
    else
        Input::setRumble(0, 0);
    showTicks();
}

void OptionsMenu::animateJournalOpenButton() {
    animateJournalOpen = !animateJournalOpen;
    storeSwitch("animateJournal", !animateJournalOpen);
    showTicks();
}

void OptionsMenu::autoDetectOnOff() {
    autoDetectOn = !autoDetectOn;
    storeSwitch("autoDetectController", !autoDetectOn);
    showTicks();
}

void OptionsMenu::mapFaceNorth() {
    mapFacesNorth = !mapFacesNorth;
    // Stored as it is, not inverted: this switch starts off, and a missing key must load as off.
    storeSwitch("mapFacesNorth", mapFacesNorth);
    showTicks();
}

void OptionsMenu::pressNameTagTogggle() {
    nameTagsOn = !nameTagsOn;
    storeSwitch("toggleNameTags", nameTagsOn);
    // The ticks are not redrawn directly: onStart subscribed showTicks to this event, so raising
    // it updates the page along with other listeners.
    nameTagSwitch.raise();
}

// Takes the wanted state instead of flipping the current one, so repeating a call changes nothing.
void OptionsMenu::HideStaminaWheel(bool isHidden) {
    staminaWheelHidden = isHidden;
    storeSwitch("staminaWheelHidden", isHidden);
    showTicks();
}

void OptionsMenu::showTicks() {
    showTick(voiceOnTick, voiceOn);
    showTick(rumbleTick, rumbleOn);
    showTick(nameTagTick, nameTagsOn);
    showTick(mapNorthTick, mapFacesNorth);
    showTick(animateJournalOpenTick, animateJournalOpen);
    showTick(autoDetectControllerTick, autoDetectOn);
    showTick(staminaWheelTick, staminaWheelHidden);
}

} // namespace fm

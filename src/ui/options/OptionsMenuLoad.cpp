// Reading the stored settings at start. Missing keys keep the values the page starts with; a stored
// view distance or text speed outside what the page offers is brought back to the nearest choice, so
// a damaged file can neither load chunks without bound nor name a button that does not exist.
#include "engine/storage/Preferences.h"
#include "presentation/music/MusicManager.h"
#include "ui/options/OptionsMenu.h"
#include "ui/title/TitleMenu.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>

namespace fm {

namespace {
float storedVolume(const char* key, float fallback) {
    return std::clamp(Preferences::has(key) ? Preferences::getFloat(key, fallback) : fallback, 0.0f, 4.0f);
}
/// An inverted switch: the store keeps 1 when the setting is off.
bool storedOnUnlessOne(const char* key) { return !(Preferences::has(key) && Preferences::getInt(key) == 1); }
bool storedOne(const char* key) { return Preferences::has(key) && Preferences::getInt(key) == 1; }
} // namespace

void OptionsMenu::loadSettings() {
    loadVolumes();
    loadChoices();
    loadSwitches();
    loadCameraAndScreen();
    showVolumes();
    showChoices();
    showTicks();
    // The page about the game names it and its version, as the title's corner does.
    if (versionText) versionText->setText("Fenmoor " + TitleMenu::versionLine());
}

void OptionsMenu::loadVolumes() {
    if (!Preferences::has("masterVolume")) Preferences::setFloat("masterVolume", 3);
    masterVolume = storedVolume("masterVolume", 3);
    applyMasterVolume();
    soundVolume = storedVolume("soundVolume", soundVolume);
    uiVolume = storedVolume("uiVolume", uiVolume);
    applyEffectVolumes();
    if (MusicManager* music = MusicManager::manage; music && Preferences::has("musicVolume"))
        music->changeVolume(storedVolume("musicVolume", music->musicMasterVolume));
}

void OptionsMenu::loadChoices() {
    if (Preferences::has("chunkDistance")) {
        chunkViewDistance = offeredChunkDistance(Preferences::getInt("chunkDistance", chunkViewDistance));
        if (ChunkLoader* loader = ChunkLoader::instance()) loader->setChunkDistance(chunkViewDistance);
    }
    textSpeed = Preferences::has("textSpeed") ? offeredTextSpeed(Preferences::getInt("textSpeed")) : 0;
    canvasWide = storedOne("canvasScale");
    if (canvasWide) applyCanvasScale();
}

void OptionsMenu::loadSwitches() {
    nameTagsOn = storedOne("toggleNameTags");
    voiceOn = storedOnUnlessOne("voiceOn");
    rumbleOn = storedOnUnlessOne("rumbleOn");
    staminaWheelHidden = storedOne("staminaWheelHidden");
    autoDetectOn = !(Preferences::has("autoDetectController") && Preferences::getInt("autoDetectController") != 0);
    mapFacesNorth = storedOne("mapFacesNorth");
    animateJournalOpen = !(Preferences::has("animateJournal") && Preferences::getInt("animateJournal") != 0);
}

} // namespace fm

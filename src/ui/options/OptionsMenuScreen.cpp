// The screen page (full screen, the window's size, the refresh rate), the language page, the pages
// themselves and the last page's folder and erase buttons.
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "input/phone/SceneAddresses.h"
#include "input/phone/TransLoader.h"
#include "input/rebind/InputRebind.h"
#include "time/RealWorldTimeLight.h"
#include "ui/options/OptionsMenu.h"
#include "ui/text/TranslatedLabel.h"

#include <algorithm>
#include <map>

namespace fm {

namespace {
void colour(const Ref<UiImage>& button, bool chosen, glm::vec4 selected, glm::vec4 base) {
    if (button) button->color = chosen ? selected : base;
}
} // namespace

bool OptionsMenu::FullScreenMode() const { return Window::fullscreen(); }

// Leaving full screen gives the window the size the picker shows. Entering it leaves the picker's
// choice alone for the way back.
void OptionsMenu::setFullScreenMode(bool on) {
    Window::setFullscreen(on);
    if (!on && !resolutions.empty()) Window::setSize(resolutions[std::size_t(showingNo)]);
    showScreen();
}

void OptionsMenu::changeFullScreenMode() { setFullScreenMode(!FullScreenMode()); }

std::string OptionsMenu::ResToString(glm::ivec2 res) { return fmt::format("{} x {}", res.x, res.y); }

bool OptionsMenu::isResolutionInList(glm::ivec2 res) const {
    return std::find(resolutions.begin(), resolutions.end(), res) != resolutions.end();
}

// Rebuilds the list from nothing, so it can be called again. Sizes under 640 x 360 are dropped,
// and the window's own size fills an otherwise empty list, so the picker has at least one entry
// afterwards.
void OptionsMenu::fillResolutions() {
    resolutions.clear();
    for (glm::ivec2 size : Window::displaySizes())
        if (size.x >= 640 && size.y >= 360 && !isResolutionInList(size)) resolutions.push_back(size);
    if (resolutions.empty()) resolutions.push_back(Window::size());
    const auto here = std::find(resolutions.begin(), resolutions.end(), Window::size());
    // A window size that is not in the list makes the picker start at the first entry.
    showingNo = here == resolutions.end() ? 0 : int(here - resolutions.begin());
}

void OptionsMenu::ChangeResolutions(int dif) {
    if (resolutions.empty()) return;
    const int count = int(resolutions.size());
    // The remainder of a negative number is negative in C++, hence the added count. With five
    // sizes, stepping back from entry 0 gives -1, then 4, the last entry.
    showingNo = ((showingNo + dif) % count + count) % count;
    showScreen();
}

// Stepping the picker only shows a size; this is what gives the window the size shown.
void OptionsMenu::ApplyResolution() {
    if (!resolutions.empty())
        ApplyResolution(resolutions[std::size_t(std::clamp(showingNo, 0, int(resolutions.size()) - 1))]);
}

void OptionsMenu::ApplyResolution(glm::ivec2 newRes) {
    Window::setSize(newRes);
    if (resolutionText) resolutionText->setText(ResToString(newRes));
}

void OptionsMenu::useDefaultRefreshRate() {
    highRefresh = false;
    // The rate choice sets the fixed time step: 0.02 gives 50 steps per second here, and the high
    // rate's 0.01 gives 100.
    Time::setFixedDelta(0.02f);
    Preferences::setInt("refreshRate", 0);
    showScreen();
}

void OptionsMenu::useHighRefreshRate() {
    highRefresh = true;
    Time::setFixedDelta(0.01f);
    Preferences::setInt("refreshRate", 1);
    showScreen();
}

// Redraws the screen and language controls from the live state. It changes no setting, so setters
// can call it freely, and opening the window calls it to catch changes made elsewhere.
void OptionsMenu::showScreen() {
    if (fullscreenToggle) fullscreenToggle->setActive(FullScreenMode());
    if (resolutionText && !resolutions.empty())
        resolutionText->setText(
            ResToString(resolutions[std::size_t(std::clamp(showingNo, 0, int(resolutions.size()) - 1))]));
    // Uses the same 62 Hz limit as loading, so the high-rate object shows only where a stored high
    // rate would be honoured.
    if (highRefreshRate) highRefreshRate->setActive(Window::refreshRate() >= 62);
    colour(defaultRefreshRateButton, !highRefresh, selectedColor, baseColor);
    colour(highRefreshRateButton, highRefresh, selectedColor, baseColor);
    // An empty language key, or no translation loader at all, counts as English.
    const std::string current = TransLoader::Instance && !TransLoader::Instance->languageKey.empty()
                                    ? TransLoader::Instance->languageKey
                                    : "en";
    if (languageText) languageText->setText(languageName(current));
    // Buttons pair with keys by position, and the loop ends with the shorter list.
    for (std::size_t i = 0; i < languageButtons.size() && i < languageKeys().size(); ++i)
        colour(languageButtons[i], languageKeys()[i] == current, selectedColor, baseColor);
}

const std::vector<std::string>& OptionsMenu::languageKeys() {
    static const std::vector<std::string> keys = {"en", "de", "fr", "es", "pt", "ru", "ja"};
    return keys;
}

std::string OptionsMenu::languageName(const std::string& key) {
    static const std::map<std::string, std::string> names = {{"en", "English"}, {"de", "Deutsch"},   {"fr", "Français"},
                                                             {"es", "Español"}, {"pt", "Português"}, {"ru", "Русский"},
                                                             {"ja", "日本語"}};
    // A key without an entry is shown as it is, so "it" would read "it".
    auto found = names.find(key);
    return found == names.end() ? key : found->second;
}

// The order matters: the key is set first, then the table is dropped or loaded, and only then are
// the labels refreshed, so they draw from the new table. Without a loader nothing changes, not
// even the stored key.
void OptionsMenu::changeLanguage(const std::string& key) {
    TransLoader* table = TransLoader::Instance;
    if (!table) return;
    table->languageKey = TransLoader::keyForLanguage(key);
    // English is held as an empty key but stored as "en", so the store has a readable choice.
    Preferences::setString(TransLoader::languagePreference, table->languageKey.empty() ? "en" : table->languageKey);
    Preferences::flush();
    if (table->languageKey.empty())
        table->translations.reset();
    else
        table->LoadOtherTrans();
    TranslatedLabel::refreshAll();
    // The camera speeds read "Default" from code: they are labelled again in the new language.
    changeHorizontalSpeed(0);
    changeVerticalSpeed(0);
    if (InputRebind::rebind) InputRebind::rebind->refreshButtonBindings();
    // The HUD's clock box writes its day, season and "Late" from code: it is drawn again in the new
    // language rather than keeping the old names until the next day.
    if (RealWorldTimeLight::time) {
        RealWorldTimeLight::setUpDayAndDate();
        RealWorldTimeLight::time->showTimeOnClock();
    }
    showScreen();
}

void OptionsMenu::showPage(int page) {
    if (pages.empty()) return;
    // Out-of-range pages go to the nearest one: with five pages, 9 opens page 4 and -1 opens page
    // 0.
    currentPage = std::clamp(page, 0, int(pages.size()) - 1);
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->setActive(int(i) == currentPage);
    // Tabs match pages by index, and the open page's tab takes its own colour instead of
    // selectedColor.
    for (std::size_t i = 0; i < pageTabs.size(); ++i)
        colour(pageTabs[i], int(i) == currentPage, pageTabColor, baseColor);
}

void OptionsMenu::OpenSaveDirectory() {
    const std::string& folder = Platform::persistentFolder();
    if (folder.empty()) {
        log::error("The provided directory path is null or empty.");
        return;
    }
    if (!Platform::showFolder(folder)) log::error("Error opening directory: {} is not a folder", folder);
}

void OptionsMenu::ClearPlayerPrefButton() {
    // The store is emptied and flushed before the scene load is requested, so a menu that starts
    // afterwards finds no old settings.
    clearAllPlayerPrefs();
    SceneLoader::loadAsync(scenes::reset, SceneActivation::Immediate, scenes::loadPriority);
}

} // namespace fm

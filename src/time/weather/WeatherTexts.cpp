// The words the residents use for the weather, and the temperature they quote.
#include "engine/net/SyncList.h"
#include "engine/render/Camera.h"
#include "generation/island/GenerateMap.h"
#include "input/phone/TransLoader.h"
#include "presentation/camera/CameraController.h"
#include "time/RealWorldTimeLight.h"
#include "time/weather/WeatherManager.h"
#include "ui/looks/UIAnimationManager.h"

#include <fmt/format.h>

namespace fm {

namespace {
std::string tr(const char* english) { return TransLoaderHalper::ToTrans(english); }

// Without a UI manager the word goes out plain, so a description can still be built.
std::string highlight(const std::string& word) {
    return UIAnimationManager::manage ? UIAnimationManager::manage->WrapStringInYesColor(word) : word;
}
} // namespace

int WeatherManager::GetCurrentTemperature() const {
    vec3 eye{0};
    if (CameraController* rig = CameraController::control)
        eye = rig->object().position();
    else if (Camera* camera = Camera::main())
        eye = camera->object().position();
    // A tile is two world units wide: x = 7.9 is cut to 7 and lands on tile 3.
    const int tx = static_cast<int>(eye.x) / 2, tz = static_cast<int>(eye.z) / 2;
    const float a = RealWorldTimeLight::time ? RealWorldTimeLight::time->seasonAverageTemp() : 25;
    const float d1 = GenerateMap::getDistanceToCentre(tx, tz, 500, 825);
    const float d2 = GenerateMap::getDistanceToCentre(tx, tz, 200, 200);
    return static_cast<int>((18 - 18 * d1 + a) + (18 * d2 - 18));
}

std::string WeatherManager::GetWeatherDescription(const WeatherData& w) const {
    // The template is known only after translation, so fmt parses it at run time and throws if a
    // translation breaks its braces.
    std::string text = fmt::format(fmt::runtime(tr("It is currently {0} ° and ")), GetCurrentTemperature());
    // The first flag that holds wins, so a pattern both stormy and rainy reads as "Storming".
    const char* sky = w.isStormy     ? "Storming"
                      : w.isRainy    ? "Raining"
                      : w.isFoggy    ? "Foggy"
                      : w.isOvercast ? "Overcast"
                                     : "Fine";
    text += highlight(tr(sky));
    text += tr(". With a");
    text += tr(w.isWindy ? " Strong" : " Light");
    // The two axes are tested apart: a diagonal wind gets two words, and an axis at zero adds
    // none.
    if (w.windDirection.z < 0) text += tr(" Northern ");
    if (w.windDirection.z > 0) text += tr(" Southern ");
    if (w.windDirection.x < 0) text += tr(" Westernly ");
    if (w.windDirection.x > 0) text += tr(" Easternly ");
    text += tr(" Wind.");
    return text;
}

std::string WeatherManager::GetCurrentWeatherDescription() const {
    return GetWeatherDescription(hasCurrent_ ? current_ : WeatherData{});
}

std::string WeatherManager::GetDescriptionOfTomorrowsWeatherPredictions() const {
    // What a resident predicts is the day as it was set for this morning: the morning slot of today's
    // list, whatever the hour. Before the lists arrive, a fine and light day.
    const SyncList<WeatherData>* today = todaysWeather();
    // The size test keeps an empty list from being indexed. The temperature in the sentence is
    // still the one at the camera now.
    return GetWeatherDescription(today && today->size() > 0 ? (*today)[0] : WeatherData{});
}

} // namespace fm

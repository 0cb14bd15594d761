// The island's calendar: seven days a week, four weeks a month, four months a year, one month a season
// (summer, autumn, winter, spring). The date itself lives on the world; the clock moves it on at each
// day change and shows it on the HUD.
#include "engine/net/Network.h"
#include "input/phone/TransLoader.h"
#include "time/RealWorldTimeLight.h"
#include "time/SeasonManager.h"
#include "time/clock/ClockDisplay.h"
#include "time/weather/WeatherManager.h"
#include "world/grid/WorldManager.h"

#include <array>
#include <cctype>

namespace fm {
namespace {
constexpr std::array<const char*, 7> kDayNames{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                               "Friday", "Saturday", "Sunday"};
constexpr std::array<const char*, 4> kSeasonNames{"Summer", "Autumn", "Winter", "Spring"};
} // namespace

void RealWorldTimeLight::nextDay() {
    WorldManager* world = WorldManager::instance();
    if (!world) return;
    if (++world->day > 7) {
        world->day = 1;
        ++world->week;
    }
    if (world->week > 4) {
        world->week = 1;
        ++world->month;
    }
    if (world->month > 4) {
        world->month = 1;
        ++world->year;
    }
    setUpDayAndDate();
    // The host rolls the weather of the new day; the peers receive it with the shared lists.
    if (Network::isHost() && WeatherManager::Instance) WeatherManager::Instance->CreateNewWeatherPatterns();
}

std::string RealWorldTimeLight::getDayName(int dayId) {
    if (dayId < 0 || dayId >= static_cast<int>(kDayNames.size())) return "";
    return TransLoaderHalper::ToTrans(kDayNames[static_cast<std::size_t>(dayId)]);
}

std::string RealWorldTimeLight::getSeasonName(int seasonId) {
    if (seasonId < 0 || seasonId >= static_cast<int>(kSeasonNames.size())) return "";
    return TransLoaderHalper::ToTrans(kSeasonNames[static_cast<std::size_t>(seasonId)]);
}

namespace {

/// A name's short form in the language: its own "#short" text, else its whole name shortened. A cut
/// of the whole name reads wrongly in some languages ("Лет" is "years", not summer).
std::string shortOf(const char* name) {
    std::string value;
    if (TransLoaderHalper::TryToTrans(std::string(name) + "#short", value)) return value;
    return RealWorldTimeLight::shortName(TransLoaderHalper::ToTrans(name));
}

} // namespace

std::string RealWorldTimeLight::getShortDayName(int dayId) {
    if (dayId < 0 || dayId >= static_cast<int>(kDayNames.size())) return "";
    return shortOf(kDayNames[static_cast<std::size_t>(dayId)]);
}

std::string RealWorldTimeLight::getShortSeasonName(int seasonId) {
    if (seasonId < 0 || seasonId >= static_cast<int>(kSeasonNames.size())) return "";
    return shortOf(kSeasonNames[static_cast<std::size_t>(seasonId)]);
}

std::string RealWorldTimeLight::shortName(const std::string& name) {
    // Cut by characters, not bytes, so that Japanese and Cyrillic names keep whole letters.
    std::string out;
    int characters = 0;
    for (std::size_t i = 0; i < name.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(name[i]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        if (++characters > 3) break;
        out += name.substr(i, length);
        i += length;
    }
    if (characters <= 2) return name;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

void RealWorldTimeLight::setUpDayAndDate() {
    const WorldManager* world = WorldManager::instance();
    if (!world) return;
    if (ClockDisplay::display) ClockDisplay::display->showWorldDate();
    // The season's looks follow the month, and set the season's extra daylight hours.
    if (SeasonManager::manage) SeasonManager::manage->checkSeasonAndChangeMaterials();
}

} // namespace fm

// The game clock. The host counts minutes and rolls the hour, which every peer receives; a client
// counts its own minutes from the moment the latest hour arrived, and waits at minute 60 when its
// count runs ahead of the host's. Hour 0 ("Late") stands still until the day change sets 07:00.
#include "engine/net/Network.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/RealWorldTimeLight.h"
#include "time/clock/ClockDisplay.h"
#include "time/weather/WeatherManager.h"
#include "town/market/MarketPlaceManager.h"

#include <fmt/format.h>

namespace fm {
namespace {
/// The minutes of the hour at which residents look at their tasks again.
bool taskMinute(int minute) {
    switch (minute) {
    case 0:
    case 7:
    case 15:
    case 22:
    case 30:
    case 37:
    case 45:
    case 53:
        return true;
    default:
        return false;
    }
}
} // namespace

std::string RealWorldTimeLight::timeText(int hour, int minute) {
    if (hour == 0) return "Late";
    const char* tag = hour < 12 ? "AM" : "PM";
    const int shown = hour > 12 ? hour - 12 : hour;
    return fmt::format("{:02}:{:02}<size=10>{}</size>", shown, minute, tag);
}

void RealWorldTimeLight::showTimeOnClock() {
    if (ClockDisplay::display) ClockDisplay::display->showTime(timeText(currentHour, std::min(currentMinute, 59)));
}

void RealWorldTimeLight::clockTick() {
    showTimeOnClock();
    setDayTint();
}

void RealWorldTimeLight::checkTasks() {
    if (taskMinute(currentMinute)) taskChecker.raise();
}

Routine RealWorldTimeLight::runClock() {
    clockTick();
    clockTickEvent.raise();
    for (;;) {
        co_await seconds(currentSpeed);
        if (currentHour.get() != 0) {
            if (++currentMinute > 59) {
                currentMinute = 0;
                currentHour = currentHour.get() + 1;
            }
            checkTasks();
        } else if (currentMinute > 59) {
            currentMinute = 0;
            taskChecker.raise();
        } else {
            checkTasks();
        }
        clockTick();
        clockTickEvent.raise();
    }
}

Routine RealWorldTimeLight::clientRunClock() {
    currentMinute = 0;
    clockTick();
    clockTickEvent.raise();
    for (;;) {
        co_await seconds(currentSpeed);
        if (currentHour.get() != 0) ++currentMinute;
        // Ahead of the host: wait here until its next hour arrives.
        if (currentMinute >= 60) co_return;
        clockTick();
        clockTickEvent.raise();
    }
}

void RealWorldTimeLight::onTimeChange(const std::int32_t& oldHour, const std::int32_t& newHour) {
    currentMinute = 0;
    const bool host = Network::isHost() || !isSpawned();
    if (!host) {
        stopRoutine(clientSecondsCount);
        clientSecondsCount = startRoutine(clientRunClock(), "clientClock");
    }
    if (newHour == 24) {
        currentHour = 0;
    } else {
        // The market's visitor arrives at three in the afternoon, however the hour got there.
        if (host && newHour == 15) MarketPlaceManager::SpawnZov();
        if (oldHour != newHour) {
            // The weather changes at the hours its slots begin; the wrap from 24 to 0 asks nothing.
            if (WeatherManager::Instance && WeatherManager::CheckIfCurrentHourShouldTriggerWeatherChange(newHour))
                WeatherManager::Instance->ChangeWeather();
            hourChanged.raise(newHour);
        }
    }
    setDayTint();
}

void RealWorldTimeLight::restartLocalClock() {
    if (Network::isHost()) {
        stopRoutine(clockRoutine);
        clockRoutine = startRoutine(runClock(), "clock");
    } else {
        stopRoutine(clientSecondsCount);
        clientSecondsCount = startRoutine(clientRunClock(), "clientClock");
    }
}

void RealWorldTimeLight::changeSpeed(float newSpeed) { currentSpeed = newSpeed; }

void RealWorldTimeLight::ChangeSpeedByPlayerItem(float newSpeed) {
    changeSpeed(newSpeed);
    restartLocalClock();
}

bool RealWorldTimeLight::clockRunning() const {
    return Network::isHost() ? clockRoutine.running() : clientSecondsCount.running();
}

void RealWorldTimeLight::startTimeOnFirstDay() {
    if (!Network::isHost() || clockRoutine.running()) return;
    clockRoutine = startRoutine(runClock(), "clock");
}

void RealWorldTimeLight::startNewDay() { startRoutine(newDayRoutine(), "newDay"); }

void RealWorldTimeLight::startNewDayClient() { startRoutine(newDayClientRoutine(), "newDay"); }

Routine RealWorldTimeLight::newDayRoutine() {
    currentHour = 7;
    stopRoutine(clockRoutine);
    co_await until([] { return !NetworkMapSharer::Instance || NetworkMapSharer::Instance->nextDayIsReady.get(); });
    currentMinute = 0;
    clockRoutine = startRoutine(runClock(), "clock");
}

Routine RealWorldTimeLight::newDayClientRoutine() {
    co_await until([] { return !NetworkMapSharer::Instance || NetworkMapSharer::Instance->nextDayIsReady.get(); });
    stopRoutine(clientSecondsCount);
    clientSecondsCount = startRoutine(clientRunClock(), "clientClock");
}

} // namespace fm

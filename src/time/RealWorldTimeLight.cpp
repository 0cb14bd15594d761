// The clock object's life: published when created, the date shown when it starts, the host's clock
// started (or held on the very first day), and a client's copy taking over from the scene's own.
#include "time/RealWorldTimeLight.h"

#include "engine/core/Fault.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "town/TownManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

RealWorldTimeLight* RealWorldTimeLight::time = nullptr;

namespace {
bool isFirstDate() {
    const WorldManager* world = WorldManager::instance();
    return world && world->day == 1 && world->week == 1 && world->month == 1 && world->year == 1;
}
} // namespace

void RealWorldTimeLight::onCreate() {
    if (!time) time = this;
}

void RealWorldTimeLight::onDestroy() {
    if (time == this) time = nullptr;
}

void RealWorldTimeLight::onStart() {
    clockTick();
    // Listeners subscribe after this point; the night lights do so a moment after they are enabled.
    onDayNightChange = Event<>();
    onDayNightChange.raise();
    setUpDayAndDate();
}

void RealWorldTimeLight::onStartServer() {
    if (time != this) time = this;
    // The very first day stands at 10:00 until the journal opens. Once it is open, a game saved on
    // that day resumes at its saved hour and runs, like any other day.
    if (isFirstDate() && !hourRestored) currentHour = 10;
    if (isFirstDate() && !TownManager::journalUnlocked()) return;
    startTimeOnFirstDay();
}

void RealWorldTimeLight::onStartClient() {
    if (Network::isHost()) return;
    if (time != this) {
        // The host's copy takes over from the scene's own, which never takes part.
        if (time && !time->isSpawned()) time->object().setActive(false);
        time = this;
    }
    setUpDayAndDate();
}

REGISTER_BEHAVIOUR(RealWorldTimeLight)

} // namespace fm

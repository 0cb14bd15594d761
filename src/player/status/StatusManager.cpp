#include "player/status/StatusManager.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"

namespace fm {

REGISTER_BEHAVIOUR(StatusManager)

StatusManager* StatusManager::manage = nullptr;

void StatusManager::onCreate() { manage = this; }
void StatusManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

void StatusManager::changeStamina(float) { notBuiltYet("spend or restore the player's stamina"); }
void StatusManager::changeStatus(int, float) { notBuiltYet("change the player's health and stamina"); }
void StatusManager::addBuff(int, int, int) { notBuiltYet("start or stack a buff"); }
void StatusManager::takeDamageUIChanges(int) { notBuiltYet("show the local player's hurt on the screen"); }
int StatusManager::getBuffLevel(int) const {
    notBuiltYet("the level of an active buff");
    return 0;
}

} // namespace fm

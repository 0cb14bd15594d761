/*
 * Keeps a list of objects switched to match the anniversary test in TownEventManager, re-testing
 * on the world's day change for as long as the behaviour is enabled, and posts a translated chat
 * notice when the second behaviour is enabled.
 */
#include "townlife/events/SpecialEventObjects.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "townlife/events/TownEventManager.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

REGISTER_BEHAVIOUR(SpecialEventObjects)
REGISTER_BEHAVIOUR(SpecialNotificationOnEnable)

void SpecialEventObjects::refresh() {
    const bool on = TownEventManager::IsJohnsAnniversary();
    for (const Ref<Object>& o : eventObjects)
        if (o && o->activeSelf() != on) o->setActive(on);
}

void SpecialEventObjects::onEnable() {
    if (WorldManager* world = WorldManager::instance())
        daySubscription_ = world->changeDayEvent.subscribe(this, [this] { refresh(); });
    // Runs even without a world; the anniversary test is then false, so the objects are hidden.
    refresh();
}

void SpecialEventObjects::onDisable() {
    if (WorldManager* world = WorldManager::instance(); world && daySubscription_)
        world->changeDayEvent.unsubscribe(daySubscription_);
    // Zero means no subscription, so another disable has nothing to unsubscribe.
    daySubscription_ = 0;
}

void SpecialNotificationOnEnable::onEnable() {
    if (NotificationManager* notices = NotificationManager::manage; notices && !message.empty())
        notices->createChatNotification(TransLoaderHalper::ToTrans(message), true);
}

} // namespace fm

/*
 * Runs the side list of pick-up and chat lines and starts waiting banners when the HUD is enabled.
 * New lines go through addLine, which starts moveNotifications when the list was empty; that one
 * routine slides lines in, times the oldest, slides it out and ends once the list is empty. The
 * create methods steer it through shared state: the list's order decides who leaves next,
 * notificationTimer how soon, and sideNotificationYdif how far the whole list is shifted.
 */
#include "ui/notifications/NotificationManager.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "items/catalogue/Inventory.h"
#include "ui/notifications/PickUpNotification.h"
#include "ui/windows/WindowAnimator.h"

#include <algorithm>

namespace fm {

NotificationManager* NotificationManager::manage = nullptr;

namespace {
// Share of the remaining distance to cover this frame. The clamp stops a long frame from
// overshooting: at rate 25, 0.016 seconds gives 0.4 and a full second gives 1.
float fraction(float rate) { return std::clamp(Time::delta() * rate, 0.0f, 1.0f); }

UiRect* rectOf(const Ref<PickUpNotification>& line) { return line ? line->object().get<UiRect>() : nullptr; }
} // namespace

void NotificationManager::onCreate() {
    manage = this;
    canvasTrans = Ref<UiRect>(get<UiRect>());
    if (buttonPromptNotification) buttonPromptNotification->object().setActive(false);
}

/// Messages that arrived while the HUD was hidden start moving once it shows.
void NotificationManager::onEnable() {
    if (!notifications.empty() && !moveNotificationsRunning.running())
        moveNotificationsRunning = startRoutine(moveNotifications(), "moveNotifications");
    if (!toNotify.empty() && !topNotificationRunning.running())
        topNotificationRunning = startRoutine(topNotificationRoutine(5), "topNotification");
}

void NotificationManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

float NotificationManager::waitFor(int count) {
    if (count > 8) return 0.05f;
    if (count >= 7) return 0.2f;
    if (count == 6) return 0.5f;
    if (count == 5) return 1;
    if (count == 4) return 1.5f;
    return 3;
}

void NotificationManager::restartListIfEmpty() {
    if (!notifications.empty()) return;
    // The list starts one line low and eases up to 0. This must run before the new line is added,
    // while the list still tests as empty.
    sideNotificationYdif = -lineHeight;
    stopRoutine(moveNotificationsRunning);
    moveNotificationsRunning = startRoutine(moveNotifications(), "moveNotifications");
}

PickUpNotification* NotificationManager::addLine() {
    if (!itemNotificationTemplate || !notificationWindow) return nullptr;
    restartListIfEmpty();
    Object* made = Scene::current().instantiate(*itemNotificationTemplate, notificationWindow.get());
    made->setActive(true);
    auto* line = made->get<PickUpNotification>();
    if (!line) {
        made->destroy();
        return nullptr;
    }
    // The line starts 100 to the right, below those already listed: with two present, y is -35 * 2
    // - 25 = -95. The size is read before the line itself is added.
    if (auto* rect = made->get<UiRect>())
        rect->setAnchoredPosition(vec2(100, -lineHeight * static_cast<float>(notifications.size()) - 25));
    notifications.push_back(Ref<PickUpNotification>(line));
    return line;
}

// The index must be in range and its line still alive, as the object is reached through it.
void NotificationManager::removeLine(int index) {
    notifications[index]->object().destroy();
    notifications.erase(notifications.begin() + index);
}

void NotificationManager::createPickUpNotification(int inventoryId, int stackAmount) {
    notificationTimer = 0;
    const Inventory* inventory = Inventory::instance();
    const InventoryItem* item = inventory ? inventory->item(inventoryId) : nullptr;
    if (!item) return;
    if (item->checkIfStackable()) {
        for (int i = 0; i < static_cast<int>(notifications.size()); ++i) {
            // A copy, because the entry it came from is erased below before the line is added
            // again.
            Ref<PickUpNotification> line = notifications[i];
            if (!line || line->showingItemId != inventoryId) continue;
            // Picking up 2 more of an item whose line shows 3 turns that line into 5. It then
            // moves to the back, so it leaves after the others.
            line->fillItemDetails(inventoryId, stackAmount + line->showingStack);
            if (auto* animator = line->get<WindowAnimator>()) animator->refreshAnimation();
            notifications.erase(notifications.begin() + i);
            notifications.push_back(line);
            return;
        }
    }
    if (PickUpNotification* line = addLine()) line->fillItemDetails(inventoryId, stackAmount);
}

void NotificationManager::createChatNotification(const std::string& chatText, bool specialTip) {
    if (specialTip) {
        // Goes backwards so that erasing an entry does not shift those still to be checked. A
        // repeated tip thus replaces its old line.
        for (int i = static_cast<int>(notifications.size()) - 1; i >= 0; --i) {
            const Ref<PickUpNotification>& line = notifications[i];
            if (line && line->itemText && line->itemText->text == chatText) {
                removeLine(i);
                sideNotificationYdif = -lineHeight;
            }
        }
    }
    if (PickUpNotification* line = addLine()) line->fillChatDetails(chatText);
    // A negative start gives a chat line in a short list extra reading time: with up to three
    // lines, 3 seconds more on top of the usual 3.
    if (notifications.size() <= 4) notificationTimer = -3;
}

Routine NotificationManager::moveNotifications() {
    // This pause lets addLine put its line in the list before the loop first tests for an empty
    // one.
    co_await nextFrame();
    while (!notifications.empty()) {
        std::erase_if(notifications, [](const Ref<PickUpNotification>& line) { return !line; });
        if (notifications.empty()) break;
        for (int i = 0; i < static_cast<int>(notifications.size()); ++i) {
            UiRect* rect = rectOf(notifications[i]);
            if (!rect) continue;
            float x = rect->anchoredPosition.x;
            x = std::clamp(x + (0 - x) * fraction(25), 0.0f, 100.0f);
            rect->setAnchoredPosition(vec2(x, sideNotificationYdif - lineHeight * static_cast<float>(i)));
        }
        // Worked out anew each frame, so lines arriving now also shorten the wait of the one
        // already being timed.
        const float wait = waitFor(static_cast<int>(notifications.size()));
        sideNotificationYdif += (0 - sideNotificationYdif) * fraction(10);
        if (notificationTimer < wait) {
            notificationTimer += Time::delta();
            co_await nextFrame();
            continue;
        }
        Ref<PickUpNotification> oldest = notifications.front();
        while (UiRect* rect = rectOf(oldest)) {
            // Easing towards 150 but stopping at 100 lets the slide finish: with a fraction of
            // 0.4, x goes 0, 60, 96, 117.6. Aimed at 100, it would keep closing in by ever smaller
            // steps.
            if (rect->anchoredPosition.x >= 100) break;
            const float x = rect->anchoredPosition.x;
            rect->setAnchoredPosition(vec2(x + (150 - x) * fraction(25), sideNotificationYdif));
            co_await nextFrame();
        }
        notificationTimer = 0;
        if (oldest) oldest->object().destroy();
        // The list can change while the slide waits for frames, so the line is found by identity
        // and not by assuming it is still first.
        std::erase_if(notifications, [&](const Ref<PickUpNotification>& line) { return !line || line == oldest; });
        // Each remaining line has moved up one index, so shifting the list down by one line height
        // keeps it in place, and it then glides up.
        sideNotificationYdif = -lineHeight;
        co_await nextFrame();
    }
    moveNotificationsRunning = {};
}

REGISTER_BEHAVIOUR(NotificationManager)

} // namespace fm

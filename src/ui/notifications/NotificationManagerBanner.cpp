// The top banner's queue: one announcement at a time, held back while a conversation or the
// received-items window is up. A banner already showing when one opens hides until it closes, its
// time standing still meanwhile, and then shows whole for the time it had left.
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "presentation/audio/ASound.h"
#include "presentation/audio/SoundManager.h"
#include "residents/ConversationManager.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/notifications/TopNotification.h"
#include "ui/windows/WindowAnimator.h"

namespace fm {
namespace {

/// A talk or the received-items window has the middle of the screen: banners wait.
bool bannersHeldBack() { return ConversationManager::IsConversationActive() || GiftedItemWindow::windowOpen(); }

} // namespace

void NotificationManager::makeTopNotification(const std::string& notificationString, const std::string& subText,
                                              ASound* notificationSound, float secondsToShow) {
    toNotify.push_back(notificationString);
    subTextNot.push_back(subText);
    soundToPlay.emplace_back(notificationSound);
    if (!topNotificationRunning.running())
        topNotificationRunning = startRoutine(topNotificationRoutine(secondsToShow), "topNotification");
}

Routine NotificationManager::topNotificationRoutine(float secondsToShow) {
    if (topNotification) topNotification->object().setActive(false);
    co_await nextFrame();
    while (bannersHeldBack()) co_await nextFrame();
    while (!toNotify.empty()) {
        if (!topNotification) break;
        topNotification->setText(toNotify.front(), subTextNot.front());
        topNotification->object().setActive(true);
        topNotification->startShowText();
        if (ASound* sound = soundToPlay.front().get(); sound && SoundManager::Instance)
            SoundManager::Instance->play2DSound(sound);
        for (float shown = 0; shown < secondsToShow && topNotification; co_await nextFrame()) {
            if (!bannersHeldBack()) {
                shown += Time::delta();
                continue;
            }
            topNotification->object().setActive(false);
            while (bannersHeldBack()) co_await nextFrame();
            if (!topNotification) break;
            topNotification->object().setActive(true);
            topNotification->showTextWhole();
        }
        co_await nextFrame();
        if (auto* animator = topNotification ? topNotification->get<WindowAnimator>() : nullptr)
            co_await animator->closeWithMask(1);
        else if (topNotification)
            topNotification->object().setActive(false);
        toNotify.erase(toNotify.begin());
        subTextNot.erase(subTextNot.begin());
        soundToPlay.erase(soundToPlay.begin());
    }
    if (topNotification) topNotification->object().setActive(false);
    toNotify.clear();
    subTextNot.clear();
    soundToPlay.clear();
    topNotificationRunning = {};
}

} // namespace fm

#pragma once
// The end-of-day window opens every night on every peer and waits for its player, and the morning may
// hand over the post through the received-items window: a scenario that lets the days pass confirms
// them as a player would, with Enter as soon as a page waits for it.
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/skills/CharLevelManager.h"
#include "trade/received/GiftedItemWindow.h"
#include "world/grid/WorldManager.h"

#include <functional>

namespace fm::test {

/// Whether a page waits for Enter: the end-of-day window shows its arrow, or a received item is shown.
inline bool nightPageWaits() {
    const CharLevelManager* levels = CharLevelManager::manage;
    const bool arrow =
        CharLevelManager::levelUpWindowOpen() && levels && levels->nextArrow && levels->nextArrow->activeInHierarchy();
    return arrow || GiftedItemWindow::windowOpen();
}

/// Runs one frame of this peer (`frame`), first pressing Enter for a frame when a page waits for it.
inline void stepConfirmingTheNight(const std::function<void()>& frame) {
    if (nightPageWaits()) {
        Input::simulate("<Keyboard>/enter", 1);
        frame();
        Input::simulate("<Keyboard>/enter", 0);
    }
    frame();
}

/// Steps `frame`, confirming the night's pages, until `done` holds; false when it did not within `maxFrames`.
inline bool confirmTheNightUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                                 int maxFrames = 60 * 200) {
    for (int i = 0; i < maxFrames && !done(); ++i) stepConfirmingTheNight(frame);
    return done();
}

/// Sends the island to bed through the real day change and steps `frame` until this peer's morning
/// (the day counted, nobody asleep) and whatever `also` asks of it; false when it never comes.
inline bool nextMorning(const std::function<void()>& frame, const std::function<bool()>& also = {},
                        int maxFrames = 60 * 200) {
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const int day = sharer.daysChanged;
    WorldManager::instance()->nextDay();
    return confirmTheNightUntil(
        frame, [&] { return sharer.daysChanged > day && !sharer.sleeping && (!also || also()); }, maxFrames);
}

} // namespace fm::test

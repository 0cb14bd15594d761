#pragma once
// The end-of-day window opens every night on every peer and waits for its player: a scenario that lets
// the days pass confirms its pages as a player would, with Enter now and then while it asks.
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "player/skills/CharLevelManager.h"
#include "trade/received/GiftedItemWindow.h"

#include <functional>

namespace fm::test {

/// Runs one frame of this peer (`frame`), first pressing Enter on every 40th frame the window asks.
inline void stepConfirmingTheNight(const std::function<void()>& frame, int& frames) {
    const CharLevelManager* levels = CharLevelManager::manage;
    const bool asking =
        GiftedItemWindow::windowOpen() || (levels && levels->nextArrow && levels->nextArrow->activeInHierarchy());
    if (CharLevelManager::levelUpWindowOpen() && asking && ++frames % 40 == 0) {
        Input::simulate("<Keyboard>/enter", 1);
        frame();
        Input::simulate("<Keyboard>/enter", 0);
    }
    frame();
}

} // namespace fm::test

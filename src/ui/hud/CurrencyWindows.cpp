/*
 * Counts the wallet figure toward the inventory's amount, copies the permit points figure from its
 * manager, and decides which corner box is on screen. onFrame starts a routine when a figure
 * differs from its amount; the routine holds its box up until the figure has matched for a while,
 * then puts the corner back. The journal, pockets and map calls move or hide the same boxes, so
 * cornerPosOn and journalOpen are kept to tell the routines what to restore.
 */
#include "ui/hud/CurrencyWindows.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "items/catalogue/Inventory.h"
#include "presentation/map/RenderMap.h"
#include "presentation/photos/PhotoManager.h"
#include "progression/licences/LicenceManager.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/quests/QuestTracker.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "town/TownManager.h"
#include "ui/journal/MenuButtonsTop.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fm {

CurrencyWindows* CurrencyWindows::currency = nullptr;

namespace {
void show(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}

/// "12,480": thousands grouped so a big wallet reads at a glance.
std::string grouped(int amount) {
    // Widened before abs, since the lowest int has no positive counterpart in an int.
    const std::string digits = std::to_string(std::abs(static_cast<long long>(amount)));
    std::string out = amount < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: in 12480 that is at i = 2,
        // with 3 digits to go. The i > 0 test keeps 480 from becoming ",480".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
} // namespace

void CurrencyWindows::onCreate() { currency = this; }

void CurrencyWindows::onDestroy() {
    // A newer instance may already have published itself, and its pointer must survive this one's
    // end.
    if (currency == this) currency = nullptr;
}

void CurrencyWindows::onStart() {
    // The journal is a template of its own, which this one's references cannot name: its task holder is
    // looked up in the scene once both are made.
    if (!journalTaskPos)
        for (Object* root : Scene::current().roots())
            if (root->name == "Journal")
                if (Object* holder = root->find("Window/Book/PageButtons/Tasks")) journalTaskPos = Ref<Object>(holder);
    if (walletBox) walletRect = Ref<UiRect>(walletBox->get<UiRect>());
    if (buffBox) {
        buffRect = Ref<UiRect>(buffBox->get<UiRect>());
        buffGrid = Ref<GridLayout>(buffBox->get<GridLayout>());
    }
    if (foodBox) {
        foodRect = Ref<UiRect>(foodBox->get<UiRect>());
        foodGrid = Ref<GridLayout>(foodBox->get<GridLayout>());
    }
    if (cornerPos) {
        cornerPosRect = Ref<UiRect>(cornerPos->get<UiRect>());
        // The corner's state as built is the first one restoreCorner returns to, until windowOn
        // sets another.
        cornerPosOn = cornerPos->activeSelf();
    }
    // The wallet figure starts at the true amount, so money already held does not count up from
    // zero and bring the box out.
    shownWallet_ = walletAmount();
    shownPoints_ = PermitPointsManager::shownPoints();
}

int CurrencyWindows::walletAmount() {
    const Inventory* inventory = Inventory::instance();
    return inventory ? inventory->wallet : 0;
}

int CurrencyWindows::pointsAmount() { return PermitPointsManager::points(); }

int CurrencyWindows::countToward(int shown, int target, float deltaTime) {
    if (shown == target) return shown;
    const int gap = target - shown;
    // About two thirds of a second for any change, but never stuck below one step a frame.
    const int step = std::max(1, static_cast<int>(std::ceil(std::abs(gap) * std::min(1.0f, deltaTime * 6))));
    // With a gap of 100 and a frame of 0.0625 s the step is 100 * 0.375 = 37.5, rounded up to 38.
    // Frames of a sixth of a second or longer close the whole gap at once, and min and max keep
    // the figure from passing its target in either direction.
    return gap > 0 ? std::min(target, shown + step) : std::max(target, shown - step);
}

void CurrencyWindows::onFrame() {
    // Both checks come before the figures move. A change of 1 is closed by a single step, so
    // checking afterwards would miss it and the box would not come up.
    if (!isWalletTotalShown() && !runningMoneyRoutine.running()) checkIfMoneyBoxNeeded();
    if (!isPointTotalShown() && !runningPointsRoutine.running()) checkIfPointsNeeded();
    shownWallet_ = countToward(shownWallet_, walletAmount(), Time::delta());
    // The points are not counted here: the manager holds the shown figure, and this is a copy of
    // it for the text and for isPointTotalShown.
    shownPoints_ = PermitPointsManager::shownPoints();
    if (walletFigure) walletFigure->setText(grouped(shownWallet_));
    if (pointsFigure) pointsFigure->setText(grouped(shownPoints_));
}

bool CurrencyWindows::pocketsOpen() const {
    const Inventory* inventory = Inventory::instance();
    return inventory && inventory->invOpen;
}

/// The day's task icons sit in the small side bar during play and, big with their words and reward, on
/// the journal's front page while it is open.
void CurrencyWindows::moveTaskIcons(Object* holder, bool big) {
    DailyTaskGenerator* tasks = DailyTaskGenerator::generate;
    if (!tasks || !holder) return;
    for (TaskIcon* icon : tasks->taskIcons) {
        if (!icon) continue;
        icon->object().setParent(holder, false);
        if (big)
            icon->makeBig();
        else
            icon->makeSmall();
    }
}

void CurrencyWindows::openJournal() {
    // A window inside the journal covers the corner: the wallet and the buffs give it the room.
    const bool coveringWindow = (MenuButtonsTop::menu && MenuButtonsTop::menu->subMenuOpen) ||
                                QuestTracker::trackerOpen() || PhotoManager::photoTabOpen() ||
                                (LicenceManager::manage && LicenceManager::manage->windowOpen);
    // Only the hiding depends on a covering window; the task icons, the map and the permit box
    // change on each call.
    if (coveringWindow) {
        show(walletBox, false);
        show(buffBox, false);
    }
    // The journal is built apart from the HUD; its front page holds a row named "Tasks".
    if (!journalTaskPos && MenuButtonsTop::menu && MenuButtonsTop::menu->subMenuButtonsWindow)
        journalTaskPos = Ref<Object>(MenuButtonsTop::menu->subMenuButtonsWindow->find("Tasks"));
    moveTaskIcons(journalTaskPos.get(), true);
    journalOpen = true;
    RenderMap::ChangeMapWindow();
    show(sideTaskBarSmall, false);
    show(permitPointBox, true);
}

void CurrencyWindows::closeJournal() {
    show(walletBox, true);
    show(buffBox, true);
    moveTaskIcons(sideTaskBarSmall.get(), false);
    journalOpen = false;
    RenderMap::ChangeMapWindow();
    // Before the journal is unlocked the small bar stays as it is, though the icons have already
    // gone back into it.
    if (TownManager::journalUnlocked()) show(sideTaskBarSmall, true);
}

void CurrencyWindows::openInv() {
    if (walletBox && moneyInvPos) {
        walletBox->setParent(moneyInvPos.get(), false);
        if (walletRect) walletRect->setAnchoredPosition(vec2(0));
    }
    show(buffBox, true);
    show(walletBox, true);
    // The holder is hidden for a tenth of a second after the wallet box moves into it, then shown.
    // MoveBuffs acts at that point only if the pockets are closed again.
    show(moneyInvPos, false);
    invoke(0.1, [this] {
        show(moneyInvPos, true);
        MoveBuffs();
    });
}

void CurrencyWindows::closeInv() {
    if (walletBox && cornerPos) {
        walletBox->setParent(cornerPos.get(), false);
        // Reparenting alone does not settle the order among the corner's children; the wallet box
        // has to be the first of them.
        walletBox->setSiblingIndex(0);
    }
    MoveBuffs();
}

void CurrencyWindows::windowOn(bool enabled) {
    show(cornerPos, enabled);
    // Remembered because a running routine forces the corner on; restoreCorner uses this value to
    // undo that.
    cornerPosOn = enabled;
    MoveBuffs();
}

void CurrencyWindows::SetRectSettings(UiRect& rect) {
    // Pivot and both anchors share the (1, 1) corner, so the offsets set in MoveBuffs count from
    // there and negative ones lead inward.
    rect.pivot = vec2(1, 1);
    rect.setAnchors(vec2(1, 1), vec2(1, 1));
}

void CurrencyWindows::SetGridSettings(GridLayout& grid) { grid.cellSize = vec2(20, 20); }

void CurrencyWindows::MoveBuffs() {
    // While the pockets are open the rows stay where they are; closeInv calls this again to put
    // them beside the corner.
    if (pocketsOpen() || !cornerPosRect) return;
    const vec2 corner = cornerPosRect->anchoredPosition;
    // The rows stand 20 further out when the wallet box is on. With the corner at (-165, 0) and
    // the box showing, the buffs go to (-385, -65) and the food to (-385, -30).
    const float d = (walletBox && walletBox->activeSelf()) ? 220.0f : 200.0f;
    if (buffRect) {
        SetRectSettings(*buffRect);
        buffRect->setAnchoredPosition(corner + vec2(-d, -65));
    }
    if (foodRect) {
        SetRectSettings(*foodRect);
        foodRect->setAnchoredPosition(corner + vec2(-d, -30));
    }
    if (buffGrid) SetGridSettings(*buffGrid);
    if (foodGrid) SetGridSettings(*foodGrid);
}

void CurrencyWindows::placeCorner() {
    if (cornerPosRect) cornerPosRect->setAnchoredPosition(vec2(RenderMap::mapCircleShown() ? besideMapCircle : 0, 0));
    // Leaves cornerPosOn alone, so the corner can be shown for a count even while windowOn has it
    // off.
    show(cornerPos, true);
}

void CurrencyWindows::restoreCorner() {
    if (cornerPosRect) cornerPosRect->setAnchoredPosition(vec2(0));
    show(cornerPos, cornerPosOn);
}

void CurrencyWindows::checkIfMoneyBoxNeeded() {
    // The handle is tested here as well as in onFrame, because other callers may ask for the box
    // and a second routine would fight the first over it.
    if (cornerPosRect && !runningMoneyRoutine.running()) runningMoneyRoutine = startRoutine(moneyRoutine());
}

void CurrencyWindows::checkIfPointsNeeded() {
    if (cornerPosRect && !runningPointsRoutine.running()) runningPointsRoutine = startRoutine(pointsRoutine());
}

Routine CurrencyWindows::moneyRoutine() {
    float timer = 0;
    show(permitPointBox, false);
    // When called with nothing left to count, the routine skips the wait and only restores the
    // corner and the boxes.
    if (!isWalletTotalShown()) {
        while (timer <= settleSeconds) {
            placeCorner();
            // The wait restarts at 0 whenever the figure is behind, so several payments in a row
            // share one showing and the box leaves after the last has settled.
            timer = isWalletTotalShown() ? timer + Time::delta() : 0;
            // Repeated each frame because the pockets can open or close during the count; while
            // they are open the wallet box is left where openInv put it.
            if (!pocketsOpen() && walletBox && cornerPos) {
                walletBox->setActive(true);
                walletBox->setParent(cornerPos.get(), false);
                walletBox->setSiblingIndex(0);
                MoveBuffs();
            }
            co_await nextFrame();
        }
    }
    restoreCorner();
    show(permitPointBox, true);
    MoveBuffs();
}

Routine CurrencyWindows::pointsRoutine() {
    float timer = 0;
    show(walletBox, false);
    if (!isPointTotalShown()) {
        while (timer <= settleSeconds) {
            show(permitPointBox, true);
            placeCorner();
            timer = isPointTotalShown() ? timer + Time::delta() : 0;
            // The loop must yield once a pass: the figure moves in onFrame, so without it the
            // total would never be reached.
            co_await nextFrame();
            MoveBuffs();
        }
    }
    restoreCorner();
    MoveBuffs();
    // An open journal may have hidden the wallet box to make room, and closeJournal brings it
    // back.
    if (!journalOpen) show(walletBox, true);
}

REGISTER_BEHAVIOUR(CurrencyWindows)

} // namespace fm

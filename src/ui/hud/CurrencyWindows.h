#pragma once
// CurrencyWindows: the corner boxes of the HUD for the wallet and the permit points, with the rows
// of buff and food icons under them. A box comes up by itself while its figure counts toward a new
// amount and goes again a little after the figure has caught up; the wallet box moves into the
// pockets window while that is open, and both make way for the journal. Published in `currency`.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace fm {

class CurrencyWindows : public Behaviour {
public:
    static CurrencyWindows* currency;
    /// Seconds a box stays once its figure matches the amount.
    static constexpr float settleSeconds = 2;
    /// How far the corner moves left while the mini-map circle is shown.
    static constexpr float besideMapCircle = -165;

    Ref<Object> cornerPos, moneyInvPos, walletBox, permitPointBox, buffBox, foodBox, journalTaskPos, sideTaskBarSmall,
        sideTaskBarLarge;
    /// The figures shown in the two boxes.
    Ref<Text> walletFigure, pointsFigure;
    FIELDS(cornerPos, moneyInvPos, walletBox, permitPointBox, buffBox, foodBox, journalTaskPos, sideTaskBarSmall,
           sideTaskBarLarge, walletFigure, pointsFigure)

    Ref<UiRect> walletRect, buffRect, foodRect, cornerPosRect;
    Ref<GridLayout> buffGrid, foodGrid;
    bool cornerPosOn = false;
    bool journalOpen = false;
    RoutineHandle runningPointsRoutine, runningMoneyRoutine;

    void openJournal();
    void closeJournal();
    void moveTaskIcons(Object* holder, bool big);
    void openInv();
    void closeInv();
    /// The map window shows or hides the corner boxes.
    void windowOn(bool enabled);
    void checkIfMoneyBoxNeeded();
    void checkIfPointsNeeded();
    void MoveBuffs();
    static void SetRectSettings(UiRect& rect);
    static void SetGridSettings(GridLayout& grid);

    /// The figures on screen have reached the true amounts.
    bool isWalletTotalShown() const { return shownWallet_ == walletAmount(); }
    bool isPointTotalShown() const { return shownPoints_ == pointsAmount(); }
    /// One frame of a figure counting toward its amount: fast for big gaps, always at least one.
    static int countToward(int shown, int target, float deltaTime);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onFrame() override;

private:
    static int walletAmount();
    static int pointsAmount();
    bool pocketsOpen() const;
    void placeCorner();
    void restoreCorner();
    Routine moneyRoutine();
    Routine pointsRoutine();
    int shownWallet_ = 0, shownPoints_ = 0;
};

} // namespace fm

#pragma once
// BugAndFishCelebration: the local player's moment after landing a fish or netting a bug. The window
// names the catch, shows competition points and puts the catch in the pockets when it is dismissed.
// Until the window is built, its operations only say so and it never shows as open.

namespace fm {

class BugAndFishCelebration {
public:
    /// The one window of the scene, once it exists.
    static BugAndFishCelebration* bugAndFishCel;
    /// The window is open: the catch stays in the hand while it is.
    bool celebrationWindowOpen = false;

    /// Opens the window for the caught item.
    void openWindow(int invItem);
    /// Shows the points a competition catch earned.
    void openCompPoints(float showPoints);
};

} // namespace fm

#pragma once
// GiftedItemWindow: the window that shows the items a resident, the mail or a reward hands over.
namespace fm {

class GiftedItemWindow {
public:
    /// The received-items window is showing.
    static bool windowOpen();
    /// Queues an item to hand over when the window next opens.
    static void addToListToBeGiven(int itemId, int amount);
    /// Opens the window after `delay` seconds and hands the queue over; with `dropLeftovers` what does
    /// not fit the pockets is dropped in front of the player.
    static void openWindowAndGiveItems(float delay, bool dropLeftovers);
};

} // namespace fm

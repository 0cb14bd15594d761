#pragma once
// GiftedItemWindow: the window that shows the items a resident, the mail or a reward hands over.
namespace fm {

class GiftedItemWindow {
public:
    /// The received-items window is showing.
    static bool windowOpen();
};

} // namespace fm

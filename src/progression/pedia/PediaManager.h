#pragma once
// PediaManager: the encyclopaedia of catches the local player has made.
namespace fm {

class PediaManager {
public:
    /// Whether the item is already in the local player's encyclopaedia.
    static bool isInPedia(int itemId);
    /// Counts one more catch or find of the item.
    static void addCaughtToList(int itemId);
    static void openPedia();
    static void closePedia();
    static bool entryFullScreenShown();
    static void closeEntryDetails();
};

} // namespace fm

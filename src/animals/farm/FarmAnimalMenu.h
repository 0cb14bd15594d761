#pragma once
// FarmAnimalMenu: the window of one farm animal and the journal page listing them all.
namespace fm {

class FarmAnimalMenu {
public:
    static bool farmAnimalMenuOpen();
    /// Opens the buying window for an animal kind and variation (-1 lets the player choose).
    static void openAnimalMenu(int animalId, int variation);
    static void openJournalTab();
    static void closeJournalTab();
};

} // namespace fm

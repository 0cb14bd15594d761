#pragma once
// FarmAnimalMenu: the window of one farm animal and the journal page listing them all.
namespace fm {

class FarmAnimalMenu {
public:
    static bool farmAnimalMenuOpen();
    static void openJournalTab();
    static void closeJournalTab();
};

} // namespace fm

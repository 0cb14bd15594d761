#pragma once
// NPCStatus: what this peer's player and one resident are to each other, saved in the player's own
// slot: friendship (0..105), money spent at its place, met, asked and moved in, and the day's flags.
#include "engine/core/Fields.h"

#include <vector>

namespace fm {

struct NPCStatus {
    static constexpr int maxRelationship = 105;

    int relationshipLevel = 0;
    int moneySpentAtStore = 0;
    bool hasMet = false;
    bool hasAskedToMoveIn = false;
    bool hasMovedIn = false;
    bool hasBeenTalkedToToday = false;
    bool hasGossipedToday = false;
    bool hasHungOutToday = false;
    bool acceptedRequest = false;
    bool completedRequest = false;
    int howManyDaysSincePlayerInteract = 0;
    std::vector<int> last3TextSaid{0, 0, 0};
    int lastTextSaidSlot = 0;
    /// Day, week, month, year of moving in; empty before.
    std::vector<int> dateMovedIn;
    /// One flag per connected character (by its place in the list of players) greeted today.
    std::vector<bool> charactersGreatedToday = std::vector<bool>(4, false);
    FIELDS(relationshipLevel, moneySpentAtStore, hasMet, hasAskedToMoveIn, hasMovedIn, hasBeenTalkedToToday,
           hasGossipedToday, hasHungOutToday, acceptedRequest, completedRequest, howManyDaysSincePlayerInteract,
           last3TextSaid, lastTextSaidSlot, dateMovedIn, charactersGreatedToday)

    void addToRelationshipLevel(int toAdd);
    void moveInNPC();
    bool checkIfHasMovedIn() const { return hasMovedIn; }
    const std::vector<int>& getLastTextSaid();
    void addLastTextSaidToList(int newLastSaid);
    void refreshCharactersGreeted() { charactersGreatedToday.assign(6, false); }
    bool checkIfHasBeenGreeted(int characterID) const;
    void greetCharacter(int characterID);
    void clearDailyFlags();
};

} // namespace fm

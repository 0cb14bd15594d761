/*
 * Keeps one resident's standing with the player within bounds: friendship, move-in date, recent
 * lines and daily greetings, with the greeting and recent-line methods guarding their indexes
 * against short lists.
 */
#include "residents/NPCStatus.h"

#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

void NPCStatus::addToRelationshipLevel(int toAdd) {
    // At level 100, adding 10 gives 105, and losses stop at 0.
    relationshipLevel = std::clamp(relationshipLevel + toAdd, 0, maxRelationship);
}

void NPCStatus::moveInNPC() {
    if (const WorldManager* w = WorldManager::instance()) dateMovedIn = {w->day, w->week, w->month, w->year};
    hasMovedIn = true;
}

const std::vector<int>& NPCStatus::getLastTextSaid() {
    if (last3TextSaid.size() < 3) last3TextSaid = {0, 0, 0};
    return last3TextSaid;
}

void NPCStatus::addLastTextSaidToList(int newLastSaid) {
    // Called for its repair: a list shorter than three is refilled before it is indexed.
    getLastTextSaid();
    if (lastTextSaidSlot < 0 || lastTextSaidSlot > 2) lastTextSaidSlot = 0;
    last3TextSaid[static_cast<std::size_t>(lastTextSaidSlot)] = newLastSaid;
    lastTextSaidSlot = (lastTextSaidSlot + 1) % 3;
}

bool NPCStatus::checkIfHasBeenGreeted(int characterID) const {
    // Unknown characters count as already greeted, so a bad index prompts no greeting.
    if (characterID < 0 || characterID >= static_cast<int>(charactersGreatedToday.size())) return true;
    return charactersGreatedToday[static_cast<std::size_t>(characterID)];
}

void NPCStatus::greetCharacter(int characterID) {
    if (characterID >= 0 && characterID < static_cast<int>(charactersGreatedToday.size()))
        charactersGreatedToday[static_cast<std::size_t>(characterID)] = true;
}

void NPCStatus::clearDailyFlags() {
    hasBeenTalkedToToday = false;
    hasGossipedToday = false;
    hasHungOutToday = false;
    refreshCharactersGreeted();
}

} // namespace fm

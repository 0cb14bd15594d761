#include "townlife/museum/MuseumManager.h"

#include "engine/core/Fault.h"

namespace fm {

bool MuseumManager::clientNeedsToRequest() {
    notBuiltYet("tell whether this peer has the museum's contents from the host");
    return false;
}
void MuseumManager::resetClientTables() {
    notBuiltYet("forget the donations a client was told, so they are asked for again");
}
void MuseumManager::addToMuseum(int newItem, const std::string& donatedBy) {
    notBuiltYet("take a donation and announce it");
}
void MuseumManager::receiveDonated(const std::vector<bool>& fish, const std::vector<bool>& bugs,
                                   const std::vector<bool>& underWater) {
    notBuiltYet("replace the museum's donated flags with the host's");
}
void MuseumManager::receivePaintingPart(int photoSlot, const std::vector<std::uint8_t>& package, bool last) {
    notBuiltYet("gather a painting's picture and show it once the last part is in");
}

bool MuseumManager::checkIfDonationNeeded(int) {
    notBuiltYet("tell whether the museum still wants a catch");
    return false;
}

const ConversationObject* MuseumManager::askIfHasAnotherDonation() {
    notBuiltYet("the museum keeper's question whether the player has another donation");
    return nullptr;
}

} // namespace fm

#pragma once
// MuseumManager: the museum: donated catches and relics and the paintings on its walls.
// Until this part of the game is built, its operations only say so.
#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class ConversationObject;

class MuseumManager {
public:
    /// One flag per museum fish and bug, set when donated (the town's museum award counts them).
    static inline std::vector<bool> fishDonated, bugsDonated;
    /// Forget the donations a client was told, so they are asked for again.
    static void resetClientTables();
    /// Take a donation and announce it.
    static void addToMuseum(int newItem, const std::string& donatedBy);
    /// Replace the museum's donated flags with the host's.
    static void receiveDonated(const std::vector<bool>& fish, const std::vector<bool>& bugs,
                               const std::vector<bool>& underWater);
    /// Whether the museum still wants this catch.
    static bool checkIfDonationNeeded(int itemId);
    /// This peer still has to ask the host for the museum's contents (donations and paintings).
    static bool clientNeedsToRequest();
    /// The keeper's question after a donation: whether the player has another.
    static const ConversationObject* askIfHasAnotherDonation();
    /// Gather a painting's picture and show it once the last part is in.
    static void receivePaintingPart(int photoSlot, const std::vector<std::uint8_t>& package, bool last);
};

} // namespace fm

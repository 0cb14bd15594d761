#pragma once
// MailManager: the daily mail and letters, among them the prizes of competitions.
// Until this part of the game is built, its operations only say so.

namespace fm {

class MailManager {
public:
    /// Load this peer's mail from its slot.
    static void loadMail();
    /// Send the bug competition prize letter for a place.
    static void sendBugCompLetter(int position);
    /// Send the fishing competition prize letter for a place.
    static void sendFishingCompLetter(int position);
    /// Sends an item that found no room in the pockets as a letter; false when no letter could be sent.
    static bool sendAnInvFullLetter(int itemId, int amount);
    /// Sends the letter that tells the player a licence has a new level open to them.
    static void sendLicenceUnlockMail(int licenceType);
};

} // namespace fm

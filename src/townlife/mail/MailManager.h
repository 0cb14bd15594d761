#pragma once
// MailManager: this peer's letters: the mailbox, and tomorrow's letters that reach it at the next day
// change (the craftsman's finished commissions, catalogue orders). Mail is never sent between peers;
// each keeps and saves its own under "mail". Until the island has a mailbox to open, what a letter
// carries is handed to the player through the received-items window the morning it arrives. One per
// peer, published in `manage`; its services are static so any system can send a letter.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "townlife/mail/Letter.h"

#include <optional>
#include <vector>

namespace fm {

/// The mail record of a player's slot: the mailbox and tomorrow's letters, in order.
struct MailSave {
    std::vector<Letter> allMail;
    /// Absent in records from before letters could wait for tomorrow.
    std::optional<std::vector<Letter>> tomorrowsMail;
    FIELDS(allMail, tomorrowsMail)
};

class MailManager : public Behaviour {
public:
    static MailManager* manage;

    /// The mailbox, oldest first, and the letters that arrive at the next day change.
    std::vector<Letter> mailInBox, tomorrowsLetters;
    /// Raised when letters arrive.
    Event<> newMailEvent;

    /// Queues a letter for tomorrow's mail; false when this peer has no mail yet.
    static bool sendTomorrow(const Letter& letter);
    /// The day change's mail step: tomorrow's letters arrive, in the order they were sent, and what
    /// they carry is handed over.
    static void sendDailyMail();
    /// The mail record is applied with this player's other records; joining only tells the mailbox.
    static void loadMail();
    /// Send the bug competition prize letter for a place.
    static void sendBugCompLetter(int position);
    /// Send the fishing competition prize letter for a place.
    static void sendFishingCompLetter(int position);
    /// Sends an item that found no room in the pockets as a letter; false when no letter could be sent.
    static bool sendAnInvFullLetter(int itemId, int amount);
    /// Sends the letter that tells the player a licence has a new level open to them.
    static void sendLicenceUnlockMail(int licenceType);
    /// Sends tomorrow's thanks for a delivered creature, with its money reward and the trap back.
    static void sendAnAnimalCapturedLetter(int reward, int trapType);
    /// Sends tomorrow's festive thanks for a delivered rare winter creature, with the trap back.
    static void sendAChrissyAnimalCapturedLetter(int trapType);
    /// Sends tomorrow's letter with the special find a delivered creature had on it.
    static void SendASpecialDropAnimalCapturedLetter(int itemId);

    void fillSave(MailSave& record) const;
    void applySave(const MailSave& record);

    void onCreate() override;
    void onDestroy() override;
};

} // namespace fm

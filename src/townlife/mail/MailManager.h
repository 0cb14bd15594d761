#pragma once
// MailManager: this peer's letters: the mailbox, and tomorrow's letters that reach it at the next day
// change. Residents write now and then, the research centre pays for delivered creatures and sends the
// trap back, two tipsters hint at creatures not yet caught, the craftsman and the catalogue deliver,
// the competitions send trophies and licence news follows a level-up. Mail is never sent between
// peers; each keeps and saves its own under "mail". One per peer, published in `manage`; its services
// are static so any system can send a letter. The mail window's side is in MailManagerWindow.cpp.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "presentation/audio/ASound.h"
#include "townlife/mail/Letter.h"
#include "townlife/mail/LetterTemplate.h"

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <vector>

namespace fm {

class MailButton;

/// The mail record of a player's slot: the mailbox and tomorrow's letters, in order.
struct MailSave {
    std::vector<Letter> allMail;
    /// Absent in records from before letters could wait for tomorrow.
    std::optional<std::vector<Letter>> tomorrowsMail;
    FIELDS(allMail, tomorrowsMail)
};

/// Every letter template of the game, as authored.
struct LetterTemplates {
    LetterTemplate animalResearchLetter, animalResearchChrissy, animalResearchSpecialDrop, returnTrapLetter, devLetter,
        catalogueItemLetter, craftmanDayOff, soldFarmAnimalWithItem;
    std::vector<LetterTemplate> randomLetters, thankYouLetters, didNotFitInInvLetter, fishingTips, bugTips,
        licenceLevelUp, bugCompPositions, fishingCompPositions;
    FIELDS(animalResearchLetter, animalResearchChrissy, animalResearchSpecialDrop, returnTrapLetter, devLetter,
           catalogueItemLetter, craftmanDayOff, soldFarmAnimalWithItem, randomLetters, thankYouLetters,
           didNotFitInInvLetter, fishingTips, bugTips, licenceLevelUp, bugCompPositions, fishingCompPositions)
};

class MailManager : public Behaviour {
public:
    static MailManager* manage;
    static constexpr const char* templatesAsset = "mail/letters.json";

    // Special senders below 0, and the residents who write for a service.
    static constexpr int researchCentre = -1, developers = -2, fishingTipster = -3, bugTipster = -4;
    static constexpr int postOfficeKeeper = 6, farmAnimalBuyer = 7, bugCompKeeper = 13, fishingCompKeeper = 14;
    /// Task kinds the mail reports.
    static constexpr int trapAnAnimalTask = 22, getLettersTask = 46;
    /// The fishing licence, needed before fishing tips come.
    static constexpr int fishingLicence = 3;

    // --- The mail window's parts, built in code under the manager's canvas (MailManagerWindow.cpp).
    Ref<Object> mailWindow, letterListWindow, showLetterWindow, LettersWindow, deleteButtonGO, takeRewardButton,
        deleteAllButton, noMailScreen, unopenedWindow, attachmentSlot;
    Ref<Text> letterText, fromText, saveButtonText, attachmentAmount;
    Ref<UiImage> mailBorder, letterSprite, saveButtonStarIcon, attachmentIcon;
    /// The envelope's seal giving way as a letter is opened.
    Ref<ASound> openLetterSound;
    static constexpr const char* openLetterClip = "sounds/game/letter_open.json";

    LetterTemplates templates;

    /// The mailbox, oldest first, and the letters that arrive at the next day change.
    std::vector<Letter> mailInBox, tomorrowsLetters;
    /// Raised when the daily mail is in, when letters arrive and when the mail window closes.
    Event<> newMailEvent;

    // --- Sending (the local peer's mail only).
    /// Queues a letter for tomorrow's mail; false when this peer has no mail yet.
    static bool sendTomorrow(const Letter& letter);
    /// Puts a letter in the mailbox at once; false when this peer has no mail yet.
    static bool sendNow(const Letter& letter);
    /// The day change's mail step: tomorrow's letters arrive in the order they were sent, tips come on
    /// their days, and residents write now and then, the fonder of the player the likelier.
    static void sendDailyMail();
    /// The mail record is applied with this player's other records; joining only tells the mailbox.
    static void loadMail();
    /// The bug competition's prize letter for a place (0 first): the keeper sends its trophy.
    static void sendBugCompLetter(int position);
    /// The fishing competition's prize letter for a place (0 first).
    static void sendFishingCompLetter(int position);
    /// Sends an item that found no room in the pockets as a letter from the resident last talked to;
    /// false when no letter could be sent.
    static bool sendAnInvFullLetter(int itemId, int amount);
    /// Tomorrow: the research centre's payment for a delivered creature, and the trap sent back.
    static void sendAnAnimalCapturedLetter(int rewardAmount, int trapType);
    /// Tomorrow: the research centre's festive gift for the winter creature, and the trap sent back.
    static void sendAChrissyAnimalCapturedLetter(int trapType);
    /// Tomorrow: the rare find a delivered creature carried.
    static void SendASpecialDropAnimalCapturedLetter(int specialItem);
    /// Now: the buyer of a farm animal sends what came with the sale.
    static void sendAnimalSoldLetter(int itemId, int amount);
    /// Now: the post office tells of a licence with a new level open.
    static void sendLicenceUnlockMail(int licenceId);
    /// Now: the makers' letter with its gift.
    static void checkForUpdateLetter();

    /// The template of a letter's kind and number; none for kinds without one.
    const LetterTemplate* templateFor(int type, int number) const;
    /// The number of templates of a kind that has a list; 1 for single templates, 0 for none.
    std::size_t templateCount(int type) const;
    static std::string getSentByName(int id);
    static glm::vec4 getLetterColour(int id);
    static bool checkIfAnyUndreadLetters();
    /// A mailbox stands on the island. Until one does, what tomorrow's letters carry is handed over in
    /// the morning, and what the pockets can't hold is dropped rather than mailed.
    static bool mailboxStands();

    // --- The mail window (MailManagerWindow.cpp).
    bool mailWindowOpen = false;
    int showingLetterId = 0;
    std::vector<Ref<MailButton>> showingButtons;
    /// Letters deleted since the window opened, removed from the mailbox when it closes.
    std::vector<int> deleteOnClose;

    void openMailWindow();
    void fillButtons();
    void closeMailWindow();
    void showLetter(int letterId);
    void openLetter();
    void takeAttachment() { takeAttachment(showingLetterId); }
    void takeAttachment(int mailId);
    void collectAndDeleteAll();
    void deleteButton() { deleteLetter(showingLetterId); }
    void deleteLetter(int letterId);
    void setLetterSave();
    void showSavedLetterButton(int letterId);
    void closeShowLetterWindow();
    /// The letter's whole page text, tokens filled.
    std::string letterPageText(const Letter& letter) const;
    static bool isOpen() { return manage && manage->mailWindowOpen; }
    bool isDeleted(int letterId) const;

    void fillSave(MailSave& record) const;
    void applySave(const MailSave& record);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void loadTemplates();
    void buildWindow();
    void refreshButton(int letterId);
    /// After a delete the selection moves to the nearest letter left at or below it, else the first
    /// left; with none, the empty-mailbox note shows.
    void selectNearestButton(int from);
    void openLetterDelay();
};

} // namespace fm

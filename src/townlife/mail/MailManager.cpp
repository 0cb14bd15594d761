#include "townlife/mail/MailManager.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "save/SaveRecordRegistry.h"
#include "trade/received/GiftedItemWindow.h"
#include "world/grid/WorldManager.h"

namespace fm {

MailManager* MailManager::manage = nullptr;

Letter::Letter(int npcFrom, LetterType type, int rewardId, int rewardStack)
    : sentById(npcFrom), itemAttached(rewardId), stackOfItemAttached(rewardStack), itemOriginallAttached(rewardId),
      myType(type) {
    if (const WorldManager* world = WorldManager::instance()) seasonSent = world->month;
}

void MailManager::onCreate() {
    manage = this;
    SaveRecordRegistry::add<MailSave>(
        "mail", SaveFile::Player, SaveScope::EveryPeer, LoadMoment::ClientStarted,
        [](MailSave& record) {
            if (manage) manage->fillSave(record);
        },
        [](const MailSave& record) {
            if (manage) manage->applySave(record);
        });
}

void MailManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

void MailManager::fillSave(MailSave& record) const {
    record.allMail = mailInBox;
    record.tomorrowsMail = tomorrowsLetters;
}

void MailManager::applySave(const MailSave& record) {
    // A letter naming an item this game does not have keeps its text but carries nothing.
    const Inventory* pockets = Inventory::instance();
    const auto checked = [pockets](Letter letter) {
        if (letter.itemAttached >= 0 && (!pockets || !pockets->item(letter.itemAttached))) letter.itemAttached = -1;
        return letter;
    };
    for (const Letter& letter : record.allMail) mailInBox.push_back(checked(letter));
    if (record.tomorrowsMail)
        for (const Letter& letter : *record.tomorrowsMail) tomorrowsLetters.push_back(checked(letter));
}

bool MailManager::sendTomorrow(const Letter& letter) {
    if (!manage) return false;
    manage->tomorrowsLetters.push_back(letter);
    return true;
}

void MailManager::sendDailyMail() {
    MailManager* mail = manage;
    if (!mail) return;
    GiftedItemWindow* window = GiftedItemWindow::gifted;
    bool handed = false;
    for (Letter& letter : mail->tomorrowsLetters) {
        // No mailbox stands yet to open it in: what the letter carries is handed over this morning.
        if (window && letter.itemAttached >= 0 && letter.stackOfItemAttached > 0) {
            window->addToListToBeGiven(letter.itemAttached, letter.stackOfItemAttached);
            letter.itemAttached = -1;
            handed = true;
        }
        mail->mailInBox.push_back(letter);
    }
    mail->tomorrowsLetters.clear();
    if (handed) window->openWindowAndGiveItems(1.0f, false);
    mail->newMailEvent.raise();
}

void MailManager::loadMail() {
    if (manage) manage->newMailEvent.raise();
}

void MailManager::sendBugCompLetter(int) { notBuiltYet("send the bug competition prize letter for a place"); }
void MailManager::sendFishingCompLetter(int) { notBuiltYet("send the fishing competition prize letter for a place"); }
bool MailManager::sendAnInvFullLetter(int, int) {
    notBuiltYet("send an item that did not fit the pockets by letter");
    return false;
}

void MailManager::sendLicenceUnlockMail(int) { notBuiltYet("send the letter about a licence level newly open"); }
void MailManager::sendAnAnimalCapturedLetter(int, int) {
    notBuiltYet("send the capture letter with a delivered creature's reward and the trap");
}
void MailManager::sendAChrissyAnimalCapturedLetter(int) {
    notBuiltYet("send the festive capture letter with the trap");
}
void MailManager::SendASpecialDropAnimalCapturedLetter(int) {
    notBuiltYet("send a delivered creature's special find by letter");
}

REGISTER_BEHAVIOUR(MailManager)

} // namespace fm

#include "townlife/mail/MailManager.h"

#include "engine/core/Fault.h"

namespace fm {

void MailManager::loadMail() { notBuiltYet("load this peer's mail from its slot"); }
void MailManager::sendBugCompLetter(int position) { notBuiltYet("send the bug competition prize letter for a place"); }
void MailManager::sendFishingCompLetter(int position) {
    notBuiltYet("send the fishing competition prize letter for a place");
}
bool MailManager::sendAnInvFullLetter(int, int) {
    notBuiltYet("send an item that did not fit the pockets by letter");
    return false;
}

void MailManager::sendLicenceUnlockMail(int) { notBuiltYet("send the letter about a licence level newly open"); }

} // namespace fm

/*
 * Keeps the mailbox's flag in step with the local player's mail and lets the interact button open
 * the mail window. While enabled it listens to the mail manager's event. Each refresh reads the
 * unread state afresh, so no count of letters is kept here.
 */
#include "townlife/mail/MailBoxShowsMail.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "townlife/TownObjectAhead.h"
#include "townlife/mail/MailManager.h"

namespace fm {

REGISTER_BEHAVIOUR(MailBoxShowsMail)

MailBoxShowsMail* MailBoxShowsMail::showsMail = nullptr;

void MailBoxShowsMail::fitTo(Object& view, std::string_view key) {
    if (key != tileObjectKey) return;
    auto* box = view.add<MailBoxShowsMail>();
    // The model's raised flag is its waiting-mail look, the lowered one its empty look.
    box->hasMailBox = Ref<Object>(view.findDeep("flagUp"));
    box->noMailBox = Ref<Object>(view.findDeep("flagDown"));
}

void MailBoxShowsMail::onEnable() {
    if (MailManager* mail = MailManager::manage) {
        subscription_ = mail->newMailEvent.subscribe(this, [this] { refresh(); });
    }
    showsMail = this;
    refresh();
}

void MailBoxShowsMail::onDisable() {
    if (MailManager* mail = MailManager::manage) mail->newMailEvent.unsubscribe(subscription_);
    // Another mailbox enabled since may have taken the slot, so only its own entry is cleared.
    if (showsMail == this) showsMail = nullptr;
}

void MailBoxShowsMail::refresh() {
    hasMail = MailManager::checkIfAnyUndreadLetters();
    if (MailManager::isOpen()) {
        // While the window is open the raised flag stays hidden even if unread letters remain;
        // closing the window refreshes again.
        if (hasMailBox) hasMailBox->setActive(false);
        return;
    }
    if (hasMailBox) hasMailBox->setActive(hasMail);
    if (noMailBox) noMailBox->setActive(!hasMail);
}

bool MailBoxShowsMail::isMailboxAt(int x, int y) { return townlife::objectAt(x, y, tileObjectKey); }

bool MailBoxShowsMail::useAhead(const Object& player) {
    MailManager* mail = MailManager::manage;
    if (!mail || !townlife::objectAhead(player, tileObjectKey)) return false;
    mail->openMailWindow();
    return true;
}

} // namespace fm

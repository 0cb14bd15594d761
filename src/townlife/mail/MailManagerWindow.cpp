// The mail window: a list of letters, newest on top, and a letter page with its words and whatever it
// carries. Letters are opened, their gifts taken into the pockets or the wallet, kept with the star,
// deleted, or collected and cleared all at once; deleted letters only leave the mailbox when the window
// closes, so the buttons keep their letters while it is open. Built in code under the manager's canvas.
#include "animals/AnimalManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Events.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollList.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "presentation/audio/SoundManager.h"
#include "progression/ProgressUi.h"
#include "progression/licences/LicenceManager.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/mail/MailBoxShowsMail.h"
#include "townlife/mail/MailButton.h"
#include "townlife/mail/MailManager.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/windows/FitWidthToScreen.h"
#include "ui/windows/WindowParts.h"

#include <algorithm>

namespace fm {

using namespace progressui;
using windowparts::show;

REGISTER_BEHAVIOUR(MailButton)

namespace {

std::string tr(const std::string& english) { return TransLoaderHalper::ToTrans(english); }

// The search goes on behind the inserted text, so a replacement that contains the token itself is
// not replaced again and the loop ends.
void replaceAll(std::string& text, const std::string& token, const std::string& by) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size()))
        text.replace(at, token.size(), by);
}

constexpr glm::vec4 savedStar{1, 0.4607843f, 0.0078431f, 1};
constexpr glm::vec2 rowSize{300, 64};

/// A sealed envelope drawn from cards: the paper, its flap's edge and a wax seal in the sender's colour.
Object* envelope(Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 at, float width) {
    // All measures follow from the width, so the same drawing serves the small icon and the large
    // cover. At a width of 240 the paper is 240 * 0.68 = 163.2 high and the seal 72 across.
    UiImage* paperBack =
        card(parent, name, progressui::at(anchor, at, {width, width * 0.68f}), paper, width * 0.12f, true);
    Object* e = paperBack->objectPtr();
    card(e, "Flap", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -width * 0.08f}, {-width * 0.16f, width * 0.05f}}, track, 2);
    // MailButton::showOpen finds this card by the name Seal to colour it, so the name must stay
    // the same in both places.
    card(e, "Seal", progressui::at({0.5f, 0.5f}, {0, -width * 0.04f}, {width * 0.3f, width * 0.3f}), coral, -1);
    return e;
}

void playPageTurn() { BulletinBoard::playPageTurn(); }

} // namespace

// --- Building

void MailManager::buildWindow() {
    // Builds every part once and keeps references to those that change later; opening and closing
    // only show and hide them. The list and the letter page share the same space, and showLetter
    // and closeShowLetterWindow switch between them.
    UiImage* frame = card(objectPtr(), "MailWindow", at({0.5f, 0.5f}, {0, -10}, {980, 620}), cream, 34, true);
    frame->raycastTarget = true;
    Object* w = frame->objectPtr();
    // On a 4:3 screen the whole window is drawn a little smaller rather than run off both sides.
    w->add<FitWidthToScreen>();
    mailWindow = Ref<Object>(w);
    envelope(w, "Icon", {0, 1}, {30, -30}, 56);
    Text* title =
        caption(w, "Title", {{0, 1}, {1, 1}, {0, 1}, {94, -22}, {-320, 52}}, "Mail", 34, TextAlign::Left, true);
    shrinkToFit(*title, 16);
    button(w, "Close", at({1, 1}, {-24, -22}, {150, 52}), "Close", coral, this, [this] { closeMailWindow(); });

    // The list page: the letters in a scrolling column, and the button that clears them.
    UiImage* listBack = card(w, "List", {{0, 0}, {1, 1}, {0.5f, 0}, {0, 96}, {-48, -192}}, paper, 24);
    listBack->raycastTarget = true;
    Object* list = listBack->objectPtr();
    letterListWindow = Ref<Object>(list);
    list->add<Mask>()->cornerRadius = 24;
    // The content starts without a height and grows with its grid, while the mask cuts off the
    // rows that are scrolled out of the list.
    Object* content = node(list, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* grid = content->add<GridLayout>();
    grid->cellSize = rowSize;
    grid->cellSpacing = {12, 12};
    grid->columns = 3;
    grid->padding = {16, 16, 16, 16};
    grid->fitContent = true;
    LettersWindow = Ref<Object>(content);
    list->add<ScrollList>()->content = Ref<UiRect>(content->get<UiRect>());
    Text* none = caption(list, "NoMail", fill(40), "No letters today. Check again tomorrow!", 24, TextAlign::Center,
                         false, faded);
    noMailScreen = Ref<Object>(none->objectPtr());
    // Sits below the list, in a strip that the letter page also covers, which is why showLetter
    // hides it.
    deleteAllButton = Ref<Object>(
        button(w, "CollectAll", at({0.5f, 0}, {0, 24}, {420, 56}), "Collect and clear all", teal, this, [this] {
            collectAndDeleteAll();
        })->objectPtr());

    // The letter page, over the list.
    UiImage* page = card(w, "Letter", {{0, 0}, {1, 1}, {0.5f, 0}, {0, 24}, {-48, -120}}, paper, 24);
    page->raycastTarget = true;
    Object* p = page->objectPtr();
    showLetterWindow = Ref<Object>(p);
    mailBorder = Ref<UiImage>(card(p, "Border", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {14, 0}}, teal, 7));
    // A postage stamp in the sender's colour, with a flower on it.
    UiImage* stampBack = card(p, "Stamp", at({1, 1}, {-22, -18}, {58, 66}), teal, 6, true);
    letterSprite = Ref<UiImage>(stampBack);
    card(stampBack->objectPtr(), "Face", fill(5), cream, 3);
    picture(stampBack->objectPtr(), "Flower", at({0.5f, 0.5f}, {0, 0}, {40, 40}), "icon:18");
    // The text leaves 330 - 40 = 290 units free on the right. The attachment takes 220 there with
    // a margin of 40, which keeps a gap of 30 between them.
    Text* words = label(p, "Text", {{0, 0}, {1, 1}, {0, 1}, {40, -20}, {-330, -100}}, "", 20);
    words->valign = TextVAlign::Top;
    words->wrap = true;
    words->richText = true;
    letterText = Ref<Text>(words);
    // What the letter carries, on the right.
    UiImage* slot = card(p, "Attachment", at({1, 0.5f}, {-40, 40}, {220, 220}), cream, 24, true);
    attachmentSlot = Ref<Object>(slot->objectPtr());
    attachmentIcon = Ref<UiImage>(picture(slot->objectPtr(), "Icon", at({0.5f, 0.5f}, {0, 14}, {128, 128}), ""));
    attachmentAmount = Ref<Text>(label(slot->objectPtr(), "Amount", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 36}}, "",
                                       22, TextAlign::Center, true));
    // Take and Delete have the same place and size, so only one may be visible at a time. A letter
    // that still carries something offers Take, and Delete appears once it is empty.
    takeRewardButton = Ref<Object>(button(p, "Take", at({1, 0}, {-40, 20}, {220, 56}), "Take", teal, this, [this] {
                                       takeAttachment();
                                   })->objectPtr());
    deleteButtonGO = Ref<Object>(button(p, "Delete", at({1, 0}, {-40, 20}, {220, 56}), "Delete", coral, this, [this] {
                                     deleteButton();
                                 })->objectPtr());
    Button* keep =
        button(p, "Keep", at({1, 0}, {-280, 20}, {170, 56}), "Save", gold, this, [this] { setLetterSave(); });
    // The button's caption is looked up by name so that showSavedLetterButton can change it; if it
    // is not found the reference stays empty and the caption is left alone.
    saveButtonText = Ref<Text>(keep->object().find("Label") ? keep->object().find("Label")->get<Text>() : nullptr);
    // The star stands just left of the button, so a long word on it is never covered.
    saveButtonStarIcon = Ref<UiImage>(picture(p, "Star", at({1, 0}, {-460, 32}, {32, 32}), "icon:1"));
    button(p, "Back", at({0, 0}, {40, 20}, {170, 56}), "Back", faded, this, [this] { closeShowLetterWindow(); });
    // The sealed envelope over an unread letter: a press opens it.
    UiImage* cover = card(p, "Envelope", fill(0), paper, 24);
    cover->raycastTarget = true;
    Object* e = cover->objectPtr();
    unopenedWindow = Ref<Object>(e);
    envelope(e, "Sealed", {0.5f, 0.5f}, {0, 60}, 240);
    fromText = Ref<Text>(
        label(e, "From", {{0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, -60}, {-80, 48}}, "", 28, TextAlign::Center, true));
    button(e, "Open", at({0.5f, 0}, {0, 40}, {260, 60}), "Open", teal, this, [this] { openLetter(); });
    // Everything starts hidden; openMailWindow shows the window with its list.
    show(showLetterWindow, false);
    show(mailWindow, false);
}

// Builds the row with all its icons but without name, colour or state, which fillButtons sets
// afterwards. The letter's index is also part of the object's name.
MailButton* MailButton::make(Object* parent, int letterId) {
    UiImage* back =
        card(parent, "Letter" + std::to_string(letterId), at({0.5f, 0.5f}, {0, 0}, rowSize), cream, 18, true);
    back->raycastTarget = true;
    Object& o = back->object();
    auto* row = o.add<MailButton>();
    row->letterId = letterId;
    row->nameBack = Ref<UiImage>(card(&o, "NameBack", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {10, 0}}, teal, 5));
    row->openedOrUnOpenedIcon = Ref<UiImage>(picture(&o, "Opened", at({0, 0.5f}, {22, 0}, {40, 40}), "icon:37"));
    // Shares its place on the left with the opened envelope; showOpen shows one of the two.
    row->selectedIcon = Ref<Object>(envelope(&o, "Sealed", {0, 0.5f}, {20, 0}, 42));
    Text* name = label(&o, "Name", {{0, 0}, {1, 1}, {0, 0.5f}, {70, 0}, {-130, -8}}, "", 19, TextAlign::Left, true);
    shrinkToFit(*name, 12);
    row->buttonText = Ref<Text>(name);
    row->presentIcon = Ref<Object>(picture(&o, "Gift", at({1, 0.5f}, {-12, 0}, {30, 30}), "icon:10")->objectPtr());
    row->savedIcon = Ref<Object>(picture(&o, "Saved", at({1, 0.5f}, {-46, 0}, {26, 26}), "icon:1")->objectPtr());
    Button* b = o.add<Button>();
    // The row subscribes as the owner of its own handler, and the click goes through the published
    // manager with the row's index.
    b->clicked.subscribe(row, [row] { row->showLetter(); });
    return row;
}

void MailButton::showLetter() {
    if (MailManager::manage) MailManager::manage->showLetter(letterId);
}

// Reads iconColor, so the colour has to be set before the first call. A white colour means the
// sender has none: the seal then falls back to coral and the stripe to grey.
void MailButton::showOpen(bool isOpened, int attachedItem, bool saved) {
    // The sealed envelope until it is opened, then the letter itself.
    show(selectedIcon, !isOpened);
    if (openedOrUnOpenedIcon) {
        openedOrUnOpenedIcon->object().setActive(isOpened);
        openedOrUnOpenedIcon->color = glm::vec4(1);
    }
    if (selectedIcon)
        if (Object* seal = selectedIcon->find("Seal"))
            if (UiImage* wax = seal->get<UiImage>()) wax->color = iconColor == glm::vec4(1) ? coral : iconColor;
    if (nameBack) {
        // The squared distance to white is compared with 1e-10, so a colour within about 0.00001
        // of white counts as white despite rounding.
        const glm::vec4 d = iconColor - glm::vec4(1);
        nameBack->color = glm::dot(d, d) < 1e-10f ? glm::vec4(0.5f, 0.5f, 0.5f, 1) : iconColor;
    }
    // Here -1 alone means that nothing is attached, the value takeAttachment leaves behind.
    show(presentIcon, attachedItem != -1);
    show(savedIcon, saved);
}

// --- Opening and the list

void MailManager::openMailWindow() {
    // The window is normally built in onStart; this covers an opening that comes before it.
    if (!mailWindow) buildWindow();
    // Set before the mailbox is refreshed below, because refresh asks isOpen and hides the raised
    // flag while the window is open.
    mailWindowOpen = true;
    show(mailWindow, true);
    show(letterListWindow, true);
    show(showLetterWindow, false);
    show(deleteAllButton, true);
    fillButtons();
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MailBoxShowsMail::showsMail) MailBoxShowsMail::showsMail->refresh();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closed = false;
}

// Rebuilds the rows from the mailbox. Row i belongs to letter i, so deleted letters get a row too,
// only hidden; leaving them out would shift every index behind them.
void MailManager::fillButtons() {
    for (const Ref<MailButton>& b : showingButtons)
        if (b) b->object().destroy();
    showingButtons.clear();
    for (std::size_t i = 0; i < mailInBox.size(); ++i) {
        const int id = static_cast<int>(i);
        MailButton* row = MailButton::make(LettersWindow.get(), id);
        const Letter& letter = mailInBox[i];
        // Must come before showOpen, which colours the seal and the stripe from it.
        row->iconColor = getLetterColour(letter.sentById);
        if (row->buttonText) row->buttonText->text = getSentByName(letter.sentById);
        row->showOpen(letter.hasBeenRead, letter.itemAttached, letter.saved);
        // Each row is put in front of the earlier ones, so letters 0, 1 and 2 appear as 2, 1, 0
        // while showingButtons keeps the mailbox's order.
        row->object().setSiblingIndex(0); // newest on top
        row->object().setActive(!isDeleted(id));
        showingButtons.emplace_back(row);
    }
    // Each deleted letter is listed once, so equal sizes mean that none is left. An empty mailbox
    // gives 0 on both sides and shows the note as well.
    show(noMailScreen, mailInBox.size() == deleteOnClose.size());
}

void MailManager::refreshButton(int letterId) {
    // There are no rows while the window is closed, so a call then does nothing. With the window
    // open a valid row index is also a valid mailbox index, since letters are not removed until it
    // closes.
    if (letterId < 0 || letterId >= static_cast<int>(showingButtons.size())) return;
    MailButton* row = showingButtons[static_cast<std::size_t>(letterId)].get();
    const Letter& letter = mailInBox[static_cast<std::size_t>(letterId)];
    if (row) row->showOpen(letter.hasBeenRead, letter.itemAttached, letter.saved);
}

bool MailManager::isDeleted(int letterId) const {
    // The ids are mailbox indices, not lasting names for letters, so they mean something only
    // until closeMailWindow erases the letters and clears the list.
    return std::find(deleteOnClose.begin(), deleteOnClose.end(), letterId) != deleteOnClose.end();
}

// --- The letter page

std::string MailManager::letterPageText(const Letter& letter) const {
    // The template drawn when the letter was written, so the words stay the same at every opening.
    const LetterTemplate* from = templateFor(letter.myType, letter.letterTemplateNo);
    const Inventory* pockets = Inventory::instance();
    const std::string sender = tr(getSentByName(letter.sentById));
    std::string text = "<size=18><b>" + tr("To") + " " + (pockets ? pockets->playerName : std::string()) +
                       "</b></size>,\n\n" + (from ? tr(from->letterText) : std::string()) + "\n\n<size=18><b>" +
                       (from ? tr(from->signOff) : tr("From,")) + " " + sender;
    // A letter without a subject ends here with its tokens unfilled, so a template that uses
    // tokens needs a letter with a subject, even one that carries nothing.
    if (letter.itemOriginallAttached == -1) return text + "</b></size>.";
    text += "</b></size>.";
    // The subject is the gift as first attached, so the text still names it after it has been
    // taken. For licence news the same number is a licence id, and the licence token below reads
    // it that way.
    const InventoryItem* subject = pockets ? pockets->item(letter.itemOriginallAttached) : nullptr;
    replaceAll(text, "<itemAttachedName>", subject ? subject->getInvItemName() : std::string());
    // Letters store the month counted from 1, so month 1 asks for season 0.
    replaceAll(text, "<season>", RealWorldTimeLight::getSeasonName(letter.seasonSent - 1));
    const AnimalManager* animals = AnimalManager::manage;
    replaceAll(text, "<biomeName>", animals && subject ? animals->fillAnimalLocation(*subject) : std::string());
    replaceAll(text, "<timeOfDay>", animals && subject ? animals->fillAnimalTimeOfDay(*subject) : std::string());
    replaceAll(text, "<licenceName>", LicenceManager::getLicenceName(letter.itemOriginallAttached));
    return text;
}

// Fills the page from the letter and swaps it in for the list. It can be called again for the
// letter already shown, as openLetterDelay does to lift the envelope.
void MailManager::showLetter(int letterId) {
    if (letterId < 0 || letterId >= static_cast<int>(mailInBox.size())) return;
    Letter& letter = mailInBox[static_cast<std::size_t>(letterId)];
    show(deleteAllButton, false);
    showingLetterId = letterId;
    showSavedLetterButton(letterId);
    show(letterListWindow, false);
    const glm::vec4 colour = getLetterColour(letter.sentById);
    if (mailBorder) mailBorder->color = colour;
    if (letterSprite) letterSprite->color = colour;
    // The envelope covers the page until the letter has been read; the text behind it is filled in
    // either way.
    show(unopenedWindow, !letter.hasBeenRead);
    if (fromText) fromText->text = tr("From") + " " + tr(getSentByName(letter.sentById));
    show(showLetterWindow, true);
    playPageTurn();
    if (letterText) letterText->text = letterPageText(letter);
    const bool carries = letter.itemAttached != -1;
    show(takeRewardButton, carries);
    show(attachmentSlot, carries);
    // A letter cannot be deleted from its page while it still carries something, so a gift is not
    // thrown away unseen.
    show(deleteButtonGO, !carries);
    if (carries && attachmentIcon) ItemIcons::show(*attachmentIcon, letter.itemAttached);
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(letter.itemAttached) : nullptr;
    if (attachmentAmount)
        attachmentAmount->text = item && item->hasFuel ? std::string() : std::to_string(letter.stackOfItemAttached);
    refreshButton(letterId);
}

// The sound's component is made at the first opening and reused after that. Without a sound
// manager the letter opens silently.
void MailManager::openLetter() {
    if (SoundManager* sounds = SoundManager::Instance) {
        if (!openLetterSound) {
            auto* rip = object().add<ASound>();
            rip->myClipsPath = {openLetterClip};
            rip->volume = 0.24f;
            rip->pitchLow = 0.94f;
            rip->pitchHigh = 1.06f;
            openLetterSound = Ref<ASound>(rip);
        }
        sounds->play2DSound(openLetterSound.get());
    }
    // Waits 0.35 seconds, so the seal is heard giving way before the page appears.
    invoke(0.35, [this] { openLetterDelay(); });
}

void MailManager::openLetterDelay() {
    if (showingLetterId < 0 || showingLetterId >= static_cast<int>(mailInBox.size())) return;
    // Marked as read before the page is shown again, since showLetter decides from this whether to
    // show the envelope and also redraws the row.
    mailInBox[static_cast<std::size_t>(showingLetterId)].hasBeenRead = true;
    showLetter(showingLetterId);
}

// Moves the gift to the player and marks the letter as empty. When the pockets have no room the
// letter is left unchanged, so the gift can be taken later; collectAndDeleteAll relies on that to
// tell whether it may delete the letter.
void MailManager::takeAttachment(int mailId) {
    Inventory* pockets = Inventory::instance();
    if (!pockets || mailId < 0 || mailId >= static_cast<int>(mailInBox.size())) return;
    Letter& letter = mailInBox[static_cast<std::size_t>(mailId)];
    if (letter.itemAttached < 0) return;
    // Money is paid straight into the wallet, so full pockets never hold it back.
    if (letter.itemAttached == pockets->moneyItem)
        pockets->changeWallet(letter.stackOfItemAttached, false);
    else if (!pockets->addItemToInventory(letter.itemAttached, letter.stackOfItemAttached, true)) {
        if (NotificationManager::manage) NotificationManager::manage->createChatNotification(tr("Pockets Full"));
        return;
    }
    // Only the attachment is cleared; itemOriginallAttached stays, so the words can still name the
    // gift.
    letter.itemAttached = -1;
    // Taking gifts from the list must not touch the page's buttons, so they change only when this
    // very letter is open on the page.
    if (mailWindowOpen && mailId == showingLetterId && showLetterWindow && showLetterWindow->activeSelf()) {
        show(takeRewardButton, false);
        show(attachmentSlot, false);
        show(deleteButtonGO, true);
    }
    refreshButton(mailId);
}

// Goes through the mailbox by index, which works because deleteLetter only marks a letter and the
// mailbox keeps its size. Kept letters are passed over, gifts included.
void MailManager::collectAndDeleteAll() {
    for (std::size_t i = 0; i < mailInBox.size(); ++i) {
        const int id = static_cast<int>(i);
        if (mailInBox[i].saved || isDeleted(id)) continue;
        if (mailInBox[i].itemAttached != -1) takeAttachment(id);
        // Asked again after the attempt to take the gift: a letter whose gift did not fit still
        // carries it and stays in the list.
        if (mailInBox[i].itemAttached == -1) deleteLetter(id);
    }
}

// Marks the letter and hides its row. The mark on the letter's saved star is not consulted here;
// only the collecting of all letters respects it.
void MailManager::deleteLetter(int letterId) {
    if (letterId < 0 || letterId >= static_cast<int>(mailInBox.size()) || isDeleted(letterId)) return;
    // Has to happen before the page closes, because closeShowLetterWindow compares the number of
    // deleted letters with the mailbox to decide on the empty note.
    deleteOnClose.push_back(letterId);
    if (letterId < static_cast<int>(showingButtons.size()) && showingButtons[static_cast<std::size_t>(letterId)])
        showingButtons[static_cast<std::size_t>(letterId)]->object().setActive(false);
    // The list must be visible again before one of its rows is selected.
    closeShowLetterWindow();
    selectNearestButton(letterId);
}

// Deleted rows are hidden but keep their index, so both searches skip them. With rows 0 to 4 and
// row 3 deleted, row 2 is chosen; if 0 to 3 are all gone, the second loop finds row 4.
void MailManager::selectNearestButton(int letterId) {
    const auto shownAt = [this](int i) -> Object* {
        if (i < 0 || i >= static_cast<int>(showingButtons.size())) return nullptr;
        const Ref<MailButton>& b = showingButtons[static_cast<std::size_t>(i)];
        return b && b->object().activeSelf() ? &b->object() : nullptr;
    };
    // The letter next below the deleted one keeps the pad's place in the list; else the first left.
    for (int i = std::min(letterId, static_cast<int>(showingButtons.size()) - 1); i >= 0; --i)
        if (Object* button = shownAt(i)) return UiEvents::select(button);
    for (int i = 0; i < static_cast<int>(showingButtons.size()); ++i)
        if (Object* button = shownAt(i)) return UiEvents::select(button);
    // Reached only when no visible row is left.
    show(noMailScreen, true);
}

void MailManager::setLetterSave() {
    if (showingLetterId < 0 || showingLetterId >= static_cast<int>(mailInBox.size())) return;
    Letter& letter = mailInBox[static_cast<std::size_t>(showingLetterId)];
    letter.saved = !letter.saved;
    // The star is drawn in two places, on the letter's row and beside the page's button, and both
    // have to follow the change.
    refreshButton(showingLetterId);
    showSavedLetterButton(showingLetterId);
}

void MailManager::showSavedLetterButton(int letterId) {
    if (letterId < 0 || letterId >= static_cast<int>(mailInBox.size())) return;
    const bool saved = mailInBox[static_cast<std::size_t>(letterId)].saved;
    if (saveButtonText) saveButtonText->text = tr(saved ? "Saved" : "Save");
    if (saveButtonStarIcon) saveButtonStarIcon->color = saved ? savedStar : track;
}

void MailManager::closeShowLetterWindow() {
    show(showLetterWindow, false);
    show(letterListWindow, true);
    show(noMailScreen, mailInBox.size() == deleteOnClose.size());
    show(deleteAllButton, true);
}

// Ends the visit to the mailbox: the marked letters are erased for good and the rows go with them,
// since their indices no longer fit. The next opening builds new ones.
void MailManager::closeMailWindow() {
    // Cleared before the mailbox is refreshed below, or refresh would still take the window for
    // open and keep the flag hidden.
    mailWindowOpen = false;
    show(mailWindow, false);
    show(showLetterWindow, false);
    show(letterListWindow, true);
    // Highest index first, so the indices still to remove stay where they were.
    std::sort(deleteOnClose.begin(), deleteOnClose.end(), std::greater<>());
    for (int id : deleteOnClose)
        if (id >= 0 && id < static_cast<int>(mailInBox.size())) mailInBox.erase(mailInBox.begin() + id);
    // Must be empty before the refresh and the event below: leftover indices would now point at
    // other letters and hide them from the check for unread mail.
    deleteOnClose.clear();
    for (const Ref<MailButton>& b : showingButtons)
        if (b) b->object().destroy();
    showingButtons.clear();
    if (MailBoxShowsMail::showsMail) MailBoxShowsMail::showsMail->refresh();
    newMailEvent.raise();
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(MenuButtonsTop::closeCoolDown);
}

void MailManager::onStart() {
    if (!mailWindow) buildWindow();
}

} // namespace fm

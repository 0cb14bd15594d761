/*
 * Carries letters from the systems that send them to the player's mailbox, and supplies the
 * templates their words and gifts come from. A letter goes straight into the mailbox or waits in
 * tomorrow's list, which sendDailyMail empties into the mailbox before it adds tips and residents'
 * letters. A letter refers to its template by kind and number, and its gift is settled when the
 * letter is made, not when it is opened. The static senders work through the published manager and
 * send nothing when there is none. Saving writes both lists, and loading appends to them.
 */
#include "townlife/mail/MailManager.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/loot/LootTables.h"
#include "progression/licences/LicenceManager.h"
#include "progression/pedia/PediaManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "save/SaveRecordRegistry.h"
#include "townlife/mail/MailBoxShowsMail.h"
#include "trade/randomobjects/RandomObjectGenerator.h"
#include "trade/received/GiftedItemWindow.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

namespace fm {

MailManager* MailManager::manage = nullptr;

namespace {

// Months count from 1, and letterPageText subtracts 1 to get the season's index, so the fallback
// without a world is 1 rather than 0.
int currentMonth() {
    const WorldManager* world = WorldManager::instance();
    return world ? world->month : 1;
}

int itemOfKey(const std::string& key) {
    const Inventory* pockets = Inventory::instance();
    return pockets && !key.empty() ? pockets->idOfKey(key) : -1;
}

/// The resident the local player talked to last; the post office keeper before any conversation.
int lastTalkedTo() {
    const ConversationManager* talk = ConversationManager::manage;
    const NPCAI* last = talk ? talk->lastConversationTarget.get() : nullptr;
    // A sign or a target without a resident number cannot be the sender: negative numbers stand
    // for the special senders, so the letter would show the wrong name.
    if (last && !last->isSign && last->NPCNo >= 0) return last->NPCNo;
    return MailManager::postOfficeKeeper;
}

} // namespace

// --- Letters

Letter::Letter(int npcFrom, LetterType type) : sentById(npcFrom), seasonSent(currentMonth()), myType(type) {
    // For random and thank-you letters this also draws the template number, so the words and the
    // gift belong together.
    getRewardFromTemplate();
    // A second copy of the gift's id. Taking the gift sets itemAttached to -1, while the page text
    // still needs the item to name it.
    itemOriginallAttached = itemAttached;
}

// The caller names the gift, so the template is not asked for one and no template number is drawn.
// A kind with several templates needs letterTemplateNo set afterwards, as sendAnInvFullLetter
// does.
Letter::Letter(int npcFrom, LetterType type, int rewardId, int rewardStack)
    : sentById(npcFrom), seasonSent(currentMonth()), itemAttached(rewardId), stackOfItemAttached(rewardStack),
      itemOriginallAttached(rewardId), myType(type) {}

// A letter that speaks of something without carrying it. The subject goes into
// itemOriginallAttached alone and may be an item id or, for licence news, a licence id; the page
// text fills its tokens from it. With the stack at -1, applySave also makes sure that nothing is
// attached after loading.
Letter Letter::about(int npcFrom, LetterType type, int itemSubject) {
    Letter letter;
    letter.sentById = npcFrom;
    letter.seasonSent = currentMonth();
    letter.myType = type;
    letter.stackOfItemAttached = -1;
    letter.itemOriginallAttached = itemSubject;
    return letter;
}

// Only random and thank-you letters choose their template by chance; the other kinds keep the
// number their sender set. The result is null without a manager, for a kind without a template and
// for a number outside the kind's list.
const LetterTemplate* Letter::getMyTemplate() {
    const MailManager* mail = MailManager::manage;
    if (!mail) return nullptr;
    if (myType == randomLetter || myType == thankYouLetter) {
        // Drawn on first look; a draw of 0 stays undrawn, so the next look draws again.
        const int count = static_cast<int>(mail->templateCount(myType));
        if (letterTemplateNo == 0 && count > 0) {
            letterTemplateNo = Random::range(0, count);
            Random::seed(Random::range(205050, -209848));
        }
    }
    return mail->templateFor(myType, letterTemplateNo);
}

void Letter::getRewardFromTemplate() {
    const LetterTemplate* from = getMyTemplate();
    if (!from) {
        log::info("Template was null");
        return;
    }
    // The first source the template names wins: a fixed gift, then a loot table, then a random
    // item of a kind. A fixed key that finds no item does not fall through to the table; the
    // letter then goes out without a gift.
    int gift = -1;
    if (!from->gift.empty())
        gift = itemOfKey(from->gift);
    else if (!from->giftFromTable.empty()) {
        InventoryItemLootTable* table = LootTables::table(from->giftFromTable);
        gift = table ? table->getRandomDropFromTable() : -1;
    } else if (from->useRandomFromType)
        gift = from->getRandomGiftFromType();
    else
        return;
    if (gift < 0) return; // a draw with no candidate carries no gift
    itemAttached = gift;
    stackOfItemAttached = from->stackOfGift;
}

int LetterTemplate::getRandomGiftFromType() const {
    const Inventory* pockets = Inventory::instance();
    const int rows = pockets ? static_cast<int>(pockets->allItems.size()) : 0;
    const int first = Random::range(0, rows);
    RandomObjectGenerator* generator = RandomObjectGenerator::generate;
    switch (randomFromType) {
    case Furniture: {
        const InventoryItem* item = generator ? generator->getRandomFurniture(false) : nullptr;
        // The generator hands back a catalogue entry here, so it is turned into an id; for
        // clothing it gives the id itself.
        return item && pockets ? pockets->getInvItemId(item) : -1;
    }
    case Clothing:
        return generator ? generator->getRandomClothing(false) : -1;
    case WallPaperOrFlooring: {
        // Only wallpaper and flooring; a catalogue with none gives no gift rather than drawing for ever.
        std::vector<int> candidates;
        // Without a catalogue rows is 0, so the loop never touches the null pointer and the empty
        // list leads to -1.
        for (int id = 0; id < rows; ++id) {
            const auto& wear = pockets->allItems[static_cast<std::size_t>(id)].equipable;
            if (wear && (wear->flooring || wear->wallpaper)) candidates.push_back(id);
        }
        if (candidates.empty()) return -1;
        return candidates[static_cast<std::size_t>(Random::range(0, static_cast<int>(candidates.size())))];
    }
    // The kind is a plain number from the data, so a value outside the three kinds ends here and
    // gives any item of the catalogue.
    default:
        return rows > 0 ? first : -1;
    }
}

// --- Templates

void MailManager::loadTemplates() {
    // Without the file the templates keep their defaults: the lists are empty, and the single
    // templates exist but have no body.
    if (!Assets::exists(templatesAsset)) return;
    const Json json = Json::parse(Assets::readText(templatesAsset), templatesAsset);
    fromJson(json, templates, templatesAsset, "letter templates", JsonReadOptions{.strict = true});
}

// The pointer leads into this manager's own templates, so it must not outlive them. For kinds with
// a list the number is checked, so with three bug tips the numbers 0 to 2 are found and 3 gives
// null. Single templates ignore the number.
const LetterTemplate* MailManager::templateFor(int type, int number) const {
    const auto pick = [number](const std::vector<LetterTemplate>& list) -> const LetterTemplate* {
        return number >= 0 && number < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(number)]
                                                                     : nullptr;
    };
    const LetterTemplates& t = templates;
    switch (type) {
    case Letter::randomLetter:
        return pick(t.randomLetters);
    case Letter::thankYouLetter:
        return pick(t.thankYouLetters);
    case Letter::fullInvLetter:
        return pick(t.didNotFitInInvLetter);
    case Letter::AnimalResearchLetter:
        return &t.animalResearchLetter;
    case Letter::AnimalTrapReturn:
        return &t.returnTrapLetter;
    case Letter::DevLetter:
        return &t.devLetter;
    case Letter::CatalogueOrder:
        return &t.catalogueItemLetter;
    case Letter::CraftsmanClosedLetter:
        return &t.craftmanDayOff;
    case Letter::FishingTips:
        return pick(t.fishingTips);
    case Letter::BugTips:
        return pick(t.bugTips);
    case Letter::LicenceUnlock:
        return pick(t.licenceLevelUp);
    case Letter::ChrissyTrapDelivered:
        return &t.animalResearchChrissy;
    case Letter::BugCompWin:
        return pick(t.bugCompPositions);
    case Letter::SoldAnimalLetter:
        return &t.soldFarmAnimalWithItem;
    case Letter::FishingCompWin:
        return pick(t.fishingCompPositions);
    case Letter::SpecialItemTrapDelivery:
        return &t.animalResearchSpecialDrop;
    default:
        return nullptr;
    }
}

// Must agree with templateFor: a kind that has a list there needs its own case here, or it would
// count as 1 and draws would only ever reach its first template.
std::size_t MailManager::templateCount(int type) const {
    const LetterTemplates& t = templates;
    switch (type) {
    case Letter::randomLetter:
        return t.randomLetters.size();
    case Letter::thankYouLetter:
        return t.thankYouLetters.size();
    case Letter::fullInvLetter:
        return t.didNotFitInInvLetter.size();
    case Letter::FishingTips:
        return t.fishingTips.size();
    case Letter::BugTips:
        return t.bugTips.size();
    case Letter::LicenceUnlock:
        return t.licenceLevelUp.size();
    case Letter::BugCompWin:
        return t.bugCompPositions.size();
    case Letter::FishingCompWin:
        return t.fishingCompPositions.size();
    // Named so that it does not fall to the default, which would report one template where
    // templateFor has none.
    case Letter::moveInLetter:
        return 0;
    default:
        return type >= 0 && type < Letter::letterTypeCount ? 1 : 0;
    }
}

std::string MailManager::getSentByName(int id) {
    switch (id) {
    case researchCentre:
        return "Animal Research Centre";
    case developers:
        return "Korvex Dev";
    case fishingTipster:
        return "Fishin' Tipster";
    case bugTipster:
        return "Bug Tipster";
    default:
        // Negative ids never reach the resident lookup; one that is no known special sender, such
        // as -5, is shown as unknown.
        return id < 0 ? "Unknown" : NPCManager::residentName(id);
    }
}

// White stands for a sender without a colour of their own; the list's rows look for it and put
// other colours in its place.
glm::vec4 MailManager::getLetterColour(int id) { return id < 0 ? glm::vec4(1) : NPCManager::residentColour(id); }

// Letters deleted in the open window are still in the mailbox until it closes, so they have to be
// left out here.
bool MailManager::checkIfAnyUndreadLetters() {
    if (!manage) return false;
    for (std::size_t i = 0; i < manage->mailInBox.size(); ++i)
        if (!manage->mailInBox[i].hasBeenRead && !manage->isDeleted(static_cast<int>(i))) return true;
    return false;
}

bool MailManager::mailboxStands() {
    const WorldManager* world = WorldManager::instance();
    const int box = ObjectTables::objectId(MailBoxShowsMail::tileObjectKey);
    if (!world || box < 0 || world->onTileMap.empty()) return false;
    // A day's letters ask once per item that did not fit: the box's tile is remembered so only a moved
    // or removed box costs a scan of the island.
    static ivec2 lastSeen{-1, -1};
    // The remembered tile is checked against the map every time, so a stale one costs only a new
    // scan and never a wrong answer.
    if (WorldManager::isPositionOnMap(lastSeen.x, lastSeen.y) && world->onTileMap(lastSeen.x, lastSeen.y) == box)
        return true;
    for (int y = 0; y < WorldManager::mapSize; ++y)
        for (int x = 0; x < WorldManager::mapSize; ++x)
            if (world->onTileMap(x, y) == box) {
                lastSeen = {x, y};
                return true;
            }
    // With no tile to remember, each later call scans the whole map until a mailbox is placed.
    lastSeen = {-1, -1};
    return false;
}

// --- Sending

bool MailManager::sendTomorrow(const Letter& letter) {
    if (!manage) return false;
    manage->tomorrowsLetters.push_back(letter);
    return true;
}

bool MailManager::sendNow(const Letter& letter) {
    if (!manage) return false;
    manage->mailInBox.push_back(letter);
    return true;
}

// Letters are only appended, so the indices held by an open mail window stay valid. The event is
// raised once at the end, when everything has arrived.
void MailManager::sendDailyMail() {
    MailManager* mail = manage;
    const WorldManager* world = WorldManager::instance();
    if (!mail) return;
    GiftedItemWindow* window = GiftedItemWindow::gifted;
    bool handed = false;
    // Taken by value, so clearing the attachment below changes only the copy that goes into the
    // mailbox.
    for (Letter letter : mail->tomorrowsLetters) {
        // No mailbox stands yet to open it in: what the letter carries is handed over this morning.
        if (window && !mailboxStands() && letter.itemAttached >= 0 && letter.stackOfItemAttached > 0) {
            window->addToListToBeGiven(letter.itemAttached, letter.stackOfItemAttached);
            // Cleared so that the same gift cannot be taken a second time from the mailbox. The
            // letter itself still arrives, and its text can still name the gift.
            letter.itemAttached = -1;
            handed = true;
        }
        mail->mailInBox.push_back(letter);
    }
    // Opened once after the loop, so the gifts of several letters are handed over together.
    if (handed) window->openWindowAndGiveItems(1.0f, false);
    // Without a world the day and week are 1, which match neither tip's date.
    const int day = world ? world->day : 1, week = world ? world->week : 1;
    if (day == 6 && week == 3 && LicenceManager::currentLevel(fishingLicence) > 0) {
        const int fish = PediaManager::getUndiscoveredFish();
        // A negative id means there is nothing left to hint at, and the tip is skipped.
        if (fish >= 0) mail->mailInBox.push_back(Letter::about(fishingTipster, Letter::FishingTips, fish));
    }
    if (day == 3 && week == 2) {
        const int bug = PediaManager::getUndiscoveredBug();
        if (bug >= 0) mail->mailInBox.push_back(Letter::about(bugTipster, Letter::BugTips, bug));
    }
    mail->tomorrowsLetters.clear();
    for (int npc = 0; npc < NPCDetails::count(); ++npc) {
        if (!NPCManager::hasMovedIn(npc)) continue;
        // One value out of 109 minus the friendship level lets a letter through: at level 0 the
        // chance is 1 in 109, at level 59 it is 1 in 50.
        if (Random::range(0, 109 - NPCManager::relationshipLevel(npc)) != 1) continue;
        // The constructor draws the template and the gift, so each resident's letter is complete
        // once it is in the mailbox.
        mail->mailInBox.emplace_back(npc, Letter::randomLetter);
        DailyTaskGenerator::doATask(getLettersTask, 1);
    }
    mail->newMailEvent.raise();
}

void MailManager::loadMail() {
    if (manage) manage->newMailEvent.raise();
}

namespace {

// Builds the letter by hand because the place chooses the template, and the constructor would look
// for the gift before that number is set. A place beyond the prize list sends nothing: with three
// prizes, 0 to 2 get a letter and 3 does not.
void sendPrize(Letter::LetterType type, int keeper, int position) {
    MailManager* mail = MailManager::manage;
    if (!mail || position < 0 || position >= static_cast<int>(mail->templateCount(type))) return;
    Letter letter;
    letter.sentById = keeper;
    letter.seasonSent = currentMonth();
    letter.myType = type;
    letter.letterTemplateNo = position;
    // Must follow the template number, which decides whose gift is attached.
    letter.getRewardFromTemplate();
    letter.itemOriginallAttached = letter.itemAttached;
    mail->mailInBox.push_back(letter);
    mail->newMailEvent.raise();
}

} // namespace

void MailManager::sendBugCompLetter(int position) { sendPrize(Letter::BugCompWin, bugCompKeeper, position); }
void MailManager::sendFishingCompLetter(int position) {
    sendPrize(Letter::FishingCompWin, fishingCompKeeper, position);
}

// On false nothing was stored, so the caller still has the item and must deal with it. On true the
// letter holds it.
bool MailManager::sendAnInvFullLetter(int itemId, int amount) {
    // Without a mailbox to open it in, the item is better dropped at the player's feet.
    if (!manage || !mailboxStands() || itemId < 0 || amount <= 0) return false;
    Letter letter(lastTalkedTo(), Letter::fullInvLetter, itemId, amount);
    // Each of the full-pockets notes is as likely; the kind has a few so the same words don't come every time.
    const int notes = static_cast<int>(manage->templateCount(Letter::fullInvLetter));
    letter.letterTemplateNo = notes > 0 ? Random::range(0, notes) : 0;
    manage->mailInBox.push_back(letter);
    manage->newMailEvent.raise();
    return true;
}

// One capture makes two letters but counts once for the task. The payment is attached as the money
// item, which takeAttachment pays into the wallet instead of the pockets.
void MailManager::sendAnAnimalCapturedLetter(int rewardAmount, int trapType) {
    const Inventory* pockets = Inventory::instance();
    if (!manage || !pockets) return;
    DailyTaskGenerator::doATask(trapAnAnimalTask, 1);
    sendTomorrow(Letter(researchCentre, Letter::AnimalResearchLetter, pockets->moneyItem, rewardAmount));
    sendTomorrow(Letter(researchCentre, Letter::AnimalTrapReturn, trapType, 1));
}

void MailManager::sendAChrissyAnimalCapturedLetter(int trapType) {
    if (!manage) return;
    DailyTaskGenerator::doATask(trapAnAnimalTask, 1);
    // The gift comes from the template here, unlike the payment letter, whose amount the caller
    // gives.
    sendTomorrow(Letter(researchCentre, Letter::ChrissyTrapDelivered));
    sendTomorrow(Letter(researchCentre, Letter::AnimalTrapReturn, trapType, 1));
}

void MailManager::SendASpecialDropAnimalCapturedLetter(int specialItem) {
    sendTomorrow(Letter(researchCentre, Letter::SpecialItemTrapDelivery, specialItem, 1));
}

void MailManager::sendAnimalSoldLetter(int itemId, int amount) {
    sendNow(Letter(farmAnimalBuyer, Letter::SoldAnimalLetter, itemId, amount));
}

void MailManager::sendLicenceUnlockMail(int licenceId) {
    // The licence id travels as the letter's subject, from which the page text fills in the
    // licence's name.
    sendNow(Letter::about(postOfficeKeeper, Letter::LicenceUnlock, licenceId));
}

void MailManager::checkForUpdateLetter() { sendNow(Letter(developers, Letter::DevLetter)); }

// --- Life and save

void MailManager::onCreate() {
    manage = this;
    loadTemplates();
    // The callbacks go through the published manager instead of capturing this one, so they do
    // nothing once it has been destroyed.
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
    // A manager created later may have taken the slot, and it must stay published.
    if (manage == this) manage = nullptr;
}

void MailManager::fillSave(MailSave& record) const {
    record.allMail.clear();
    // Letters deleted in an open window are already gone for the player.
    for (std::size_t i = 0; i < mailInBox.size(); ++i)
        if (!isDeleted(static_cast<int>(i))) record.allMail.push_back(mailInBox[i]);
    record.tomorrowsMail = tomorrowsLetters;
}

// Adds the saved letters behind those already in the mailbox; nothing is cleared first, so
// applying a record twice would double its letters.
void MailManager::applySave(const MailSave& record) {
    // A letter naming an item this game does not have keeps its text but carries nothing.
    const Inventory* pockets = Inventory::instance();
    const auto checked = [pockets](Letter letter) {
        if (letter.itemAttached >= 0 && (!pockets || !pockets->item(letter.itemAttached))) letter.itemAttached = -1;
        // A negative stack marks a letter that only speaks of its subject, so it must not offer
        // anything to take.
        if (letter.stackOfItemAttached < 0 && letter.itemAttached >= 0) letter.itemAttached = -1;
        return letter;
    };
    for (const Letter& letter : record.allMail) mailInBox.push_back(checked(letter));
    if (record.tomorrowsMail)
        for (const Letter& letter : *record.tomorrowsMail) tomorrowsLetters.push_back(checked(letter));
    // Lets the mailbox's flag follow the loaded letters.
    newMailEvent.raise();
}

REGISTER_BEHAVIOUR(MailManager)

} // namespace fm

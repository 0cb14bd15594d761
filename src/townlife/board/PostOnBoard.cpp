// A board post's own operations: accepting and completing on every peer, the item, trade, capture and
// hunting checks, where it points on the map, and the check that a received or loaded post names only
// what this island has.
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/SaveAlphaAnimal.h"
#include "engine/scene/Object.h"
#include "input/phone/TransLoader.h"
#include "interaction/carry/CarryTable.h"
#include "items/catalogue/Inventory.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/map/RenderMap.h"
#include "progression/quests/QuestTracker.h"
#include "residents/NPCDetails.h"
#include "townlife/board/BulletinBoard.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"

#include <cmath>

namespace fm {

namespace {

// Answers questions about one post and changes its state. Accepting and completing set the post's
// flags first, then tell the board, show a banner and raise the tasks event, so whoever reacts
// reads the new state. The item, trade, capture and hunting checks compare the post's own fields
// with the pockets and the creature templates. getRequiredLocation turns each kind of target into
// one world position, with the zero vector for a post without a place. isSound stands apart: it
// tests ids, sizes and list positions that the other methods and the board's lists depend on.
std::string tr(const std::string& english) { return TransLoaderHalper::ToTrans(english); }

/// A banner's whole translated sentence with the player's name put in its place.
std::string withPlayerName(const std::string& english, const std::string& name) {
    // The sentence is translated before the name goes in, so a translation has to keep the token
    // as it is written. Only its first occurrence is replaced, and a text without it comes back
    // unchanged.
    std::string text = tr(english);
    constexpr std::string_view token = "<playerName>";
    if (const std::size_t at = text.find(token); at != std::string::npos) text.replace(at, token.size(), name);
    return text;
}

void tasksChanged() {
    if (QuestTracker* tracker = QuestTracker::track) tracker->updateTasksEvent.raise();
}

const InventoryItem* itemOf(int id) {
    // Null stands both for no inventory and for an id it does not hold; the checks below treat the
    // two alike.
    const Inventory* pockets = Inventory::instance();
    return pockets ? pockets->item(id) : nullptr;
}

bool isClothing(const InventoryItem& item) { return item.equipable && item.equipable->cloths; }

const AnimalAI* creatureOf(int animalId) {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* kind = animals ? animals->templateOf(animalId) : nullptr;
    return kind ? kind->get<AnimalAI>() : nullptr;
}

// The size is tested first, so a shorter list is refused before any element is read. Not-a-number
// and infinite coordinates are refused too.
bool finite3(const std::vector<float>& v) {
    return v.size() == 3 && std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

} // namespace

// Finds the post by its address, not by its content, so a copy of a post on the board gives -1.
// The index holds only as long as the board's list keeps its order.
int PostOnBoard::getPostIdOnBoard() const {
    const BulletinBoard* b = BulletinBoard::board;
    if (!b) return -1;
    for (std::size_t i = 0; i < b->attachedPosts.size(); ++i)
        if (&b->attachedPosts[i] == this) return static_cast<int>(i);
    return -1;
}

void PostOnBoard::acceptTask(const std::string& acceptedBy, bool byLocalPlayer) {
    accepted = true;
    // Goes before the trade line, because the item check overwrites readyForNPC. In the other
    // order a trade that also names a required item could end up not ready.
    checkIfHasEnoughItems();
    if (isTrade) readyForNPC = true;
    BulletinBoard* b = BulletinBoard::board;
    if (b) {
        b->checkAllMissionsForPhotosOnChange();
        b->checkIfHuntingTargetNeedsToBeSpawned(getPostIdOnBoard());
    }
    RenderMap::CreateTaskIcon(*this);
    const vec3 place = getRequiredLocation();
    const std::string title = byLocalPlayer ? tr("Request added to Journal")
                                            : withPlayerName("Request added to Journal by <playerName>", acceptedBy);
    // A squared length near zero means getRequiredLocation had no place to give, so the banner
    // speaks of the time limit instead of the map.
    const std::string sub = glm::dot(place, place) < 1e-10f ? tr("This request has a time limit.")
                                                            : tr("A location was added to your map.");
    SoundManager* sounds = SoundManager::Instance;
    if (NotificationManager* notes = NotificationManager::manage)
        notes->makeTopNotification(title, sub, sounds ? sounds->sounds.taskAcceptedSound.get() : nullptr, 5);
    tasksChanged();
}

// Sets the final state before the board and the task listeners are told. The banner names the
// player who finished only when a name is given and it is not the local player; otherwise the
// wording depends on whether the post is an investigation.
void PostOnBoard::completeTask(const std::string& completedBy, bool byLocalPlayer) {
    readyForNPC = true;
    completed = true;
    daysToComplete = 0;
    if (BulletinBoard* b = BulletinBoard::board) b->checkAllMissionsForPhotosOnChange();
    std::string title;
    if (!completedBy.empty() && !byLocalPlayer)
        title = withPlayerName("Request Completed by <playerName>!", completedBy);
    else
        title = tr(isInvestigation ? "Investigation Request Complete!" : "Request Complete!");
    SoundManager* sounds = SoundManager::Instance;
    if (NotificationManager* notes = NotificationManager::manage)
        notes->makeTopNotification(title, std::string(), sounds ? sounds->sounds.levelUpSound.get() : nullptr, 5);
    tasksChanged();
}

int PostOnBoard::checkAmountOfItemsInInv() const {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = itemOf(requiredItem);
    if (!pockets || !item) return 0;
    // Items with fuel or colours count one a slot, whatever their stack says.
    if (item->hasFuel || item->hasColourVariation) {
        // Counts matching slots and leaves their stack numbers unread: three slots holding the
        // item give 3.
        int slots = 0;
        for (const InventorySlot& slot : pockets->invSlots)
            if (slot.itemNo == requiredItem) ++slots;
        return slots;
    }
    return pockets->getAmountOfItemInAllSlots(requiredItem);
}

void PostOnBoard::checkIfHasEnoughItems() {
    // A post that asks for no item leaves here with readyForNPC untouched and no event raised, so
    // a flag set elsewhere survives.
    if (requiredItem < 0) return;
    // Items picked out in the give window stay in their pockets until handed over, so they count here.
    const int held = checkAmountOfItemsInInv();
    // The flag is recomputed on each call and can fall back to false: with 5 required, holding 5
    // makes the post ready, and dropping to 4 before the next call undoes it.
    readyForNPC = held >= requireItemAmount;
    tasksChanged();
}

// Compares kinds, not worth: furniture goes for furniture and clothing for clothing. An item that
// is neither is refused, even against another of its sort, and so is an id the inventory does not
// know.
bool PostOnBoard::checkIfTradeItemIsOk(int itemToTrade) const {
    const InventoryItem* reward = itemOf(rewardId);
    const InventoryItem* offered = itemOf(itemToTrade);
    if (!reward || !offered) return false;
    return (reward->isFurniture && offered->isFurniture) || (isClothing(*reward) && isClothing(*offered));
}

bool PostOnBoard::checkIfAnimalCapturedQuest(int animalId, int variation) const {
    // A captureVariation of -1 accepts any variation of the right creature; with 2, variation 2
    // counts and variation 1 does not.
    return isCaptureTask && animalToCapture == animalId && (captureVariation == variation || captureVariation == -1);
}

bool PostOnBoard::checkIfHuntingQuestAndHasSameAnimalId(int animalId) const {
    if (!isHuntingTask || !myHuntingChallenge) return false;
    const AnimalManager* animals = AnimalManager::manage;
    const Object* kind = animals ? animals->templateOf(animalId) : nullptr;
    // A matching id is not enough: the creature's template must also carry SaveAlphaAnimal.
    return kind && kind->get<SaveAlphaAnimal>() && animalId == myHuntingChallenge->challengeAnimalId;
}

// Measures in world units with the height included, so a kill on a slope above the target adds to
// the distance. A post that is not a hunt answers a fixed 5000 without looking at any place.
float PostOnBoard::returnDistanceFromKilledPos(vec3 locationKilled) const {
    if (!isHuntingTask) return 5000;
    return glm::distance(locationKilled, getRequiredLocation());
}

// The first kind that has its data decides, in the order photo, hunting, investigation. The zero
// vector at the end means no place, which acceptTask relies on when it picks its banner.
vec3 PostOnBoard::getRequiredLocation() const {
    if (isPhotoTask && myPhotoChallenge) return myPhotoChallenge->getRequiredLocation();
    if (isHuntingTask && myHuntingChallenge) return myHuntingChallenge->getLocation();
    // An investigation keeps its place in tiles, and a tile is two world units wide, so x and z
    // are doubled while the height stays: {150, 3, 200} becomes (300, 3, 400). Photo and hunting
    // places are in world units already and pass through unscaled.
    if (isInvestigation && location.size() == 3)
        return vec3(2.0f * location[0], static_cast<float>(location[1]), 2.0f * location[2]);
    return vec3(0);
}

// Returns at the first failed test, and the order matters: sizes and pointers are tested before
// the lines that index or follow them.
bool PostOnBoard::isSound() const {
    const Inventory* pockets = Inventory::instance();
    // Here -1 means no item and passes; any other id must be found in the inventory, so without an
    // inventory it fails.
    const auto item = [pockets](int id) { return id == -1 || (pockets && pockets->item(id)); };
    // The range test leans on the order of the enum, with Quest lowest and Reminder highest. A new
    // post type has to lie between them to be accepted.
    if (postTypeId < BulletinBoard::Quest || postTypeId > BulletinBoard::Reminder) return false;
    if (templateType < 0 || templateType > BulletinBoard::presentDrop) return false;
    // The poster: a resident of the roster, the research centre or (for announcements) nobody.
    if (postedByNpcId < -1 || postedByNpcId >= NPCDetails::count()) return false;
    // Posts other than quests take their text from the board's template lists, so the index must
    // fit the list of their own type: a list of 4 accepts 0 to 3. Without a board there is nothing
    // to compare with and the post is refused.
    if (postTypeId != BulletinBoard::Quest) {
        const BulletinBoard* b = BulletinBoard::board;
        if (!b) return false;
        const auto& list =
            postTypeId == BulletinBoard::Announcement ? b->templates.announcementPosts : b->templates.reminderPosts;
        if (postTextId < 0 || postTextId >= static_cast<int>(list.size())) return false;
    }
    if (!item(rewardId) || !item(requiredItem) || rewardAmount < 0 || requireItemAmount < 0) return false;
    // Asked of every post, also of one that points nowhere on the map.
    if (location.size() != 3) return false;
    if (isCaptureTask && !creatureOf(animalToCapture)) return false;
    // The pointer is tested first, since the two tests after it read through it. The three
    // coordinates are required because getLocation answers zero for any other size.
    if (isHuntingTask && (!myHuntingChallenge || myHuntingChallenge->spawnPos.size() != 3 ||
                          !creatureOf(myHuntingChallenge->challengeAnimalId)))
        return false;
    // Runs whenever a photo challenge is attached, even if the post is not marked as a photo task;
    // the opposite case, a photo task without a challenge, is refused after this block.
    if (myPhotoChallenge) {
        const PhotoChallenge& photo = *myPhotoChallenge;
        // At least one and at most 8 subjects are accepted; PhotoChallenge itself draws one or two
        // creatures.
        if (!finite3(photo.photoLocation) || photo.subjectIds.empty() || photo.subjectIds.size() > 8) return false;
        if (photo.subjectType < PhotoChallenge::Npc || photo.subjectType > PhotoChallenge::Biome) return false;
        for (int id : photo.subjectIds) {
            if (photo.subjectType == PhotoChallenge::Npc && (id < 0 || id >= NPCDetails::count())) return false;
            if (photo.subjectType == PhotoChallenge::Animal && !creatureOf(id)) return false;
            if (photo.subjectType == PhotoChallenge::Carryable && !carry::templateName(id)) return false;
            // Refuses negative ids for the subject types that have no lookup of their own above.
            if (id < 0) return false;
        }
    }
    if (isPhotoTask && !myPhotoChallenge) return false;
    return true;
}

} // namespace fm

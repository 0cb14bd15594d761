// The pin: which task stands on the screen, the text of its steps, and the pin buttons of the task
// window and of the crafting window.
#include "progression/quests/QuestTracker.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "presentation/audio/ASound.h"
#include "presentation/audio/SoundManager.h"
#include "progression/quests/QuestManager.h"
#include "progression/quests/QuestText.h"
#include "residents/NPCManager.h"
#include "residents/NPCRequest.h"
#include "residents/NPCStatus.h"
#include "townlife/board/BulletinBoard.h"
#include "trade/crafting/CraftingManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

REGISTER_BEHAVIOUR(QuestTracker)

QuestTracker* QuestTracker::track = nullptr;

namespace {

// Negative ids stand for no item and are answered before the inventory is asked.
const InventoryItem* itemOf(int id) {
    const Inventory* pockets = Inventory::instance();
    return pockets && id >= 0 ? pockets->item(id) : nullptr;
}

std::string tr(const std::string& english) { return TransLoaderHalper::ToTrans(english); }

} // namespace

void QuestTracker::onCreate() { track = this; }

// The widgets are built before the first updatePinnedTask, which writes into them. From then on
// the text is rebuilt on each of the three events and not every frame.
void QuestTracker::onStart() {
    buildPinLine();
    buildWindow();
    buildRecipeTrackButton();
    updateTasksEvent.subscribe(this, [this] { updatePinnedTask(); });
    // Whatever enters or leaves the pockets, and every new day, may tick a step.
    if (Inventory* pockets = Inventory::instance())
        pockets->pocketsChanged.subscribe(this, [this] { updatePinnedTask(); });
    if (WorldManager* world = WorldManager::instance())
        world->changeDayEvent.subscribe(this, [this] { updatePinnedTask(); });
    updatePinnedTask();
}

void QuestTracker::onDestroy() {
    if (track == this) track = nullptr;
}

bool QuestTracker::trackerOpen() { return track && track->open_; }

// Callers such as QuestManager need not know whether a tracker exists; without one the event is
// dropped.
void QuestTracker::raiseTasksChanged() {
    if (track) track->updateTasksEvent.raise();
}

bool QuestTracker::pinLineShown() const { return pinnedType != typeOfTask::None && pinnedMissionTextOn; }

// Rebuilds the text from live state and also drops a pin whose task is finished or gone. Each
// block tests pinnedType anew, so once a block sets it to None the later ones do nothing and the
// text stays empty.
void QuestTracker::updatePinnedTask() {
    pinText_.clear();
    // A chain of quests completed one after another is followed to its first open one; the bound
    // keeps an authored loop of follow-ups from holding the game.
    const QuestManager* quests = QuestManager::manage;
    for (int hops = 0; pinnedType == typeOfTask::Quest; ++hops) {
        const Quest* q = quests ? quests->quest(pinnedId) : nullptr;
        // With 3 quests the pin may hop three times; on the fourth hop it is released. A follow-up
        // number outside the list also ends here, as quest() returns null for it.
        if (!q || hops > quests->questCount()) {
            pinnedType = typeOfTask::None;
            pinnedId = -1;
            break;
        }
        if (!QuestManager::completed(pinnedId)) {
            pinText_ = tr(q->QuestName) + "\n<size=11>" + q->getMissionObjText();
            break;
        }
        // The last quest of the chain is done, so nothing is left to pin.
        if (q->acceptQuestOnComplete == -1) {
            pinnedType = typeOfTask::None;
            pinnedId = -1;
            break;
        }
        // The pin itself moves, so the button and later updates start from the follow-up.
        pinnedId = q->acceptQuestOnComplete;
    }
    if (pinnedType == typeOfTask::Request) {
        const NPCStatus* status = NPCManager::status(pinnedId);
        const NPCRequest* request = NPCRequest::of(pinnedId);
        if (!status || !request || status->completedRequest) {
            pinnedType = typeOfTask::None;
            pinnedId = -1;
        } else {
            pinText_ = tr("Request for ") + NPCManager::residentName(pinnedId) + "\n<size=11>" +
                       request->getMissionText(pinnedId);
        }
    }
    if (pinnedType == typeOfTask::BulletinBoard) {
        const BulletinBoard* board = BulletinBoard::board;
        // A board index goes stale when other posts leave, so the remembered post is looked up
        // afresh each time.
        const int at = pinnedPost_ && board ? fm::quests::placeOnBoard(*board, *pinnedPost_) : -1;
        const PostOnBoard* post = at >= 0 ? &board->attachedPosts[static_cast<std::size_t>(at)] : nullptr;
        if (!post || post->checkIfExpired() || post->completed) {
            pinnedType = typeOfTask::None;
            pinnedId = -1;
            pinnedPost_.reset();
        } else {
            // Storing the new place keeps the pin comparable with the index the task window shows.
            pinnedId = at;
            pinText_ = board->getTitleText(at) + "\n<size=11>" + board->getMissionText(at);
        }
    }
    // A recipe pin is identified by pinnedRecipeId; pinnedId plays no part in its text.
    if (pinnedType == typeOfTask::Recipe) pinText_ = fillMissionTextForRecipe(pinnedRecipeId);

    if (pinLine_) {
        pinLine_->setText(pinText_);
        // The parent is switched, which hides whatever surrounds the text along with it.
        pinLine_->object().parent()->setActive(pinLineShown() && !pinText_.empty());
    }
    if (recipeLabel_) {
        recipeLabel_->setText(pinnedType == typeOfTask::Recipe ? pinText_ : std::string());
        recipeLabel_->object().setActive(pinnedType == typeOfTask::Recipe);
    }
}

// Holding 2 of 5 gives sprite 12 and "[2/5]"; holding 5 or more gives sprite 13. The held count is
// not capped, so "[7/5]" can appear. An item without a recipe gives the title alone, and an
// unknown one gives empty text.
std::string QuestTracker::fillMissionTextForRecipe(int recipeId) const {
    const InventoryItem* item = itemOf(recipeId);
    if (recipeId < 0 || !item) return {};
    const Inventory* pockets = Inventory::instance();
    std::string text = tr("Crafting ") + item->getInvItemName() + "\n<size=11>";
    if (!item->craftable) return text;
    for (const RecipeIngredient& part : item->craftable->itemsInRecipe) {
        // An ingredient without a numeric id is looked up by its key. If that fails too, it counts
        // as 0 held and its key stands in for the name.
        const int id = part.id >= 0 ? part.id : (pockets ? pockets->idOfKey(part.item) : -1);
        const int held = pockets && id >= 0 ? pockets->getAmountOfItemInAllSlots(id) : 0;
        const InventoryItem* ingredient = itemOf(id);
        text += held < part.amount ? "<sprite=12> " : "<sprite=13> ";
        text += (ingredient ? ingredient->getInvItemName() : part.item) + " [" + std::to_string(held) + "/" +
                std::to_string(part.amount) + "]\n";
    }
    return text;
}

void QuestTracker::pinTheTask(typeOfTask type, int id) {
    const BulletinBoard* board = BulletinBoard::board;
    const bool onBoard =
        type == typeOfTask::BulletinBoard && board && id >= 0 && id < static_cast<int>(board->attachedPosts.size());
    // The post must be remembered before updatePinnedTask runs, because that function drops a
    // board pin with no remembered post. Other kinds of pin clear it.
    if (!onBoard)
        pinnedPost_.reset();
    else
        pinnedPost_ = board->attachedPosts[static_cast<std::size_t>(id)];
    pinnedType = type;
    pinnedId = id;
    updatePinnedTask();
    // Runs last so that the button's mark is compared with the pin as it stands after the update,
    // which may have moved or released it.
    updateLookingAtTask(lookingAtTask, lookingAtId);
}

void QuestTracker::updateLookingAtTask(typeOfTask type, int id) {
    // A recipe does not replace the task being looked at, so the task window keeps its own
    // selection.
    if (type != typeOfTask::Recipe) {
        lookingAtTask = type;
        lookingAtId = id;
    }
    const bool pinnedHere = type == typeOfTask::Recipe || (type == pinnedType && id == pinnedId && id != -1);
    if (pinButtonText_)
        pinButtonText_->setText(pinnedHere ? "<sprite=17> " + tr("Pinned") : "<sprite=16> " + tr("Pinned"));
}

void QuestTracker::pressPinTaskButton() {
    // Read before anything is cleared, since a press while a recipe is pinned only releases the
    // recipe and opens the quest window.
    const bool recipeWasPinned = pinnedType == typeOfTask::Recipe;
    pinnedRecipeId = -1;
    if (recipeRow_) recipeRow_->setActive(false);
    playPinSound();
    if (recipeWasPinned) {
        pinnedType = typeOfTask::None;
        pinnedId = -1;
        openQuestWindow();
        return;
    }
    const bool nothingShown = lookingAtTask == typeOfTask::None;
    // With quest 3 pinned, pressing on quest 3 unpins it and pressing on quest 5 pins 5 in its
    // place. With nothing shown, any pin is released.
    const bool unpin = pinnedType == lookingAtTask ? (lookingAtId == pinnedId || nothingShown) : nothingShown;
    if (unpin || lookingAtId == -1) {
        unpinTask();
        return;
    }
    if (lookingAtTask == typeOfTask::BulletinBoard) {
        // A post that has left the board since it was shown cannot be pinned.
        const BulletinBoard* board = BulletinBoard::board;
        // Only the upper bound needs testing here, as -1 has already returned above.
        if (!board || lookingAtId >= static_cast<int>(board->attachedPosts.size())) {
            pinnedPost_.reset();
            return;
        }
    }
    pinTheTask(lookingAtTask, lookingAtId);
}

void QuestTracker::pressPinRecipeButton() {
    const CraftingManager* crafting = CraftingManager::manage;
    const int shown = crafting ? crafting->craftableItemId : -1;
    playPinSound();
    // Pressing again on the pinned recipe releases it; pressing on another one switches to it.
    if (pinnedType == typeOfTask::Recipe && pinnedRecipeId == shown) {
        pinnedRecipeId = -1;
        unpinTask();
    } else {
        // Set before pinTheTask, whose update builds the text from pinnedRecipeId. The id passed
        // along is just the task being looked at.
        pinnedRecipeId = shown;
        if (shown != -1) pinTheTask(typeOfTask::Recipe, lookingAtId);
    }
    if (recipeRow_) recipeRow_->setActive(pinnedRecipeId != -1);
    updatePinnedRecipeButton();
}

void QuestTracker::updatePinnedRecipeButton() {
    const CraftingManager* crafting = CraftingManager::manage;
    // The button is marked only while the crafting window shows the pinned recipe itself; the -1
    // test keeps two empty values from matching.
    const bool same = crafting && pinnedRecipeId != -1 && crafting->craftableItemId == pinnedRecipeId;
    if (pinRecipeButtonText)
        pinRecipeButtonText->setText((same ? "<sprite=13> " : "<sprite=12> ") + tr("Track Recipe Ingredients"));
}

void QuestTracker::playPinSound() const {
    SoundManager* sound = SoundManager::Instance;
    if (!sound) return;
    // The sound comes from a child object named PinSound; without the child or its ASound the
    // press is silent.
    Object* holder = object().find("PinSound");
    if (ASound* pin = holder ? holder->get<ASound>() : nullptr) sound->play2DSound(pin);
}

} // namespace fm

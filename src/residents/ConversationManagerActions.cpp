// Special actions: what a conversation does once a sequence has been read. Three dispatchers look at
// the action of one sequence at fixed points of the reading and hand it to the system that owns the
// thing done. Each is a table; an action a table does not list does nothing at that point.
#include "animals/farm/FarmAnimalMenu.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/photos/PhotoManager.h"
#include "progression/licences/LicenceManager.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/quests/QuestManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/NPCRequest.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/ConversationGenerator.h"
#include "residents/conversation/TownConversation.h"
#include "town/TownManager.h"
#include "town/deeds/ConstructionBoxInput.h"
#include "town/deeds/DeedManager.h"
#include "town/exterior/HouseEditor.h"
#include "town/moving/BuildingManager.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/competitions/CatchingCompetitionManager.h"
#include "townlife/events/TownEventManager.h"
#include "townlife/museum/MuseumManager.h"
#include "townlife/wishes/WishManager.h"
#include "trade/bank/BankMenu.h"
#include "trade/catalogue/CatalogueManager.h"
#include "trade/crafting/CraftingManager.h"
#include "trade/craftsman/CraftsmanManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/randomobjects/RandomObjectGenerator.h"
#include "trade/received/GiftedItemWindow.h"
#include "trade/shop/OptionAmount.h"
#include "trade/shop/ShopBuyDrop.h"
#include "ui/book/BookWindow.h"
#include "ui/fishing/BugAndFishCelebration.h"
#include "ui/notifications/NotificationManager.h"

#include <functional>
#include <map>

namespace fm {

namespace {

using Action = CONVERSATION_SPECIAL_ACTION;
/// The animal kind of the pets sold from a talk.
constexpr int petKind = GiveNPC::pupKind;
using Table = std::map<Action, std::function<void(ConversationManager&, int)>>;

// Null while there is no sharer or no local character yet, so each caller tests the result before
// sending a command through it.
CharMovement* localPlayer() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

// Null when either the local player or its pick-up component is absent; the sleep, mine and
// airship entries then do nothing.
CharPickUp* localPickUp() {
    CharMovement* local = localPlayer();
    return local ? local->get<CharPickUp>() : nullptr;
}

void openCraftMenu(CraftingMenuType type) {
    if (CraftingManager::manage) CraftingManager::manage->openCloseCraftMenu(true, type);
}

// Hands over one of the item named in the talk's openings. A negative id means the talk is about
// no item. When the inventory refuses the item, the player gets the pockets-full notification and
// nothing is dropped or kept for later.
void giveTalkedAboutItem(ConversationManager& runner) {
    const ConversationObject* convo = runner.conversationToReadThrough;
    Inventory* pockets = Inventory::instance();
    if (!convo || !pockets || convo->targetOpenings.talkingAboutItem < 0) return;
    if (!pockets->addItemToInventory(convo->targetOpenings.talkingAboutItem, 1, true))
        if (NotificationManager::manage) NotificationManager::manage->turnOnPocketsFullNotification(false);
}

// Starts and stops a walk together with the same command. The server is told by net id, while the
// local player's followedBy keeps the resident's number, with -1 for nobody. Signs are turned away
// first, since they have no resident number to follow by.
void follow(ConversationManager& runner, bool start) {
    CharMovement* local = localPlayer();
    NPCAI* resident = runner.lastConversationTarget.get();
    if (!local || !resident || resident->isSign) return;
    // A net id of 0 as the one to follow ends the walk.
    local->CmdNPCStartFollow(resident->netId(), start ? local->netId() : 0);
    local->followedBy = start ? resident->NPCNo : -1;
    // The first walk together of the day is worth a little friendship; more walks add nothing.
    if (NPCStatus* s = start ? NPCManager::status(resident->NPCNo) : nullptr; s && !s->hasHungOutToday) {
        // The status is looked up only when a walk starts, so stopping never earns friendship. The
        // flag goes up together with the 2 points; without it, stopping and starting again would
        // earn them each time.
        s->hasHungOutToday = true;
        s->addToRelationshipLevel(2);
    }
}

/// The resident the local player talks to; -1 for the sign character.
int residentOf(const ConversationManager& runner) {
    // No target at all gives -1 as well, so callers treat a sign and a missing resident alike.
    // They pass the number on to the lookups for status, request and details, and test what comes
    // back.
    const NPCAI* target = runner.lastConversationTarget.get();
    return target && !target->isSign ? target->NPCNo : -1;
}

// The result may be null, which the accept and decline entries test before they use it.
NPCRequest* requestOf(const ConversationManager& runner) { return NPCRequest::of(residentOf(runner)); }

// A number without details counts as no birthday, so such a talk takes the ordinary reward path.
bool birthdayOf(int npcNo) {
    const NPCDetails* d = NPCDetails::get(npcNo);
    return d && d->IsTodayMyBirthday();
}

// Queues the item and then opens the window that gives it. Negative ids and amounts of zero or
// less are dropped here, so callers can pass on a failed lookup such as -1 without testing it
// first.
void gift(int itemId, int amount) {
    GiftedItemWindow* window = GiftedItemWindow::gifted;
    if (!window || itemId < 0 || amount <= 0) return;
    window->addToListToBeGiven(itemId, amount);
    window->openWindowAndGiveItems(0.5f, false);
}

/// The request's own trade, then the thanks: points, friendship and the day's task.
void completeNpcRequest(ConversationManager& runner) {
    // The resident's number is read once and used for the request, the status and the birthday
    // alike. If either record is missing, nothing is completed, so points cannot be earned without
    // a request.
    const int npc = residentOf(runner);
    NPCRequest* request = NPCRequest::of(npc);
    NPCStatus* status = NPCManager::status(npc);
    if (!request || !status) return;
    // Runs while the request is still open; completeRequest on the next line closes it.
    request->CheckForOtherActionsOnComplete();
    request->completeRequest(npc);
    if (birthdayOf(npc)) {
        // A birthday counts towards a different daily task and brings a fixed 10 friendship, while
        // the 50 permit points are the same in both branches.
        DailyTaskGenerator::doATask(DailyTaskGenerator::GiveBirthdayGift, 1);
        PermitPointsManager::addPoints(50);
        status->addToRelationshipLevel(10);
    } else {
        DailyTaskGenerator::doATask(DailyTaskGenerator::DoAFavourSomeone, 1);
        PermitPointsManager::addPoints(50);
        // The upper bound of range is not drawn, so this adds 3 or 4 below level 45 and 2 or 3
        // from 45 on: friendship grows more slowly once it is high.
        status->addToRelationshipLevel(status->relationshipLevel < 45 ? Random::range(3, 5) : Random::range(2, 4));
    }
    // Comes last and may be skipped: points, friendship and task have been granted by now, whether
    // or not the give window's object exists.
    if (GiveNPC::give) GiveNPC::give->completeRequest();
}

/// A catch that would not fit is let go: it lands where the player looks, beside the player.
void dropSwapItem() {
    // The item is read from the celebration's own inventory-full talk, not from the talk being
    // read through. A missing celebration, talk or player ends in the early return, and nothing is
    // dropped.
    CharMovement* local = localPlayer();
    const BugAndFishCelebration* celebration = BugAndFishCelebration::bugAndFishCel;
    const ConversationObject* convo = celebration ? ConversationAssets::get(celebration->inventoryFullConvo) : nullptr;
    const int item = convo ? convo->targetOpenings.talkingAboutItem : -1;
    if (!local || item < 0) return;
    const vec3 at = local->object().position();
    const CharInteract* interact = local->get<CharInteract>();
    const Object* highlighter = interact ? interact->tileHighlighter.get() : nullptr;
    // The item starts at the player and lands at the tile highlighter. Without a highlighter both
    // positions are the player's own.
    local->CmdDropItem(item, 1, at, highlighter ? highlighter->position() : at);
}

} // namespace

// Draws 0 to 26 and adds one for each full 10 points of friendship, except for signs. At
// friendship 50 the result runs from 5 to 31, which makes the money band of findReward (10 and
// below) rarer and the recipe band (above 25) likelier.
int ConversationManager::findRewardDraw(int relationship, bool sign) {
    int r = Random::range(0, 27);
    if (!sign) r += relationship / 10;
    return r;
}

// Picks one reward by the band the draw falls in: up to 10 money, 11 to 15 clothing, 16 to 20 a
// cooked dish, 21 to 25 furniture, above 25 a recipe. Whatever ends the loop without a gift leads
// to the money on the last line, so the player is not left without an attempt at a reward.
void ConversationManager::findReward() {
    const int npc = residentOf(*this);
    const bool sign = npc < 0;
    RandomObjectGenerator* random = RandomObjectGenerator::generate;
    const Inventory* pockets = Inventory::instance();
    // Draws until something is given: a recipe is tried one time in three for the top draws.
    for (int tries = 0; tries < 64; ++tries) {
        // Drawn anew on each try, so a failed recipe may be followed by any other kind of reward.
        // The limit of 64 tries keeps repeated recipe failures from looping forever.
        const int r = findRewardDraw(NPCManager::relationshipLevel(npc), sign);
        if (r <= 10) break;
        int item = -1;
        if (r <= 15 && random)
            item = random->getRandomClothing(true);
        else if (r <= 20 && random)
            item = random->getRandomCookedDish();
        else if (r <= 25 && random) {
            // The generator may find no furniture; the -1 then leaves the loop and money is given
            // instead.
            const InventoryItem* furniture = random->getRandomFurniture(true);
            item = furniture ? furniture->getItemId() : -1;
        } else if (r > 25) {
            // A recipe given here needs no gift window call, hence the direct return. When the
            // one-in-three roll misses or no recipe can be given, the loop draws again instead of
            // falling back to money.
            if (Random::range(0, 3) == 1 && random && random->giveRandomRecipeFromBluePrint()) return;
            continue;
        }
        // Also reached with -1 when there is no generator for draws of 11 to 25, which ends the
        // loop and pays money.
        if (item >= 0) {
            gift(item, 1);
            return;
        }
        break;
    }
    // The stored reward is the base of the sum. Without a GiveNPC the base is 0, which gives 8000
    // to 11999.
    if (pockets) gift(pockets->moneyItem, rewardMoney(GiveNPC::give ? GiveNPC::give->storedReward : 0));
}

// The random bonus shrinks as the stored value grows. 1000 becomes 9000 to 12999, 10000 becomes
// 13000 to 16999, and 25000 is paid as it stands. Both 4999 and 20000 still belong to the lower of
// the bands they border.
int ConversationManager::rewardMoney(int stored) {
    if (stored <= 4999) return stored + Random::range(8000, 12000);
    if (stored <= 20000) return stored + Random::range(3000, 7000);
    return stored;
}

namespace {

// Built on the first call and shared by every later one. The entries therefore capture nothing:
// the manager and the response number come in as arguments, and state that belongs to one talk
// must stay in the manager.
const Table& withoutDelay() {
    static const Table table = {
        {Action::PlaceDeed,
         [](ConversationManager&, int) {
             if (CharInteract* interact = CharInteract::local()) interact->doDamage(true);
         }},
        {Action::StartTeleport,
         [](ConversationManager& runner, int) {
             // The text "null" stands for no destination. It is put back after the attempt, even
             // when there was no local player, so a destination is used for one teleport at most.
             if (runner.teledir != "null")
                 if (CharMovement* local = localPlayer()) local->CmdTeleport(runner.teledir);
             runner.teledir = "null";
         }},
        {Action::GiveTalkedAboutItem, [](ConversationManager& runner, int) { giveTalkedAboutItem(runner); }},
        {Action::RepairItems,
         [](ConversationManager&, int) {
             if (CraftingManager::manage) CraftingManager::manage->repairItemsInPockets();
         }},
        {Action::ConfirmSleep,
         [](ConversationManager&, int) {
             if (CharPickUp* pickUp = localPickUp()) pickUp->confirmSleep();
         }},
        {Action::ConfirmMineControls,
         [](ConversationManager&, int) {
             if (CharPickUp* pickUp = localPickUp()) pickUp->ConfirmUseMineElevator();
         }},
        {Action::ConfirmFlyOffIsland,
         [](ConversationManager&, int) {
             if (CharPickUp* pickUp = localPickUp()) pickUp->ConfirmUseAirshipTakeOff();
         }},
        {Action::SetMineLevelToJungle,
         [](ConversationManager&, int) {
             // Four ruby shards open the underground forest as the day's mine.
             Inventory* pockets = Inventory::instance();
             CharMovement* local = localPlayer();
             // A missing inventory gives -1 here and is caught by the test on the next line,
             // before the id is used.
             const int shard = pockets ? pockets->idOfKey("rubyShard") : -1;
             // All conditions are tested before anything is taken: with 3 shards nothing changes,
             // with 5 one is left over. Removing shards ahead of the player test could cost them
             // without the mine being set.
             if (!pockets || !local || pockets->getAmountOfItemInAllSlots(shard) < 4) return;
             pockets->removeAmountOfItem(shard, 4);
             local->CmdSetMinelayer(1);
         }},
        {Action::ShowWeatherForecast,
         [](ConversationManager&, int) {
             if (BookWindow::book) BookWindow::book->OpenWeatherForecast();
         }},
        {Action::DeclineNpcRequestAndRemoveRequest,
         [](ConversationManager& runner, int) {
             // Closes the request directly instead of through completeNpcRequest, so declining
             // brings no points, friendship or daily task.
             if (NPCRequest* r = requestOf(runner)) r->completeRequest(residentOf(runner));
         }},
        {Action::DeclineRequest,
         [](ConversationManager& runner, int) {
             // Unlike the entry above, this reports the request as failed rather than completed.
             if (NPCRequest* r = requestOf(runner)) r->failRequest(residentOf(runner));
         }},
        {Action::SignUpForComp, [](ConversationManager&, int) { CatchingCompetitionManager::signUpForComp(); }},
        {Action::GiveSnag,
         [](ConversationManager&, int) {
             // The snag and the kite kit below clear the same flag, so taking either one marks the
             // event's handout as taken.
             gift(TownEventManager::snag(), 1);
             TownEventManager::snagAvaliable = false;
         }},
        {Action::GiveKiteKit,
         [](ConversationManager&, int) {
             gift(TownEventManager::kiteKit(), 1);
             TownEventManager::snagAvaliable = false;
         }},
        {Action::ChargeForHouseUpgrade,
         [](ConversationManager&, int) {
             if (TownManager::manage) TownManager::manage->payForUpgradeAndSetBuildForTomorrow();
         }},
        {Action::RewardForBulletinBoard,
         [](ConversationManager&, int) {
             if (BulletinBoard::board) BulletinBoard::board->rewardForPostBeingHandedIn();
             // A photo handed in for the request stays with the resident.
             PhotoManager::keepPhotoGivenForRequest();
         }},
        {Action::DropSwapItem, [](ConversationManager&, int) { dropSwapItem(); }},
        {Action::FillTileObject,
         [](ConversationManager&, int) {
             if (OptionAmount* amount = GiveNPC::optionAmountWindow()) amount->ConfirmFillTileObject();
         }},
        // The well's wishes: each answer pays and asks the host for its wish (the regretful one for none).
        {Action::MakePeacefulWish, [](ConversationManager&, int) { WishManager::TryAndMakeWish(1); }},
        {Action::MakePowerfulWish, [](ConversationManager&, int) { WishManager::TryAndMakeWish(2); }},
        {Action::MakeBountifulWish, [](ConversationManager&, int) { WishManager::TryAndMakeWish(3); }},
        {Action::MakeRegretfulWish, [](ConversationManager&, int) { WishManager::TryAndMakeWish(0); }},
        {Action::MakeSpotlessWish, [](ConversationManager&, int) { WishManager::TryAndMakeWish(4); }},
        {Action::MakeFortuitusWish, [](ConversationManager&, int) { WishManager::TryAndMakeWish(5); }},
        {Action::OpenAnimalMenuForPetDog,
         [](ConversationManager& runner, int responseNo) {
             // The pet chosen is the one the response talks about; its window opens a moment later.
             const ConversationObject* convo = runner.conversationToReadThrough;
             // The response number may be negative or beyond the list, for instance when no
             // response was chosen; the earlier pet choice then stays as it was. The value is kept
             // in the manager because the delayed table has an entry for the same action, which
             // reads it to open the menu.
             if (convo && responseNo >= 0 && responseNo < static_cast<int>(convo->targetResponses.size()))
                 runner.petVariationNo =
                     convo->targetResponses[static_cast<std::size_t>(responseNo)].talkingAboutAnimal;
         }},
    };
    return table;
}

// Same form as the table above, for the later point of the reading. Most entries open a window or
// change a request, and both dispatchers look an action up in their own table alone.
const Table& withDelay() {
    static const Table table = {
        {Action::GivePhotoNpc, [](ConversationManager&, int) { PhotoManager::openPhotoTab(true, -1); }},
        {Action::GivePhotoMuseum,
         [](ConversationManager& runner, int) {
             // The id is handed over and then reset to -1, the value the resident's entry above
             // passes for no particular photo, so a later talk does not reuse it.
             PhotoManager::openPhotoTab(true, runner.talkingAboutPhotoId);
             runner.talkingAboutPhotoId = -1;
         }},
        {Action::OpenCraftsManMenu, [](ConversationManager&, int) { openCraftMenu(CraftingMenuType::CraftingShop); }},
        {Action::OpenTrapperCraftMenu, [](ConversationManager&, int) { openCraftMenu(CraftingMenuType::TrapperShop); }},
        {Action::OpenNickCraftMenu, [](ConversationManager&, int) { openCraftMenu(CraftingMenuType::NickShop); }},
        {Action::StopFollowing, [](ConversationManager& runner, int) { follow(runner, false); }},
        {Action::StartFollowing, [](ConversationManager& runner, int) { follow(runner, true); }},
        {Action::OpenLicenceWindow, [](ConversationManager&, int) { LicenceManager::openLicenceWindow(); }},
        {Action::OpenDeedMenu,
         [](ConversationManager&, int) {
             if (DeedManager::manage) DeedManager::manage->openDeedWindow();
         }},
        {Action::OpenTownManager,
         [](ConversationManager&, int) {
             if (TownManager::manage) TownManager::manage->openTownManager(TownManager::Awards);
         }},
        {Action::OpenConstructionBox, [](ConversationManager&, int) { ConstructionBoxInput::openForGivingMenus(); }},
        {Action::AcceptRequest,
         [](ConversationManager& runner, int) {
             if (NPCRequest* r = requestOf(runner)) r->acceptRequest(residentOf(runner));
         }},
        {Action::RewardForRequest,
         [](ConversationManager& runner, int) {
             // No random reward on the resident's birthday.
             if (!birthdayOf(residentOf(runner))) runner.findReward();
         }},
        {Action::CompleteRequestAndGiveReward,
         [](ConversationManager& runner, int) {
             // The reward is drawn before the request is completed, so the draw uses the
             // friendship as it stood before the thanks. Turning the two calls round would raise
             // the level first and shift the odds.
             if (!birthdayOf(residentOf(runner))) runner.findReward();
             completeNpcRequest(runner);
         }},
        {Action::CompleteNpcRequest, [](ConversationManager& runner, int) { completeNpcRequest(runner); }},
        {Action::AcceptQuest, [](ConversationManager&, int) { QuestManager::acceptFromTalk(false); }},
        {Action::AcceptAndCompleteQuest, [](ConversationManager&, int) { QuestManager::acceptFromTalk(true); }},
        {Action::ConfirmUpgradeGuestHouse,
         [](ConversationManager&, int) { HouseEditor::TakePaymentAndSetBuildingToUpgrade(); }},
        {Action::OpenBankMenu, [](ConversationManager&, int) { BankMenu::openFromConversation(false); }},
        {Action::OpenDonateWindow, [](ConversationManager&, int) { BankMenu::openFromConversation(true); }},
        {Action::OpenCatalogue,
         [](ConversationManager& runner, int) {
             // One action serves both catalogues: the resident talked to decides, and anyone but
             // the furniture sender opens the clothing one.
             if (CatalogueManager::manage)
                 CatalogueManager::manage->openCatalogue(residentOf(runner) == CatalogueManager::furnitureSender
                                                             ? CatalogueManager::EntryType::Furniture
                                                             : CatalogueManager::EntryType::Clothing);
         }},
        {Action::OpenAnimalMenuForPetDog,
         [](ConversationManager& runner, int) { FarmAnimalMenu::openAnimalMenu(petKind, runner.petVariationNo); }},
        {Action::OpenAnimalMenu, [](ConversationManager&, int) { FarmAnimalMenu::openAnimalMenuForStall(); }},
        {Action::OpenHouseEditor,
         [](ConversationManager&, int) {
             if (HouseEditor::edit) HouseEditor::edit->openWindow();
         }},
    };
    return table;
}

} // namespace

// Finds the sequence's action and runs its table entry, or passes the action to GiveNPC when there
// is none. The false tells GiveNPC that this is the undelayed point. An action listed here is not
// passed on as well.
void ConversationManager::ExecuteSpecialActionWithoutDelay(int responseNo) {
    if (!conversationToReadThrough) return;
    const Table& table = withoutDelay();
    const Action action = conversationToReadThrough->GetSpecialAction(responseNo);
    if (auto it = table.find(action); it != table.end())
        it->second(*this, responseNo);
    else
        GiveNPC::runConversationAction(action, false);
}

// Counterpart of the dispatcher above, with its own table and true for GiveNPC. An action listed
// in one table alone reaches GiveNPC from the other dispatcher, so GiveNPC can meet PlaceDeed here
// although it was handled earlier.
void ConversationManager::ExecuteSpecialFunctionWithDelay(int responseIndex) {
    if (!conversationToReadThrough) return;
    const Table& table = withDelay();
    const Action action = conversationToReadThrough->GetSpecialAction(responseIndex);
    if (auto it = table.find(action); it != table.end())
        it->second(*this, responseIndex);
    else
        GiveNPC::runConversationAction(action, true);
}

void ConversationManager::ExecuteSpecialActionAfterConversationEnded(int optionIndex) {
    // Kept in a local so the loop below goes on asking about the talk that has ended, whatever an
    // action does to conversationToReadThrough by starting another.
    const ConversationObject* convo = conversationToReadThrough;
    if (!convo) return;
    // The first action of this list that the opening or the chosen response carries decides; a chat
    // alone lets the later actions be looked at too, so a talk that chats and then asks for more does both.
    struct After {
        Action action;
        std::function<void()> run;
        // True lets the search carry on after this action has run; the default ends it.
        bool goesOn = false;
    };
    // Order is priority here, unlike in the two maps: when a talk carries several of these
    // actions, the earliest entry wins. The list is built on each call because its entries capture
    // this manager and must not outlive the call.
    const After afterwards[] = {
        {Action::BuyItem,
         [] {
             if (GiveNPC::give) GiveNPC::give->tryToBuy();
         }},
        // The craftsman tells of a recipe it learnt from the donation as it pays for it; nothing after
        // the donation's talk may take that answer's place.
        {Action::DonateTechItems, [] {}},
        {Action::RequestHouseUpgrade, [this] { talk(HouseConversation::GetConversation()); }},
        {Action::AskAboutHouseGeneral, [this] { talk(HouseConversation::GetStartingConversation()); }},
        {Action::StartLookingForTechConvo,
         [this] {
             if (CraftsmanManager::manage) talk(named(CraftsmanManager::manage->lookingForTechConvo));
         }},
        // The town talk is what the player asked for: a quest waiting to be given must not take its place,
        // or "About the town" in a quest's own talk would only bring that talk back.
        {Action::OpenTownConvo,
         [this] {
             if (lastConversationTarget)
                 TalkToNPC(lastConversationTarget.get(), named(TownConversation::openingConversation), false, true);
         }},
        {Action::AskAboutDeeds, [this] { talk(TownConversation::AskAboutDeeds()); }},
        // A deed is bought once its talk has closed, so the received-items window has the screen.
        {Action::ConfirmDeedInConvo,
         [] {
             if (DeedManager::manage) DeedManager::manage->confirmDeedInConvo();
         }},
        {Action::GiveCompletedTech,
         [] {
             if (CraftsmanManager::manage) CraftsmanManager::manage->tryAndGiveCompletedItem();
         }},
        {Action::ChatToNPCAtWork, [this] { talk(named(atWorkChatName)); }},
        {Action::OpenFillTileObjectText,
         [this] {
             // Raised before the talk starts, so that whatever reads it during that talk finds it
             // set.
             showOptionAmountWindow = true;
             talk(named(playerFillTileObjectName));
         }},
        {Action::UpdateCompScore, [this] { talk(CatchingCompetitionManager::logScore()); }},
        {Action::GetRandomConvo,
         [this] {
             // Even when no chat comes back, the search goes on. A talk carrying both this and
             // GetRandomJobRequest runs the chat first and the job request after it.
             if (const ConversationObject* chat = GetRandomConvo()) talk(chat);
         },
         true},
        {Action::AskToHangOut, [this] { talk(ConversationGenerator::GetAskToHangOutConversation(residentOf(*this))); }},
        {Action::DonateToMuseum, [this] { talk(MuseumManager::askIfHasAnotherDonation()); }},
        {Action::AgreeToCraftsman,
         [] {
             if (CraftsmanManager::manage) CraftsmanManager::manage->agreeToCrafting();
         }},
        {Action::AgreeToMoveBuilding,
         [] {
             if (BuildingManager::manage) BuildingManager::manage->confirmWantToMoveBuilding();
         }},
        {Action::OpenBuildingManager,
         [] {
             if (BuildingManager::manage) BuildingManager::manage->openWindow();
         }},
        // The movers' answer is a talk of its own, so it follows once this one has ended.
        {Action::AskToMoveHouse,
         [] {
             if (BuildingManager::manage) BuildingManager::manage->getWantToMovePlayerHouseConvo();
         }},
        {Action::UpgradeGuestHouse, [this] { talk(HouseEditor::ReturnUpgradeText()); }},
        {Action::GetRandomJobRequest, [this] { talk(GetRandomJobRequest()); }},
    };
    for (const After& after : afterwards) {
        // Asks about the opening and the chosen option together, so an action on an option the
        // player did not choose is passed over.
        if (!convo->HasSpecialActionAddedToAnyPointOfConversation(after.action, optionIndex)) continue;
        after.run();
        if (!after.goesOn) return;
    }
}

// Tries the kinds of talk in order: the day's first chat, gossip about a neighbour, a remark on
// the town, then a general comment. A kind that has no line for this resident falls through to the
// next. Signs and unknown residents get the comment at once.
const ConversationObject* ConversationManager::GetRandomConvo() {
    const int npc = residentOf(*this);
    NPCStatus* s = NPCManager::status(npc);
    const NPCDetails* d = NPCDetails::get(npc);
    if (!s || !d) return ConversationGenerator::GetRandomComment();
    // Must stay ahead of the chat below, which raises hasBeenTalkedToToday; after that the daily
    // task would no longer be counted for this talk.
    if (!s->hasBeenTalkedToToday) DailyTaskGenerator::doATask(DailyTaskGenerator::TalkToPeople, 1);
    const int movedIn = NPCManager::getNoOfNPCsMovedIn();
    // With 5 moved in this gives 0 to 4. With none, the empty range is avoided and g is 0, which
    // hasMovedIn still has to confirm before it is used.
    const int g = movedIn > 0 ? Random::range(0, movedIn) : 0;
    if (!s->hasBeenTalkedToToday && d->CanProvideRandomConversation())
        if (const ConversationObject* chat = d->GetRandomChatConversation(npc)) {
            // Raised only once a chat has been found, so a resident without one is not marked as
            // talked to here.
            s->hasBeenTalkedToToday = true;
            s->addToRelationshipLevel(1);
            return chat;
        }
    // Gossip and town remarks are for the host alone; on other machines the talk goes from the
    // daily chat straight to a general comment.
    const bool host = Network::isHost();
    // The test against npc keeps residents from gossiping about themselves.
    if (host && s->hasMovedIn && !s->hasGossipedToday && g != npc && NPCManager::hasMovedIn(g))
        // A resident without a line on that neighbour goes on to the next kind of talk.
        if (const ConversationObject* gossip = ConversationGenerator::ownIndexed(npc, "gossip", g)) {
            s->hasGossipedToday = true;
            // Gossip stops adding friendship at 26, though it is still told once a day.
            if (s->relationshipLevel < 26) s->addToRelationshipLevel(1);
            return gossip;
        }
    // One chance in five, since the draw is 0 to 4.
    if (host && s->hasMovedIn && Random::range(0, 5) == 3) {
        // The number of residents selects the line: 4 gives 1, 6 gives 2 and 8 gives 3. Fewer than
        // three and more than eight both give 0.
        const int k = movedIn < 3 ? 0 : movedIn <= 4 ? 1 : movedIn <= 6 ? 2 : movedIn <= 8 ? 3 : 0;
        if (const ConversationObject* mention = ConversationGenerator::ownIndexed(npc, "townMention", k))
            return mention;
    }
    return ConversationGenerator::GetRandomComment();
}

// Answers a request for work by the state of the day's request: offered, accepted or done. Without
// a request record or a status, the resident has nothing to ask.
const ConversationObject* ConversationManager::GetRandomJobRequest() {
    const int npc = residentOf(*this);
    NPCRequest* request = NPCRequest::of(npc);
    const NPCStatus* s = NPCManager::status(npc);
    if (!request || !s) return ConversationGenerator::GetRandomNoRquestConversation();
    // The day's request is made when the player first asks, before the flags below are read.
    if (!request->generatedToday) request->GetNewRequest(npc, false);
    // Comes ahead of the request's own state, so on a birthday the player hears the birthday talk
    // whether the request is open, accepted or done.
    if (birthdayOf(npc)) return ConversationGenerator::GetRandomBirthdayConversation();
    if (!s->completedRequest)
        return s->acceptedRequest ? ConversationGenerator::GetRandomRequestItemAcceptedConversation()
                                  : ConversationGenerator::GetRandomRequestConversation(npc);
    return ConversationGenerator::GetRandomNoRquestConversation();
}

} // namespace fm

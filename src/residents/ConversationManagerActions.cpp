// Special actions: what a conversation does once a sequence has been read. Three dispatchers look at
// the action of one sequence at fixed points of the reading and hand it to the system that owns the
// thing done. Each is a table; an action a table does not list does nothing at that point.
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/photos/PhotoManager.h"
#include "progression/licences/LicenceManager.h"
#include "residents/ConversationManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/TownConversation.h"
#include "town/TownManager.h"
#include "town/deeds/ConstructionBoxInput.h"
#include "town/deeds/DeedManager.h"
#include "town/moving/BuildingManager.h"
#include "trade/crafting/CraftingManager.h"
#include "ui/book/BookWindow.h"
#include "ui/notifications/NotificationManager.h"

#include <functional>
#include <map>

namespace fm {

namespace {

using Action = CONVERSATION_SPECIAL_ACTION;
using Table = std::map<Action, std::function<void(ConversationManager&, int)>>;

CharMovement* localPlayer() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

CharPickUp* localPickUp() {
    CharMovement* local = localPlayer();
    return local ? local->get<CharPickUp>() : nullptr;
}

void openCraftMenu(CraftingMenuType type) {
    if (CraftingManager::manage) CraftingManager::manage->openCloseCraftMenu(true, type);
}

void giveTalkedAboutItem(ConversationManager& runner) {
    const ConversationObject* convo = runner.conversationToReadThrough;
    Inventory* pockets = Inventory::instance();
    if (!convo || !pockets || convo->targetOpenings.talkingAboutItem < 0) return;
    if (!pockets->addItemToInventory(convo->targetOpenings.talkingAboutItem, 1, true))
        if (NotificationManager::manage) NotificationManager::manage->turnOnPocketsFullNotification(false);
}

void follow(ConversationManager& runner, bool start) {
    CharMovement* local = localPlayer();
    NPCAI* resident = runner.lastConversationTarget.get();
    if (!local || !resident || resident->isSign) return;
    local->CmdNPCStartFollow(resident->netId(), start ? local->netId() : 0);
    local->followedBy = start ? resident->NPCNo : -1;
}

const Table& withoutDelay() {
    static const Table table = {
        {Action::PlaceDeed,
         [](ConversationManager&, int) {
             if (CharInteract* interact = CharInteract::local()) interact->doDamage(true);
         }},
        {Action::StartTeleport,
         [](ConversationManager& runner, int) {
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
             const int shard = pockets ? pockets->idOfKey("rubyShard") : -1;
             if (!pockets || !local || pockets->getAmountOfItemInAllSlots(shard) < 4) return;
             pockets->removeAmountOfItem(shard, 4);
             local->CmdSetMinelayer(1);
         }},
        {Action::ConfirmDeedInConvo,
         [](ConversationManager&, int) {
             if (DeedManager::manage) DeedManager::manage->confirmDeedInConvo();
         }},
        {Action::ShowWeatherForecast,
         [](ConversationManager&, int) {
             if (BookWindow::book) BookWindow::book->OpenWeatherForecast();
         }},
        {Action::AgreeToMoveBuilding,
         [](ConversationManager&, int) {
             if (BuildingManager::manage) BuildingManager::manage->confirmWantToMoveBuilding();
         }},
    };
    return table;
}

const Table& withDelay() {
    static const Table table = {
        {Action::GivePhotoNpc, [](ConversationManager&, int) { PhotoManager::openPhotoTab(true, -1); }},
        {Action::GivePhotoMuseum,
         [](ConversationManager& runner, int) {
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
        {Action::OpenBuildingManager,
         [](ConversationManager&, int) {
             if (BuildingManager::manage) BuildingManager::manage->openWindow();
         }},
        {Action::AskToMoveHouse,
         [](ConversationManager&, int) {
             if (BuildingManager::manage) BuildingManager::manage->getWantToMovePlayerHouseConvo();
         }},
    };
    return table;
}

} // namespace

void ConversationManager::ExecuteSpecialActionWithoutDelay(int responseNo) {
    if (!conversationToReadThrough) return;
    const Table& table = withoutDelay();
    if (auto it = table.find(conversationToReadThrough->GetSpecialAction(responseNo)); it != table.end())
        it->second(*this, responseNo);
}

void ConversationManager::ExecuteSpecialFunctionWithDelay(int responseIndex) {
    if (!conversationToReadThrough) return;
    const Table& table = withDelay();
    if (auto it = table.find(conversationToReadThrough->GetSpecialAction(responseIndex)); it != table.end())
        it->second(*this, responseIndex);
}

void ConversationManager::ExecuteSpecialActionAfterConversationEnded(int optionIndex) {
    const ConversationObject* convo = conversationToReadThrough;
    if (!convo) return;
    // The first action of this list that the opening or the chosen response carries decides.
    const std::pair<Action, std::function<void()>> afterwards[] = {
        {Action::ChatToNPCAtWork, [this] { talk(named(atWorkChatName)); }},
        {Action::OpenTownConvo, [this] { talk(named(TownConversation::openingConversation)); }},
        {Action::AskAboutDeeds, [this] { talk(TownConversation::AskAboutDeeds()); }},
        {Action::OpenFillTileObjectText,
         [this] {
             showOptionAmountWindow = true;
             talk(named(playerFillTileObjectName));
         }},
    };
    for (const auto& [action, run] : afterwards)
        if (convo->HasSpecialActionAddedToAnyPointOfConversation(action, optionIndex)) {
            run();
            return;
        }
}

} // namespace fm

#include "trade/give/GiveNPC.h"

#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/phone/RewardedAdsMgr.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "town/deeds/DeedManager.h"
#include "ui/buttons/InvButton.h"
#include "ui/hud/CurrencyWindows.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/windows/WindowParts.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>

namespace fm {

using windowparts::onPress;
using windowparts::setChildText;
using windowparts::show;

GiveNPC* GiveNPC::give = nullptr;

namespace {

CharMovement* localChar() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

} // namespace

void GiveNPC::onCreate() { give = this; }

void GiveNPC::onStart() {
    onPress(placeButton, this, [this] {
        giveMaterialsFromPockets();
        closeWindow();
    });
    onPress(closeButton, this, [this] { closeWindow(); });
    onPress(freeGiveButton, this, [this] {
        if (RewardedAdsMgr* ads = RewardedAdsMgr::Instance) ads->ShowAd([this] { onFreeGiveAdComp(); });
    });
    onPress(offerButton, this, [this] { CloseAndMakeOffer(); });
    onPress(offerClose, this, [this] { CloseAndCancel(); });
    show(window, false);
    show(offerBar, false);
}

void GiveNPC::onDestroy() {
    if (give == this) give = nullptr;
}

int GiveNPC::siteId() const {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(buildingX, buildingY) || world->onTileMap.empty()) return -1;
    return world->onTileMap(buildingX, buildingY);
}

void GiveNPC::openBuildingGiveMenu(int xPos, int yPos) {
    buildingX = xPos;
    buildingY = yPos;
    if (Network::isHost() || !Network::isActive()) {
        openBuild();
        return;
    }
    if (CharMovement* local = localChar()) local->CmdGetDeedIngredients(siteId());
}

void GiveNPC::openForHostAnswer(int buildingId) {
    if (give && buildingId >= 0 && give->siteId() == buildingId) give->openBuild();
}

void GiveNPC::updateDeedGive(int buildingId) {
    if (give && give->giveWindowOpen && give->giveMenuTypeOpen == GiveMenuType::Build && give->siteId() == buildingId)
        give->fillMaterialRows();
}

void GiveNPC::openBuild() {
    giveMenuTypeOpen = GiveMenuType::Build;
    giveWindowOpen = true;
    if (auto* title = titleText ? titleText->get<Text>() : nullptr) {
        const WorldManager* world = WorldManager::instance();
        const auto* rules = world ? world->settingsOf(siteId()) : nullptr;
        title->setText(rules ? rules->name : std::string());
    }
    fillMaterialRows();
    show(window, true);
    show(freeGiveButton, RewardedAdsMgr::Instance && RewardedAdsMgr::Instance->HasRewardAd);
    if (SoundManager::Instance) SoundManager::Instance->soundOnOpenWindow();
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
}

void GiveNPC::fillMaterialRows() {
    const Inventory* pockets = Inventory::instance();
    const auto items = DeedManager::getRequiredItemsForDeed(buildingX, buildingY);
    const auto needed = DeedManager::getRequiredAmountForDeed(buildingX, buildingY);
    const auto given = DeedManager::getItemsAlreadyGivenForDeed(buildingX, buildingY);
    for (std::size_t i = 0; i < materialRows.size(); ++i) {
        Object* row = materialRows[i].get();
        if (!row) continue;
        const bool used = i < items.size() && pockets && pockets->item(items[i]);
        row->setActive(used);
        if (!used) continue;
        const InventoryItem& item = *pockets->item(items[i]);
        setChildText(*row, "Name", item.getInvItemName());
        const int have = pockets->getAmountOfItemInAllSlots(items[i]);
        const int got = i < given.size() ? given[i] : 0;
        setChildText(*row, "Amount", fmt::format("{} / {}", got, needed[i]));
        setChildText(*row, "Have", got >= needed[i] ? std::string("\u2713") : fmt::format("({})", have));
        if (Object* icon = row->find("Icon"))
            if (auto* image = icon->get<UiImage>()) ItemIcons::show(*image, items[i]);
    }
}

bool GiveNPC::giveMaterialsFromPockets() {
    Inventory* pockets = Inventory::instance();
    if (!pockets || giveMenuTypeOpen != GiveMenuType::Build) return false;
    const auto items = DeedManager::getRequiredItemsForDeed(buildingX, buildingY);
    bool gaveAny = false;
    for (InventorySlot& slot : pockets->invSlots) {
        if (slot.isEmpty() || std::find(items.begin(), items.end(), slot.itemNo) == items.end()) continue;
        const InventoryItem* item = pockets->item(slot.itemNo);
        if (!item || item->isDeed) continue;
        const int rest = DeedManager::returnStackAndDonateItemToDeed(slot.itemNo, slot.stack, buildingX, buildingY);
        if (rest == slot.stack) continue;
        gaveAny = true;
        slot.updateSlotContentsAndRefresh(rest > 0 ? slot.itemNo : -1, rest);
    }
    if (!gaveAny) return false;
    pockets->equipNewSelectedSlot();
    pockets->pocketsChanged.raise();
    afterDonation();
    return true;
}

void GiveNPC::onFreeGiveAdComp() {
    if (giveMenuTypeOpen != GiveMenuType::Build) return;
    const auto items = DeedManager::getRequiredItemsForDeed(buildingX, buildingY);
    const auto needed = DeedManager::getRequiredAmountForDeed(buildingX, buildingY);
    const auto given = DeedManager::getItemsAlreadyGivenForDeed(buildingX, buildingY);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int missing = needed[i] - (i < given.size() ? given[i] : 0);
        if (missing > 0) DeedManager::returnStackAndDonateItemToDeed(items[i], missing, buildingX, buildingY);
    }
    afterDonation();
    closeWindow();
}

void GiveNPC::afterDonation() {
    if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.dropInBoxSound.get());
    if (CharMovement* local = localChar())
        local->CmdDonateDeedIngredients(siteId(), DeedManager::getItemsAlreadyGivenForDeed(buildingX, buildingY));
    const DeedManager* deeds = DeedManager::manage;
    if (!deeds || !DeedManager::checkIfDeedMaterialsComplete(buildingX, buildingY)) return;
    if (const ConversationObject* thanks = ConversationAssets::get(deeds->conversationWhenLastItemsDonatedConvo))
        if (ConversationManager::manage && NPCManager::sign)
            startRoutine([](const ConversationObject* said) -> Routine {
                // The window closes first; the thanks follows once the press has settled.
                co_await nextFrame();
                if (ConversationManager::manage && NPCManager::sign)
                    ConversationManager::manage->TalkToNPC(NPCManager::sign.get(), said, false, true);
            }(thanks));
}

void GiveNPC::closeWindow() {
    if (!giveWindowOpen) return;
    giveWindowOpen = false;
    show(window, false);
    if (SoundManager::Instance) SoundManager::Instance->soundOnCloseWindow();
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    // The talk that opened the window ended while it showed, so its cool-down left the player held:
    // free again after this one, or a gift with no thanks to follow (part of a site's materials)
    // would leave the interact button dead.
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(MenuButtonsTop::closeCoolDown);
}

REGISTER_BEHAVIOUR(GiveNPC)

} // namespace fm

// The give window's offers: which slots a mode takes, picking slots, and what pressing the button does
// in each mode. Sales and their worth are in GiveNPCSelling.cpp, the building side in GiveNPC.cpp.
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/phone/RewardedAdsMgr.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/window/PocketsWindow.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "progression/licences/PermitPointsManager.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/NPCRequest.h"
#include "residents/NPCStatus.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/ConversationGenerator.h"
#include "town/deeds/DeedManager.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/museum/MuseumManager.h"
#include "trade/craftsman/CraftsmanManager.h"
#include "trade/foodshop/TuckshopManager.h"
#include "trade/give/GiveNPC.h"
#include "ui/fishing/BugAndFishCelebration.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/windows/WindowParts.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

using windowparts::show;

namespace {

using Mode = GiveNPC::GiveMenuType;

// Modes where a plain left click replaces the earlier choice rather than adding to it;
// clickSlotForGive clears the other slots first when this is true.
bool oneSlotMode(Mode mode) { return mode == Mode::Give || mode == Mode::Swapping || mode == Mode::BulletinBoard; }

bool isCreature(const InventoryItem& item) { return item.fish || item.bug || item.underwaterCreature; }

/// The trapper takes meat, things that turn into meat, and caught creatures.
bool trapperTakes(const Inventory& pockets, const InventoryItem& item) {
    // An edible thing is judged by its own meat flag alone, so a creature that is also edible but
    // not meat is refused here and never reaches the creature test at the end.
    if (item.consumeable) return item.consumeable->isMeat;
    if (item.itemChange && !item.itemChange->changesAndTheirChanger.empty()) {
        // Only the first listed change counts. If its result is edible, that result's meat flag
        // decides; if the result is unknown or not edible, the item falls through to the creature
        // test.
        const InventoryItem* result =
            pockets.item(pockets.idOfKey(item.itemChange->changesAndTheirChanger[0].changesInto));
        if (result && result->consumeable) return result->consumeable->isMeat;
    }
    return isCreature(item);
}

/// The pockets' drop slot is put away while the window is open, so nothing offered is thrown down.
void showDropSlot(bool shown) {
    // Does nothing when the scene has no pockets window or the window has no drop slot, so callers
    // need not check.
    const PocketsWindow* pocketsWindow = Scene::current().findObjectOfType<PocketsWindow>();
    if (pocketsWindow && pocketsWindow->dropSlotHolder) pocketsWindow->dropSlotHolder->setActive(shown);
}

// Number of the resident last talked to, or -1 when there is no conversation runner, no target, or
// the target is a sign. Callers use the negative value to mean that nobody is there to take or
// thank.
int partner() {
    const ConversationManager* runner = ConversationManager::manage;
    const NPCAI* target = runner ? runner->lastConversationTarget.get() : nullptr;
    return target && !target->isSign ? target->NPCNo : -1;
}

CharMovement* localChar() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

// A random entry of the list, or an empty string for an empty list, so the draw is never made over
// nothing. The size is passed as the upper bound, so the index stays in range only because
// Random::range leaves that bound out.
std::string pick(const std::vector<std::string>& names) {
    return names.empty() ? std::string()
                         : names[static_cast<std::size_t>(Random::range(0, static_cast<int>(names.size())))];
}

/// A random conversation of a shared pool, whose lines name the item handed over ("<itemName>").
const ConversationObject* pickFrom(const char* poolName, int aboutItem) {
    // The pick is looked up again by name because the item id has to be written into an object
    // that can be changed. When the lookup finds nothing the pick is returned unstamped, and it
    // may be null if the pool gave none.
    const ConversationObject* picked =
        ConversationGenerator::GetRandomConversationFromGroup(ConversationGenerator::pool(poolName));
    ConversationObject* said = picked ? ConversationAssets::get(picked->name) : nullptr;
    if (!said) return picked;
    // The id goes into the opening and into every response, since any of these lines may name the
    // item. It stays there after the talk, so each use must stamp its own item before speaking.
    said->targetOpenings.talkingAboutItem = aboutItem;
    for (auto& response : said->targetResponses) response.talkingAboutItem = aboutItem;
    return said;
}

// With nothing selected the button reads Cancel in every mode, because pressing it then takes the
// mode's empty-handed path. The default covers all the selling modes.
const char* buttonCaption(Mode mode, bool anySelected) {
    if (!anySelected) return "Cancel";
    switch (mode) {
    case Mode::Give:
    case Mode::BulletinBoard:
        return "Give";
    case Mode::Museum:
    case Mode::Tech:
        return "Donate";
    case Mode::Swapping:
        return "Swap";
    case Mode::Build:
        return "Place";
    default:
        return "Sell";
    }
}

} // namespace

// Chooses the selling mode from the resident's number. Residents not listed get the plain Sell
// mode, which has the widest choice of goods and is the one that can add raffle tickets.
GiveNPC::GiveMenuType GiveNPC::sellModeFor(int npcNo) {
    switch (npcNo) {
    case 5:
        return Mode::SellToTrapper;
    case 11:
        return Mode::SellToJimmy;
    case 12:
        return Mode::SellToTuckshop;
    case 13:
        return Mode::SellToBugComp;
    case 14:
        return Mode::SellToFishingComp;
    default:
        return Mode::Sell;
    }
}

// True only while a GiveNPC exists and its window is open. onFrame and CloseAndMakeOffer both
// start with this test, so an offer that has already ended cannot be made a second time.
bool GiveNPC::takesSlotClicks() { return give && give->giveWindowOpen; }

// Decides whether a slot may be offered in a mode. Unknown items, stacks below one and deeds are
// refused everywhere. The first switch settles the modes that want particular things; the rest go
// on to the money test and the second switch. blackOutNonGiveableObjects disables whatever fails
// here, so a new mode needs its rule in this method.
bool GiveNPC::accepts(Mode mode, int itemId, int stack) const {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(itemId) : nullptr;
    if (!item || stack < 1 || item->isDeed) return false;
    switch (mode) {
    case Mode::Give:
    case Mode::BulletinBoard: {
        // A live board post goes before the resident's own request, in the same order as
        // makeGiveOffer. A trade post asks its own rule about the item, while any other post wants
        // exactly its required item.
        if (const PostOnBoard* post = postBeingGiven())
            return post->isTrade ? post->checkIfTradeItemIsOk(itemId) : itemId == post->requiredItem;
        const NPCRequest* request = NPCRequest::of(partner());
        return request && request->checkIfItemMatchesRequest(itemId);
    }
    case Mode::Museum:
        // Only creatures are considered, and of those only the ones the museum still needs.
        return isCreature(*item) && MuseumManager::checkIfDonationNeeded(itemId);
    case Mode::Tech:
        // The craftsman's disc is the one thing the tech donation takes.
        return CraftsmanManager::manage && itemId == pockets->idOfKey(CraftsmanManager::manage->shinyDiscItem);
    case Mode::Build: {
        // Only a material the site still lacks.
        const auto items = DeedManager::getRequiredItemsForDeed(buildingX, buildingY);
        const auto needed = DeedManager::getRequiredAmountForDeed(buildingX, buildingY);
        const auto given = DeedManager::getItemsAlreadyGivenForDeed(buildingX, buildingY);
        // The three lists run side by side by index. The list of things already given may be
        // shorter, and a missing entry counts as 0. With 10 needed and 4 given the material is
        // accepted; with 10 given it is refused.
        for (std::size_t i = 0; i < items.size() && i < needed.size(); ++i)
            if (items[i] == itemId && (i < given.size() ? given[i] : 0) < needed[i]) return true;
        return false;
    }
    default:
        break;
    }
    // Money can't be sold or swapped. The modes handled above have returned by now, so this covers
    // swapping and all the selling modes.
    if (itemId == pockets->moneyItem) return false;
    switch (mode) {
    case Mode::Swapping: {
        // The thing swapped out is dropped in the world by makeSwap, so a fish is allowed only if
        // the highlighted tile can take one. Without a highlighter or a world a fish is refused,
        // while other items pass.
        if (!item->fish) return true;
        const CharInteract* interact = CharInteract::local();
        const Object* highlighter = interact ? interact->tileHighlighter.get() : nullptr;
        const WorldManager* world = WorldManager::instance();
        return highlighter && world && world->checkIfFishCanBeDropped(highlighter->position());
    }
    case Mode::SellToTrapper:
        return trapperTakes(*pockets, *item);
    case Mode::SellToJimmy:
        // This buyer wants a minimum stack, so a smaller one is disabled from the start.
        // clickSlotForGive keeps to the same minimum when part of a stack is picked.
        return stack >= jimmyLeastStack && !item->hasFuel && !item->hasColourVariation;
    case Mode::SellToTuckshop:
        return TuckshopManager::manage && itemId == TuckshopManager::manage->specialItemId.get();
    case Mode::SellToBugComp:
        return item->bug.has_value();
    case Mode::SellToFishingComp:
        return item->fish.has_value();
    default:
        // Plain selling takes anything left, even things worth nothing; makeSaleOffer answers a
        // total of zero with its own conversation.
        return true;
    }
}

// Needs giveMenuTypeOpen and givingPost to be set first, since accepts reads the post through
// postBeingGiven. Empty slots fail accepts as well and are disabled with the rest.
void GiveNPC::blackOutNonGiveableObjects() {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    for (InventorySlot& slot : pockets->invSlots)
        if (!accepts(giveMenuTypeOpen, slot.itemNo, slot.stack)) slot.disableForGive();
}

// Sets the mode and the board post, resets the slots, disables what does not fit, and only then
// shows the window and the pockets. The order matters because each step reads what the earlier
// ones set.
void GiveNPC::OpenGiveWindow(GiveMenuType giveMenuType) {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    giveMenuTypeOpen = giveMenuType;
    const bool building = giveMenuType == Mode::Build;
    // A resident waiting on a board request of theirs takes what it asks for, in every mode.
    givingPost = -1;
    if (BulletinBoard* board = BulletinBoard::board; board && partner() >= 0)
        if (const PostOnBoard* post = board->checkMissionsCompletedForNPC(partner());
            post && (post->isTrade || post->requiredItem >= 0))
            givingPost = post->getPostIdOnBoard();
    // Choices and disabled marks left from an earlier offer are removed before the new ones are
    // worked out, since blackOutNonGiveableObjects only adds marks and never takes them off.
    clearAllSelectedSlots();
    clearAllDisabled();
    blackOutNonGiveableObjects();
    // This has to follow clearAllDisabled, which shows the drop slot again.
    showDropSlot(false);
    moneyOffer = 0;
    giveWindowOpen = true;
    // Building shows the site's materials above the offer, and the advert's free give beside it.
    if (building) fillMaterialRows();
    show(window, building);
    const RewardedAdsMgr* ads = RewardedAdsMgr::Instance;
    show(freeGiveButton, building && ads && ads->HasRewardAd);
    show(offerBar, true);
    if (Text* title = offerTitle ? offerTitle->get<Text>() : nullptr) {
        // Building has no resident to name, so the title is left blank, as it is when no details
        // are found.
        const NPCDetails* who = building ? nullptr : NPCDetails::get(partner());
        title->setText(who ? who->NPCName : std::string());
    }
    showOfferButton();
    // The pockets must count as open from here on, because onFrame cancels the offer as soon as it
    // finds the window open and invOpen false.
    pockets->invOpen = true;
    pockets->openAndCloseInv();
}

// Button 1 on a stack that can be divided chooses a part of it; any other click turns the whole
// slot on or off. Empty or disabled slots only play the refusal sound. In giveAmount, 0 means the
// whole stack.
void GiveNPC::clickSlotForGive(InventorySlot& slot, int button) {
    const Inventory* pockets = Inventory::instance();
    if (!pockets || slot.isEmpty() || slot.disabledForGive) {
        if (SoundManager* sounds = SoundManager::Instance)
            sounds->play2DSound(sounds->sounds.buttonCantPressSound.get());
        return;
    }
    const InventoryItem* item = pockets->item(slot.itemNo);
    // A single item or an unstackable one has no parts, so a right click on it acts like a left
    // click.
    const bool partsAllowed = item && item->checkIfStackable() && slot.stack > 1;
    if (button == 1 && partsAllowed) {
        // One more of the stack each right click; past the whole stack it starts again.
        const int least = giveMenuTypeOpen == Mode::SellToJimmy ? jimmyLeastStack : 1;
        // With a least amount of 1 and a stack of 3, right clicks give 1, 2, then 0 for all three,
        // then 1 again. With a least amount of 10 and a stack of 12 they give 10, 11, 0, then 10:
        // the max lifts a stored 0 to 9 before one is added.
        int next = slot.selectedForGive ? std::max(slot.giveAmount, least - 1) + 1 : least;
        // Reaching the full stack is stored as 0 instead of its size, so a stored part is always
        // smaller than the stack and takeChosen always leaves something behind for it.
        if (next >= slot.stack) next = 0;
        // Selecting comes before the amount is written, so the amount set here is the one that
        // stands.
        if (!slot.selectedForGive) slot.selectThisSlotForGive();
        slot.giveAmount = next;
        slot.changed.raise();
    } else if (slot.selectedForGive) {
        slot.deselectThisSlotForGive();
    } else {
        // The earlier choice is dropped before this slot is selected; the other way round this
        // slot would be cleared too.
        if (oneSlotMode(giveMenuTypeOpen)) clearAllSelectedSlots();
        slot.selectThisSlotForGive();
    }
    if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.inventorySound.get());
}

// The first selected slot in pocket order, not in the order of clicking, or null when none is
// selected. The single-item offers, the button and the donation name all work from it.
InventorySlot* GiveNPC::firstSelected() const {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return nullptr;
    for (InventorySlot& slot : pockets->invSlots)
        if (slot.selectedForGive) return &slot;
    return nullptr;
}

int GiveNPC::giveAmountOf(const InventorySlot& slot) const { return slot.amountForGive(); }

// Brings the caption, colour and worth into line with the current selection. onFrame calls it
// every frame the window is open, so a click only has to change the slot.
void GiveNPC::showOfferButton() {
    const bool anySelected = firstSelected() != nullptr;
    const bool valued = giveMenuTypeOpen != Mode::Give && giveMenuTypeOpen != Mode::BulletinBoard;
    // This rewrites moneyOffer and raffleTicketAmount as well as feeding the text below. Gifts and
    // board posts have no price and leave both alone.
    if (valued) getDollarValueOfGiveSlots();
    if (Text* caption = offerCaption ? offerCaption->get<Text>() : nullptr)
        caption->setText(TransLoaderHalper::ToTrans(buttonCaption(giveMenuTypeOpen, anySelected)));
    if (UiImage* back = offerButton ? offerButton->get<UiImage>() : nullptr)
        back->color = anySelected ? glm::vec4(0.455f, 0.722f, 0.306f, 1) : glm::vec4(0.91f, 0.396f, 0.31f, 1);
    if (Text* value = offerWorth ? offerWorth->get<Text>() : nullptr) {
        // Museum, swapping and building are valued above but their total is not shown. The tech
        // donation does show its worth.
        const bool sale = valued && giveMenuTypeOpen != Mode::Museum && giveMenuTypeOpen != Mode::Swapping &&
                          giveMenuTypeOpen != Mode::Build;
        value->setText(sale && anySelected ? "<sprite=11> " + format::grouped(moneyOffer) : std::string());
    }
}

void GiveNPC::onFrame() {
    if (!takesSlotClicks()) return;
    // Pockets shut some other way (their key, the menu) end the offer as the close button would.
    if (const Inventory* pockets = Inventory::instance(); pockets && !pockets->invOpen) {
        CloseAndCancel();
        return;
    }
    showOfferButton();
    if (giveMenuTypeOpen == Mode::Build) showPickedMaterials();
}

// Says a conversation through the resident last talked to. If the name is unknown or nobody is
// there it does nothing, so an offer can end without a word being said.
void GiveNPC::talk(const std::string& conversation) {
    const ConversationObject* said = ConversationAssets::get(conversation);
    ConversationManager* runner = ConversationManager::manage;
    if (!said || !runner || !runner->lastConversationTarget) return;
    runner->TalkToNPC(runner->lastConversationTarget.get(), said, false, true);
}

// Ends the offer in the way its mode calls for. Giving, swapping and building finish with their
// slots here, but the museum and sale paths keep the selection, because donateItemToMuseum,
// sellItemsAndEmptyGiveSlots or donateTechItems still needs it once the talk is settled.
void GiveNPC::CloseAndMakeOffer() {
    Inventory* pockets = Inventory::instance();
    if (!pockets || !takesSlotClicks()) return;
    hideWindowAndPockets();
    // Read before the switch, as several branches clear the selection. The pointer is to a slot in
    // the pockets, so it remains usable after the slot is deselected.
    InventorySlot* first = firstSelected();
    const Mode mode = giveMenuTypeOpen;
    switch (mode) {
    case Mode::Give:
    case Mode::BulletinBoard:
        makeGiveOffer(first);
        clearAllSelectedSlots();
        break;
    case Mode::Swapping:
        makeSwap(first);
        break;
    case Mode::Build:
        makeBuildOffer();
        clearAllSelectedSlots();
        // No talk follows unless the site is now complete: the player is free again after the cool-down.
        if (MenuButtonsTop* bar = MenuButtonsTop::menu) bar->closeButtonDelay(MenuButtonsTop::closeCoolDown);
        break;
    case Mode::Museum:
        if (!first) {
            clearAllDisabled();
            giveWindowOpen = false;
            return;
        }
        makeMuseumOffer();
        break;
    default:
        makeSaleOffer();
        break;
    }
    clearAllDisabled();
    giveWindowOpen = false;
    // A swap or an unfinished building site may start no talk. In that case the network is told
    // here that the player has stopped talking; with a conversation running this is left alone.
    if (ConversationManager* runner = ConversationManager::manage)
        if (!ConversationManager::IsConversationActive())
            runner->CheckIfLocalPlayerWasTalkingToNPCAndSetNetworkStopTalkingAfterConversationEnds();
}

// Cancelling is an offer with nothing selected, so each mode's empty-handed path runs: a resident
// says that nothing was given, and a swap drops the new catch. The selection must therefore be
// cleared before the call.
void GiveNPC::CloseAndCancel() {
    clearAllSelectedSlots();
    moneyOffer = 0;
    CloseAndMakeOffer();
    if (MenuButtonsTop* bar = MenuButtonsTop::menu) bar->closeButtonDelay(0.15f);
}

// Tests in turn for an empty hand, a board post, a wrong item or too few, and an item the resident
// refuses; only what passes all of these is thanked for and taken. In every refusal the item stays
// in the pockets.
void GiveNPC::makeGiveOffer(InventorySlot* first) {
    const int npc = partner();
    const NPCDetails* details = NPCDetails::get(npc);
    if (!first || first->isEmpty()) {
        talk(details && details->IsTodayMyBirthday() ? noBirthdayGiftGivenConversation : noItemToGiveConversation);
        return;
    }
    if (postBeingGiven()) {
        makePostOffer(*first);
        return;
    }
    const Inventory* pockets = Inventory::instance();
    NPCRequest* request = NPCRequest::of(npc);
    const int n = giveAmountOf(*first);
    // The chosen part counts, not the whole stack: with 3 wanted, choosing 2 out of 10 gets the
    // wrong-item answer.
    if (!request || !request->checkIfItemMatchesRequest(first->itemNo) || n < request->desiredAmount) {
        talk(pick(givenItemIncorrectConversation));
        return;
    }
    const InventoryItem* item = pockets->item(first->itemNo);
    ConversationManager* runner = ConversationManager::manage;
    NPCAI* target = runner ? runner->lastConversationTarget.get() : nullptr;
    const auto isFood = [&](const std::string& key) {
        // An empty key is ruled out first, so a resident without such a food never matches by
        // accident.
        return details && !key.empty() && pockets->idOfKey(key) == first->itemNo;
    };
    if (!request->checkIfNPCAccepts(first->itemNo)) {
        // A hated food costs one relationship level and has its own conversations; other refused
        // items only use the dislike pool. Either way the request fails.
        const bool hated = details && isFood(details->hatedFood);
        if (hated)
            if (NPCStatus* status = NPCManager::status(npc)) status->addToRelationshipLevel(-1);
        if (runner && target)
            runner->TalkToNPC(target, pickFrom(hated ? "givenHatedFood" : "givenDislikeFood", first->itemNo), false,
                              true);
        request->failRequest(npc);
        return;
    }
    // The thanks completes the request and hands the reward over. A resident handed its favourite food
    // says so; otherwise it thanks in its own words, for a birthday present or for a request, and only
    // a resident without words of its own uses the common thanks.
    const auto ownThanks = [&]() -> const ConversationObject* {
        if (!details) return nullptr;
        if (details->IsTodayMyBirthday() && !details->completeBirthdayConvos.empty())
            return ConversationAssets::get(details->completeBirthdayConvos.front());
        if (!details->completeRequestConvos.empty())
            return ConversationAssets::get(details->completeRequestConvos.front());
        return nullptr;
    };
    const ConversationObject* thanks = nullptr;
    if (isFood(details ? details->favouriteFood : std::string()))
        thanks = pickFrom("givenFavouriteFood", first->itemNo);
    else
        thanks = ownThanks();
    // The last resort when neither the favourite food pool nor the resident's own words gave a
    // conversation.
    if (!thanks) thanks = ConversationAssets::get(pick(givenCorrectItemConversation));
    if (runner && target && thanks) runner->TalkToNPC(target, thanks, false, true);
    storeRewardValue(item);
    // Only the wanted amount leaves, however much was selected: with 2 wanted from a stack of 5, 3
    // stay.
    first->updateSlotContentsAndRefresh(first->itemNo, first->stack - request->desiredAmount);
    // The slot just changed may be the one in hand, so the held item is refreshed.
    if (Inventory* own = Inventory::instance()) own->equipNewSelectedSlot();
}

// The post is looked up afresh on each call, so one that was completed or has expired since the
// window opened gives null, as does an index outside the board's list. The resident's own request
// then applies instead.
PostOnBoard* GiveNPC::postBeingGiven() const {
    BulletinBoard* board = BulletinBoard::board;
    if (!board || givingPost < 0 || givingPost >= static_cast<int>(board->attachedPosts.size())) return nullptr;
    PostOnBoard& post = board->attachedPosts[static_cast<std::size_t>(givingPost)];
    return post.completed || post.checkIfExpired() ? nullptr : &post;
}

void GiveNPC::makePostOffer(InventorySlot& first) {
    BulletinBoard* board = BulletinBoard::board;
    const PostOnBoard* post = postBeingGiven();
    const BullitenBoardPost* words = board && post ? board->getPostPostsById(givingPost) : nullptr;
    if (!words) return;
    const int offered = first.itemNo;
    std::string answer;
    bool handedIn = false;
    if (!post->isTrade) {
        // A plain post needs the right item in at least the required amount, again counting only
        // the chosen part. Trade posts check the kind of item and no amount.
        handedIn = offered == post->requiredItem && giveAmountOf(first) >= post->requireItemAmount;
        answer = handedIn ? words->onGivenItemConvo : pick(givenItemIncorrectConversation);
    } else if (!post->checkIfTradeItemIsDifferent(offered)) {
        answer = words->onGivenSameItemForTradeConvo;
    } else {
        handedIn = post->checkIfTradeItemIsOk(offered);
        answer = handedIn ? words->onGivenItemConvo : words->onGivenWrongTypeForTradeConvo;
    }
    // The poster's thanks carries the reward action, which asks the host to complete the request;
    // what was asked for leaves the pockets once the host has agreed.
    if (handedIn) board->handInWithOffer(givingPost, post->isTrade ? offered : -1);
    talk(answer);
}

// The catch that did not fit is not stored in this class. Its id is read from the opening of the
// celebration's full-pockets conversation, and -1 means that there is none.
int GiveNPC::swapCatchItem() {
    const BugAndFishCelebration* celebration = BugAndFishCelebration::bugAndFishCel;
    const ConversationObject* convo = celebration ? ConversationAssets::get(celebration->inventoryFullConvo) : nullptr;
    return convo ? convo->targetOpenings.talkingAboutItem : -1;
}

// With a slot chosen, its contents are dropped and the catch takes their place; with none chosen,
// the catch itself is dropped. The drop goes from the player to the highlighted tile, or to the
// player's own position when nothing is highlighted.
void GiveNPC::makeSwap(InventorySlot* first) {
    Inventory* pockets = Inventory::instance();
    CharMovement* local = localChar();
    const CharInteract* interact = CharInteract::local();
    const Object* highlighter = interact ? interact->tileHighlighter.get() : nullptr;
    if (!pockets || !local) return;
    const vec3 from = local->object().position();
    const vec3 toward = highlighter ? highlighter->position() : from;
    const int caught = swapCatchItem();
    if (first && !first->isEmpty()) {
        // The drop is sent before the slot is overwritten, as it needs the old item and its full
        // stack. Without a catch the slot is then set to -1 with a stack of 0.
        local->CmdDropItem(first->itemNo, first->stack, from, toward);
        first->updateSlotContentsAndRefresh(caught, caught >= 0 ? 1 : 0);
        pockets->equipNewSelectedSlot();
    } else if (caught >= 0) {
        local->CmdDropItem(caught, 1, from, toward);
    }
    clearAllSelectedSlots();
}

// Counts kinds, not slots. Slots holding A, A and B give a reward count of 2 and the conversation
// for many with doubles; A and A alone count as 1 and get the single conversation. The pockets are
// used unchecked because CloseAndMakeOffer has already returned if there are none.
void GiveNPC::makeMuseumOffer() {
    const Inventory* pockets = Inventory::instance();
    std::vector<int> different;
    bool doubles = false;
    for (const InventorySlot& slot : pockets->invSlots) {
        if (!slot.selectedForGive || slot.isEmpty()) continue;
        if (std::find(different.begin(), different.end(), slot.itemNo) != different.end())
            doubles = true;
        else
            different.push_back(slot.itemNo);
    }
    museumDonateReward = static_cast<int>(different.size());
    talk(different.size() > 1 ? (doubles ? museumManyWithDoublesConversation : museumManyConversation)
                              : museumOneConversation);
}

// Works on the selection that makeMuseumOffer left in place. Each kind is donated once and later
// slots of the same kind stay in the pockets, so choosing A, A and B donates two and adds 200
// permit points.
void GiveNPC::donateItemToMuseum() {
    Inventory* pockets = Inventory::instance();
    CharMovement* local = localChar();
    if (!pockets) return;
    std::vector<int> donated;
    for (InventorySlot& slot : pockets->invSlots) {
        if (!slot.selectedForGive || slot.isEmpty()) continue;
        if (std::find(donated.begin(), donated.end(), slot.itemNo) != donated.end()) continue;
        if (local) local->CmdDonateItemToMuseum(slot.itemNo, pockets->playerName);
        // The id is noted before the slot is emptied, because both the duplicate test and the
        // points depend on it.
        donated.push_back(slot.itemNo);
        slot.empty();
    }
    clearAllSelectedSlots();
    pockets->equipNewSelectedSlot();
    PermitPointsManager::addPoints(static_cast<int>(donated.size()) * 100);
}

// Names only the first selected slot, even when several are offered. It must be asked while the
// selection still stands; afterwards it gives an exclamation mark.
std::string GiveNPC::getDonationName() const {
    const InventorySlot* first = firstSelected();
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = first && pockets ? pockets->item(first->itemNo) : nullptr;
    return item ? item->getInvItemName() : std::string("!");
}

void GiveNPC::storeRewardValue(const InventoryItem* given) {
    if (!given) {
        storedReward = 1000;
        return;
    }
    const int v = given->value;
    // Twice the value plus a random extra between half and twice the value. For an item worth 100
    // that is 200 plus a draw from 50 up to 200.
    storedReward = 2 * v + Random::range(v / 2, 2 * v);
}

// Slots that still hold a part amount are reset too, even when not selected, so an old amount
// can't carry over into the next offer.
void GiveNPC::clearAllSelectedSlots() {
    if (Inventory* pockets = Inventory::instance())
        for (InventorySlot& slot : pockets->invSlots)
            if (slot.selectedForGive || slot.giveAmount) slot.deselectThisSlotForGive();
}

// Also brings the drop slot back, which makes this the counterpart of both steps taken on opening:
// disabling slots and hiding the drop slot.
void GiveNPC::clearAllDisabled() {
    showDropSlot(true);
    if (Inventory* pockets = Inventory::instance())
        for (InventorySlot& slot : pockets->invSlots)
            if (slot.disabledForGive) slot.clearDisable();
}

void GiveNPC::completeRequest() { clearAllSelectedSlots(); }

} // namespace fm

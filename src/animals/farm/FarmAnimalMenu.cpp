// The buy-and-name window of an animal: the kind and its price, a name to give it (one offered at
// random), and the buy and cancel buttons.
#include "animals/farm/FarmAnimalMenu.h"
#include "presentation/camera/CameraController.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/AnimalVariation.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalBoxChecker.h"
#include "animals/farm/FarmAnimalJournal.h"
#include "engine/core/Fault.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/ConversationObject.h"
#include "residents/schedule/Locations.h"
#include "trade/give/GiveNPC.h"
#include "trade/shop/ShopBuyDrop.h"
#include "ui/buttons/InvButton.h"
#include "ui/journal/MenuButtonsTop.h"

namespace fm {

// The one window that the static functions work on. It is null until a window is created, so they
// test it first.
FarmAnimalMenu* FarmAnimalMenu::menu = nullptr;

namespace {

// Null with no animal manager; price and openAnimalMenu both look a kind up through here.
const Object* kindTemplate(int animalId) {
    const AnimalManager* animals = AnimalManager::manage;
    return animals ? animals->templateOf(animalId) : nullptr;
}

/// The resident who sells animals, and the kind of the pups it finds homes for.
constexpr int kAnimalSeller = 7, kPetKind = 19;

/// The seller answers when the window closes; with no seller (or no such talk) the talk simply ends.
void sellerSays(const char* conversation) {
    ConversationManager* runner = ConversationManager::manage;
    if (!runner) return;
    const ConversationObject* said = ConversationAssets::find(conversation);
    // The talk needs all three: a last conversation partner, that partner being the seller, and a
    // conversation found under the name. If one is missing, the player's current talk is ended
    // instead.
    if (NPCAI* seller = runner->lastConversationTarget.get(); seller && seller->NPCNo == kAnimalSeller && said)
        runner->TalkToNPC(seller, said, false, true);
    else
        runner->CheckIfLocalPlayerWasTalkingToNPCAndSetNetworkStopTalkingAfterConversationEnds();
}

// Ties a button press to a method of the menu. A missing control, or one without an InvButton, is
// passed over. The handler holds the menu by reference, so the menu must outlive the subscription.
void onPress(Object* control, FarmAnimalMenu& menu, void (FarmAnimalMenu::*act)()) {
    if (!control) return;
    if (auto* button = control->get<InvButton>())
        button->onButtonPress.subscribe(&menu, [&menu, act] { (menu.*act)(); });
}

} // namespace

void FarmAnimalMenu::onCreate() { menu = this; }

void FarmAnimalMenu::onDestroy() {
    // Only the current window clears the pointer: an older one destroyed after a newer one was
    // created leaves the newer one in place.
    if (menu == this) menu = nullptr;
}

void FarmAnimalMenu::onStart() {
    setUpRandomNames();
    if (!checkForAnimalPos) {
        // Wide and tall enough for a whole shop floor about the buyer, wherever in it they stand.
        Object* area = Scene::current().create("BoxInShopCheck", objectPtr());
        auto* checker = area->add<FarmAnimalBoxChecker>();
        checker->size = vec3(8, 3, 10);
        checkForAnimalPos = Ref<FarmAnimalBoxChecker>(checker);
    }
    buildJournalPage();
    onPress(buyButton.get(), *this, &FarmAnimalMenu::buyAnimalAndName);
    onPress(cancelButton.get(), *this, &FarmAnimalMenu::cancleNameAndBuyButton);
    if (farmAnimalMenu) farmAnimalMenu->setActive(false);
    if (!selectorTrans) selectorTrans = Scene::current().create("FarmSelector");
}

void FarmAnimalMenu::setUpRandomNames() {
    // A list that already has names is kept as it is.
    if (!randomNames.empty()) return;
    randomNames = {"Biscuit", "Pepper",   "Clover",  "Juniper", "Maple",  "Pickle", "Bramble", "Sorrel", "Tansy",
                   "Puddle",  "Crumpet",  "Thistle", "Wren",    "Bean",   "Nutmeg", "Pip",     "Rosie",  "Fennel",
                   "Button",  "Dumpling", "Hazel",   "Marlo",   "Toffee", "Sprout", "Willow",  "Basil",  "Ginger"};
}

// Counts the journal page as well as the purchase window, so true does not by itself mean that a
// purchase is under way.
bool FarmAnimalMenu::farmAnimalMenuOpen() { return menu && (menu->open_ || menu->journalOpen_); }

// The price is the base value on the kind's template. An unknown kind gives 0, which
// buyAnimalAndName treats as free.
int FarmAnimalMenu::price() const {
    const Object* source = kindTemplate(animalCurrentlyBuying);
    const FarmAnimal* part = source ? source->get<FarmAnimal>() : nullptr;
    return part ? part->baseValue : 0;
}

std::string FarmAnimalMenu::getRandomName() const {
    // With no names to offer the field starts empty, and the purchase is refused until the player
    // types one.
    if (randomNames.empty()) return {};
    return randomNames[static_cast<std::size_t>(Random::range(0, static_cast<int>(randomNames.size())))];
}

std::string FarmAnimalMenu::getLastAnimalName() const { return newAnimalName ? newAnimalName->text : std::string(); }

// All checks come before any state changes, so an unknown kind leaves the window as it was. The
// kind and look are stored first, because the texts, picture and price below are drawn from them.
void FarmAnimalMenu::openAnimalMenu(int animalId, int variation) {
    FarmAnimalMenu* self = menu;
    const Object* source = kindTemplate(animalId);
    if (!self || !source || !source->get<FarmAnimal>() || !self->farmAnimalMenu) return;
    self->open_ = true;
    // Forgets the stall of an earlier opening; openAnimalMenuForStall sets its own after this
    // call.
    self->buyingFrom_ = {};
    self->animalCurrentlyBuying = animalId;
    const AnimalVariation* coats = source->get<AnimalVariation>();
    const int looks = coats ? coats->looks() : 0;
    // With three looks, 0 to 2 are taken as asked, while -1 or 3 leads to a random one. A kind
    // with no looks gets -1.
    if (variation >= 0 && variation < looks)
        self->setAnimalVariation = variation;
    else
        self->setAnimalVariation = looks > 0 ? Random::range(0, looks) : -1;
    const AnimalAI* ai = source->get<AnimalAI>();
    std::string kind = ai ? ai->animalName : std::string();
    // The adjective list has its own length, so the look is checked against it too. Look 1 with
    // the adjectives "Brown" and "Spotted" turns "Cow" into "Spotted Cow"; a look past the end
    // shows the plain kind.
    if (coats && self->setAnimalVariation >= 0 &&
        self->setAnimalVariation < static_cast<int>(coats->variationAdjective.size()))
        kind = coats->variationAdjective[static_cast<std::size_t>(self->setAnimalVariation)] + " " + kind;
    if (self->animalKindText) self->animalKindText->setText(kind);
    if (UiImage* picture = self->buyAnimalImage.get())
        showFarmAnimalPicture(*picture, animalId, self->setAnimalVariation);
    // Switched on before the bar is filled, so that a button hidden by an earlier opening comes
    // back and the bar has the last word.
    if (self->buyButton) self->buyButton->setActive(true);
    if (AnimalShopBar* bar = self->shopBar.get()) {
        // Only the host knows the island's houses; a kind that lives in none shows no count. With a
        // count, the bar offers the buy button only while a house of the kind stands free.
        const int free = AnimalShopBar::freeHousesFor(animalId);
        // A count of 0 still shows the bar; only a negative count hides it.
        bar->object().setActive(free >= 0);
        if (free >= 0) bar->showKind(animalId, free);
    }
    if (self->animalCostText) self->animalCostText->setText("<sprite=11> " + format::grouped(self->price()));
    if (self->newAnimalName) self->newAnimalName->setText(self->getRandomName());
    self->farmAnimalMenu->setActive(true);
    if (SoundManager::Instance) SoundManager::Instance->soundOnOpenWindow();
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closed = false;
    // The camera comes close while the new animal is named, and goes back when the window closes.
    if (CameraController* camera = CameraController::control) camera->zoomInOnAnimalHouse();
}

void FarmAnimalMenu::openAnimalMenuForStall() {
    GiveNPC* give = GiveNPC::give;
    ShopBuyDrop* stall = give ? give->dropToBuy.get() : nullptr;
    if (!menu || !stall || !stall->isAnimalStall()) return;
    // The stall names only the kind; -1 leaves the look to chance.
    openAnimalMenu(stall->animalKind(), -1);
    // Set after the opening, which clears this field, and only if the window is open.
    if (menu->open_) menu->buyingFrom_ = Ref<ShopBuyDrop>(stall);
}

void FarmAnimalMenu::buyAnimalAndName() {
    // Closing the window clears the flag, so a second press after a purchase takes no more money.
    if (!open_) return;
    SoundManager* sounds = SoundManager::Instance;
    Inventory* pockets = Inventory::instance();
    const std::string name = getLastAnimalName();
    const int cost = price();
    // No name, not the money for it, or no free house for it: the button says no and the window stays.
    const bool offered = !buyButton || buyButton->activeSelf();
    // A wallet that holds exactly the price is enough: 500 pays for 500. The state of the buy
    // button stands for the free house, and a window without such a button passes that test.
    if (name.empty() || !pockets || pockets->wallet < cost || !offered) {
        if (sounds) sounds->play2DSound(sounds->sounds.buttonCantPressSound.get());
        return;
    }
    // The price is widened to 64 bits before its sign is turned, so a cost of 500 changes the
    // wallet by -500.
    pockets->changeWallet(-static_cast<std::int64_t>(cost), true);
    // The animal shop's keeper counts what was spent with it.
    if (NPCManager* roster = NPCManager::manage)
        if (NPCAI* vendor = roster->getVendorNPC(Locations::Animal_Shop))
            if (NPCStatus* keeper = NPCManager::status(vendor->NPCNo)) keeper->moneySpentAtStore += cost;
    if (cost > 0) {
        // The two tasks count different things: an animal bought for 500 adds 1 to the first and
        // 500 to the second.
        DailyTaskGenerator::doATask(DailyTaskGenerator::BuyAnAnimal, 1);
        DailyTaskGenerator::doATask(DailyTaskGenerator::BuyItems, cost);
        if (NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && sharer->localChar) {
            CharMovement& buyer = *sharer->localChar;
            const Object* at = spawnFarmAnimalPos.get();
            // At the buyer, a step ahead, when the shop has no spot for boxes.
            const vec3 where = at ? at->position() : buyer.object().position() + buyer.object().forward() * 1.6f;
            // The identity rotation, with w first, is used when there is no spot to copy a
            // rotation from.
            const quat turn = at ? at->rotation() : quat(1, 0, 0, 0);
            buyer.CmdSpawnAnimalBox(animalCurrentlyBuying, setAnimalVariation, name, where, turn);
        }
        // A stall that started the purchase shows its animal sold.
        if (ShopBuyDrop* stall = buyingFrom_.get()) stall->buyTheItem();
        moveCameraToAnimalBox();
    }
    // Read before the stall is forgotten on the next line, because the choice of talk at the end
    // still needs it.
    const bool fromStall = buyingFrom_.get() != nullptr;
    buyingFrom_ = {};
    if (GiveNPC* give = GiveNPC::give; give && fromStall) give->dropToBuy = {};
    // The window closes before the seller speaks, so its camera and input are given back before
    // the next talk begins.
    closeAnimalMenu();
    // A free animal is handed over without the keeper's word on it.
    if (cost > 0)
        sellerSays(fromStall ? "HerderAnimalBought" : "HerderPupBought");
    else if (ConversationManager* runner = ConversationManager::manage)
        runner->CheckIfLocalPlayerWasTalkingToNPCAndSetNetworkStopTalkingAfterConversationEnds();
}

void FarmAnimalMenu::cancleNameAndBuyButton() {
    // Does nothing once the window is closed, so a late press cannot start the cancel talk after a
    // purchase.
    if (!open_) return;
    buyingFrom_ = {};
    closeAnimalMenu();
    sellerSays("HerderPupCancelled");
}

void FarmAnimalMenu::closeAnimalMenu() {
    if (!open_) return;
    // Cleared ahead of the calls below, so that anything they run which asks farmAnimalMenuOpen no
    // longer counts this purchase. The guard above makes a repeated close do nothing.
    open_ = false;
    if (CameraController* camera = CameraController::control) camera->stopZoomInOnAnimalHouse();
    // An edit still in progress is ended before its field is hidden with the window.
    if (newAnimalName && newAnimalName->focused()) newAnimalName->endEdit();
    if (farmAnimalMenu) farmAnimalMenu->setActive(false);
    if (SoundManager::Instance) SoundManager::Instance->soundOnCloseWindow();
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(0.15f);
}

// The checker is moved to the local player for each question, so it covers the shop they stand in.
// False also comes back when there is no checker or no local player.
bool FarmAnimalMenu::checkIfAnimalBoxIsInShop() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!checkForAnimalPos || !sharer || !sharer->localChar) return false;
    checkForAnimalPos->object().setPosition(sharer->localChar->object().position());
    // The physics side must take in the new position first, or the test below would look where the
    // checker stood before.
    Physics::syncTransforms();
    return checkForAnimalPos->checkIfAnimalIsInBuilding();
}

void FarmAnimalMenu::moveCameraToAnimalBox() {
    // Stopping the earlier routine leaves one in charge of the camera. Otherwise the first could
    // turn the camera back to the player while the second still shows the new box.
    stopRoutines("boxCamera");
    startRoutine(moveCameraToBoxWhileInConvo(), "boxCamera");
}

Routine FarmAnimalMenu::moveCameraToBoxWhileInConvo() {
    CameraController* camera = CameraController::control;
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    // With no spot for boxes the camera is left alone, even though the box itself is then placed
    // ahead of the buyer.
    if (!spawnFarmAnimalPos || !camera || !sharer || !sharer->localChar) co_return;
    camera->SetFollowTransform(spawnFarmAnimalPos.get(), 0.15f);
    // The purchase starts this routine before the seller's talk, so one frame passes before the
    // first look at whether a conversation is active.
    co_await nextFrame();
    while (ConversationManager::IsConversationActive()) co_await nextFrame();
    // The camera and the local player are looked up again, since either may have gone during the
    // conversation.
    if (CameraController* still = CameraController::control; still && sharer->localChar)
        still->SetFollowTransform(sharer->localChar->objectPtr(), 0.15f);
}

REGISTER_BEHAVIOUR(FarmAnimalMenu)

} // namespace fm

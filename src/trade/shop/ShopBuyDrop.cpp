#include "trade/shop/ShopBuyDrop.h"

#include "animals/AnimalAI.h"
#include "animals/farm/FarmAnimal.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/Model.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Format.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldLabel.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/CropPricing.h"
#include "items/catalogue/Inventory.h"
#include "items/loot/InventoryItemLootTable.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/effects/ParticleManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "trade/ShopManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/randomobjects/RandomObjectGenerator.h"
#include "trade/shop/CopyShopItem.h"
#include "trade/shop/SpriteLookAtCam.h"
#include "trade/shop/StallTagLayout.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ClothingDisplay.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {

std::vector<ShopBuyDrop*>& live() {
    static std::vector<ShopBuyDrop*> list;
    return list;
}

const InventoryItem* itemOf(int id) {
    const Inventory* pockets = Inventory::instance();
    return pockets ? pockets->item(id) : nullptr;
}

int idOf(const InventoryItem* item) { return item ? item->getItemId() : -1; }

/// Where the shown item rests: on top of the stand, or on the floor for furniture.
constexpr float kStandTop = 0.95f;
/// A price tag hangs from the stand's front edge, this far from the stall's middle toward the camera,
/// so it reads over the stand's apron and leaves the goods behind it, and the wall behind them, clear.
constexpr float kTagForward = 0.38f;
/// A price tag's card is as wide as its price, with this margin, and never narrower than the least.
constexpr float kTagMargin = 14.0f;
constexpr float kTagLeastWidth = 36.0f;
/// Price tags show for the stalls this near the player, so a room of stalls does not bury itself in cards.
constexpr float kTagsShownWithin = 5.0f;
/// A floating picture hangs this high over its stall, at eye height, so it reads across the shop.
constexpr float kPictureHeight = 1.7f;
/// Goods are shown larger than life so that they read from across the shop.
constexpr float kShownScale = 1.6f;
/// The dummies of a clothes stall, and how big the dress form stands on the stall's top.
constexpr const char* kDressFormModel = "models/crafted/dressForm.json";
constexpr const char* kHatStandModel = "models/displays/hatStand.json";
constexpr float kDummyScale = 0.75f;
/// An animal on its stall, larger than life but less so than the goods.
constexpr float kShownAnimalScale = 1.3f;
/// A stall counts as in front within this reach of the player's probe point.
constexpr float kReach = 1.6f;
/// Bounds the catalogue redraws of a stall whose filter no row fits.
constexpr int kMostRedraws = 4096;
/// The small puff of a stall selling out, and how many of it.
constexpr int kSoldPuff = 3, kSoldPuffCount = 10;

/// A recipe a stall may sell: made at a bench or a station a player owns, not a deed, and not one
/// that a quest, a skill level, a licence or the first day teaches.
bool sellableRecipe(const InventoryItem& item) {
    if (!item.craftable || item.isDeed || item.craftable->isDeed) return false;
    const Recipe& r = *item.craftable;
    using C = CraftingMenuType;
    for (C blocked :
         {C::CookingTable, C::CraftingShop, C::Blocked, C::NickShop, C::RaffleBox, C::KiteTable, C::SkyFestRaffleBox})
        if (r.workPlaceConditions == blocked) return false;
    if (r.learnThroughQuest || r.learnThroughLevels || r.learnThroughLicence) return false;
    return !CharLevelManager::checkIfIsInStartingRecipes(item.getItemId());
}

} // namespace

const std::vector<ShopBuyDrop*>& ShopBuyDrop::all() { return live(); }

std::int32_t ShopBuyDrop::stockSeed(glm::vec3 p, std::int32_t mineSeed, int day, int week, int year) {
    const auto x = static_cast<std::int32_t>(std::trunc(p.x));
    const auto y = static_cast<std::int32_t>(std::trunc(p.y));
    const auto z = static_cast<std::int32_t>(std::trunc(p.z));
    const std::int32_t q = z == 0 ? 0 : x / z;
    const auto lift = static_cast<std::int32_t>(std::trunc(p.y + static_cast<float>(q)));
    std::uint32_t s = static_cast<std::uint32_t>(mineSeed);
    for (std::int32_t part : {x, z, y, week * day, year, lift}) s += static_cast<std::uint32_t>(part);
    return static_cast<std::int32_t>(s);
}

// ---------------------------------------------------------------- stock

void ShopBuyDrop::changeItem() {
    destroyShown();
    const WorldManager* world = WorldManager::instance();
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!world) return;
    const std::int32_t mine = sharer ? sharer->mineSeed.get() : 0;
    Random::seed(stockSeed(object().position(), mine, world->day, world->week, world->year));
    // Nothing may draw between the seeding and the choice, or the peers would disagree.
    const int id = (!stall.canSell.empty() || stall.sellsSeasonsCrops) ? itemOfTable() : generateRandomItem();
    createItem(id);
}

int ShopBuyDrop::itemOfTable() {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return -1;
    InventoryItemLootTable table;
    table.name = "stall";
    if (stall.sellsSeasonsCrops) {
        const WorldManager* world = WorldManager::instance();
        const int season = world ? std::clamp(world->month, 1, 4) - 1 : 0;
        std::vector<int> inSeason;
        if (ShopManager* shops = ShopManager::manage)
            for (int seed : shops->allSeeds) {
                const InventoryItem* item = itemOf(seed);
                const auto facts = item ? CropPricing::factsOf(*item) : std::nullopt;
                if (facts && facts->canAppearInShops && facts->seasons[static_cast<std::size_t>(season)])
                    inSeason.push_back(seed);
            }
        table.autoFillFromArray(inSeason, *pockets);
    } else {
        for (std::size_t i = 0; i < stall.canSell.size(); ++i) {
            const int id = pockets->idOfKey(stall.canSell[i]);
            if (id < 0) continue;
            table.itemsInLootTable.push_back(id);
            table.rarityPercentage.push_back(i < stall.canSellWeights.size() ? stall.canSellWeights[i] : 1.0f);
        }
    }
    if (table.itemsInLootTable.empty()) return -1;
    return table.getRandomDropFromTable();
}

int ShopBuyDrop::generateRandomItem() const {
    RandomObjectGenerator* random = RandomObjectGenerator::generate;
    if (stall.filtered()) {
        if (!random) return -1;
        // Each set filter draws in turn, and a later one overwrites an earlier one.
        int id = -1;
        if (stall.shirtOnly) id = idOf(random->getRandomShirtOrDressForShop(false));
        if (stall.hatsOnly) id = idOf(random->getRandomHat(false));
        if (stall.pantsOnly) id = idOf(random->getRandomPants(false));
        if (stall.shoesOnly) id = idOf(random->getRandomShoes(false));
        if (stall.faceAccessoriesOnly) id = idOf(random->getRandomFaceItem(false));
        if (stall.furnitureOnly)
            id = idOf(stall.furnitureOnTop ? random->getRandomOnTopFurniture(false)
                                           : random->getRandomFurnitureForShop(false));
        return id;
    }
    const Inventory* pockets = Inventory::instance();
    const int rows = pockets ? static_cast<int>(pockets->allItems.size()) : 0;
    for (int tries = 0; tries < kMostRedraws && rows > 0; ++tries) {
        const int id = Random::range(0, rows);
        if (fitsStall(id)) return id;
    }
    return -1;
}

bool ShopBuyDrop::fitsStall(int itemId) const {
    const InventoryItem* item = itemOf(itemId);
    if (!item || item->inert) return false;
    if (stall.recipesOnly) return sellableRecipe(*item);
    if (stall.flooringOnly || stall.wallPaperOnly)
        return item->equipable && ((stall.flooringOnly && item->equipable->flooring) ||
                                   (stall.wallPaperOnly && item->equipable->wallpaper));
    return item->isATool;
}

void ShopBuyDrop::refreshItem() {
    if (myItemId != -1) return;
    destroyShown();
    createItem(previouslyStocked);
}

// ---------------------------------------------------------------- display

void ShopBuyDrop::destroyShown() {
    if (shownObject_) shownObject_->destroy();
    shownObject_ = {};
    if (copyTo_) copyTo_->disable();
}

void ShopBuyDrop::placeCopy() {
    if (copyTo_ || stall.copyTo.empty()) return;
    const Object* source = Scene::current().findTemplate(stall.copyTo);
    if (!source) return;
    // The mirror stands by the stand, its glass toward the shopper.
    Object* mirror = Scene::current().instantiate(*source, &object());
    mirror->setLocalPosition(stall.copyToAt);
    mirror->setLocalEulerAngles({0, stall.copyToYaw, 0});
    mirror->setLayer(object().layer(), true);
    copyTo_ = mirror->get<CopyShopItem>();
}

void ShopBuyDrop::createItem(int itemId) {
    myItemId = itemId;
    const InventoryItem* item = itemOf(itemId);
    if (!item) {
        showTag("");
        return;
    }
    if (showOnDummy(*item)) return;
    if (showPicture(*item)) return;
    std::string address = item->altDropModel.empty() ? item->model : item->altDropModel;
    // A head item shows as worn; one worn through a template of its own (with its companions) shows its model.
    if (item->equipable && (item->equipable->hat || item->equipable->face) && !item->equipable->hatPrefab.empty() &&
        item->equipable->hatPrefab.front() != '@')
        address = item->equipable->hatPrefab;
    if (stall.recipesOnly) address = "models/displays/blueprintRoll.json";
    if (!address.empty()) {
        Object* shown = Model::load(address)->spawn(&object());
        // Furniture stands on the floor; everything else rests on the stand, turned a little to the door.
        shown->setLocalPosition(vec3(0, stall.furnitureOnly ? 0.0f : kStandTop, 0));
        shown->setLocalEulerAngles({0, stall.furnitureOnly ? 0.0f : 25.0f, 0});
        if (!stall.furnitureOnly) shown->setLocalScale(vec3(kShownScale));
        shown->setLayer(object().layer(), true);
        shownObject_ = shown;
    }
    showTag(priceTagText());
}

bool ShopBuyDrop::showPicture(const InventoryItem& item) {
    if (stall.spriteDrop.empty() || stall.furnitureOnly) return false;
    const Object* source = Scene::current().findTemplate(stall.spriteDrop);
    if (!source) return false;
    Object* shown = Scene::current().instantiate(*source, &object());
    auto* picture = shown->get<SpriteLookAtCam>();
    if (picture) {
        picture->changeSprite(item.getItemId());
        if (stall.recipesOnly) picture->setAsBluePrint();
    }
    shown->setLocalPosition(vec3(0, kPictureHeight, 0));
    shown->setLayer(object().layer(), true);
    shownObject_ = shown;
    showTag(priceTagText());
    return true;
}

Object* spawnDressedDummy(Object* parent, const InventoryItem& item, int layer) {
    const bool head = item.equipable && (item.equipable->hat || item.equipable->face);
    Object* shown = Model::load(head ? kHatStandModel : kDressFormModel)->spawn(parent, true);
    auto* dummy = shown->add<ClothingDisplay>();
    dummy->fitTo(*shown);
    // What the dummy is dressed in takes the dummy's layer.
    shown->setLayer(layer, true);
    dummy->updateStatus(item.getItemId());
    return shown;
}

bool ShopBuyDrop::showOnDummy(const InventoryItem& item) {
    // A clothes stall dresses a small dress form (a hat stand for what is worn on the head), so a
    // garment reads as clothing from across the shop rather than as a heap of cloth.
    if (!stall.sellsClothing() || !item.equipable || !item.equipable->cloths) return false;
    const bool head = item.equipable->hat || item.equipable->face;
    Object* shown = spawnDressedDummy(&object(), item, object().layer());
    shown->setLocalPosition(vec3(0, kStandTop, 0));
    shown->setLocalEulerAngles({0, 180.0f, 0});
    shown->setLocalScale(vec3(head ? 1.0f : kDummyScale));
    shownObject_ = shown;
    placeCopy();
    if (copyTo_) copyTo_->changeMesh(item.getItemId());
    showTag(priceTagText());
    return true;
}

std::string ShopBuyDrop::shownName() const {
    if (isAnimalStall()) return animalName();
    const InventoryItem* item = itemOf(myItemId);
    return item ? item->getInvItemName() : std::string();
}

std::string ShopBuyDrop::priceTagText() const {
    if (isAnimalStall())
        return dummyAnimal && dummyAnimal->activeSelf()
                   ? "<sprite=11>" + format::grouped(animalPrice())
                   : "<color=red>" + TransLoaderHalper::ToTrans("Sold") + "</color>";
    if (myItemId < 0) return "<color=red>" + TransLoaderHalper::ToTrans("Sold") + "</color>";
    if (stall.usesPermitPoints) return "<sprite=15>" + format::grouped(getPermitPrice());
    if (stall.recipesOnly) return "<sprite=11>" + format::grouped(getRecipePrice());
    std::string text = "<sprite=11>" + format::grouped(getSellPrice());
    if (stall.gives10) text += " " + TransLoaderHalper::ToTrans("each");
    return text;
}

void ShopBuyDrop::showTag(const std::string& text) {
    if (!tagCard_) {
        Scene& scene = Scene::current();
        Object* canvas = scene.findByName("StallTags", true);
        const Object* source = scene.findTemplate("StallPriceTag");
        if (!canvas || !source) return;
        Object* card = scene.instantiate(*source, canvas);
        card->name = "StallPriceTag";
        if (auto* label = card->get<WorldLabel>()) {
            label->target.reset(&object());
            label->worldOffset = tagAnchor();
        }
        Object* words = card->findDeep("Price");
        tagText_ = words ? words->get<Text>() : nullptr;
        tagCard_ = card;
    }
    if (!tagText_) return;
    tagText_->setText(text);
    if (auto* rect = tagCard_->get<UiRect>())
        rect->sizeDelta.x = std::max(kTagLeastWidth, tagText_->preferredWidth() + kTagMargin);
}

vec3 ShopBuyDrop::tagAnchor() const {
    // Furniture stands on the floor, so its tag lies on the floor in front of it.
    vec3 anchor(0, stall.furnitureOnly ? 0.0f : kStandTop, 0);
    vec3 toEye = WorldLabel::camera().cameraPosition - object().position();
    toEye.y = 0;
    if (glm::length(toEye) > 1e-3f) anchor += glm::normalize(toEye) * kTagForward;
    return anchor;
}

void ShopBuyDrop::onLateFrame() {
    // The first stall to see a new frame lays out every tag, so they are placed against each other.
    static std::uint64_t laidOut = ~std::uint64_t{0};
    if (const std::uint64_t frame = Time::frameCount(); frame != laidOut) {
        laidOut = frame;
        layOutTags();
    }
}

void ShopBuyDrop::layOutTags() {
    // A tag shows only while its room is shown and its stall stands near the camera's player.
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const Object* player = sharer && sharer->localChar ? &sharer->localChar->object() : nullptr;
    struct Shown {
        WorldLabel* label;
        UiRect* rect;
        float scale;
        glm::vec2 top;
    };
    std::vector<Shown> shown;
    std::vector<stalltags::Spot> spots;
    const glm::vec3 eye = WorldLabel::camera().cameraPosition;
    for (ShopBuyDrop* drop : live()) {
        Object* card = drop->tagCard_.get();
        if (!card) continue;
        const glm::vec3 at = drop->object().position();
        const bool on =
            player && glm::length(player->position() - at) < kTagsShownWithin && drop->object().activeInHierarchy();
        if (card->activeSelf() != on) card->setActive(on);
        auto* label = card->get<WorldLabel>();
        auto* rect = card->get<UiRect>();
        if (!on || !label || !rect) continue;
        label->screenOffset = vec2(0);
        label->worldOffset = drop->tagAnchor();
        const glm::vec3 point = at + label->worldOffset;
        glm::vec2 top{0};
        if (!WorldLabel::project(point, top)) continue;
        const Canvas* canvas = rect->canvas();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        const glm::vec2 size = rect->size() * scale;
        shown.push_back({label, rect, scale, top});
        // A tag hangs down from its point. The layout is done upside down, so that a farther tag that
        // would cover a nearer one slides aside or drops below it, down its own stand, instead of rising
        // over goods.
        spots.push_back({glm::vec2(top.x, -top.y), size, glm::length(point - eye)});
    }
    const std::vector<glm::vec2> moves = stalltags::shifts(spots);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Set both the offset the label keeps and the place itself, whichever of the two moves first.
        const vec2 move(moves[i].x, -moves[i].y);
        shown[i].label->screenOffset = move / shown[i].scale;
        shown[i].rect->setWorldPosition(shown[i].top + move);
    }
}

void ShopBuyDrop::sold(bool partsShown) {
    if (dummyAnimal) dummyAnimal->setActive(false);
    destroyShown();
    myItemId = -1;
    if (partsShown)
        if (ParticleManager* parts = ParticleManager::manage;
            parts && kSoldPuff < static_cast<int>(parts->allParts.size()))
            parts->emitParticleAtPosition(parts->allParts[kSoldPuff], object().position() + vec3(0, kStandTop, 0),
                                          kSoldPuffCount);
    showTag(priceTagText());
}

// ---------------------------------------------------------------- animal stalls

const Object* ShopBuyDrop::animalTemplate() const {
    return stall.sellsAnimal.empty() ? nullptr : Scene::current().findTemplate(stall.sellsAnimal);
}

int ShopBuyDrop::animalKind() const {
    const Object* source = animalTemplate();
    const AnimalAI* ai = source ? source->get<AnimalAI>() : nullptr;
    return ai && source->get<FarmAnimal>() ? ai->animalId : -1;
}

int ShopBuyDrop::animalPrice() const {
    const Object* source = animalTemplate();
    const FarmAnimal* kind = source ? source->get<FarmAnimal>() : nullptr;
    return kind ? kind->baseValue : 0;
}

std::string ShopBuyDrop::animalName() const {
    const Object* source = animalTemplate();
    const AnimalAI* ai = source ? source->get<AnimalAI>() : nullptr;
    return ai ? TransLoaderHalper::ToTrans(ai->animalName) : std::string();
}

void ShopBuyDrop::refreshAnimal() {
    if (!dummyAnimal) {
        // The animal's own body and animator, standing on the stall and idling; nothing of its mind.
        const Object* source = animalTemplate();
        const Object* body = source ? source->findDeep("Anim") : nullptr;
        if (!body) return;
        Object* shown = Scene::current().instantiate(*body, &object());
        // A little larger than life, as the goods are, and turned a touch toward the door.
        shown->setLocalPosition(vec3(0, kStandTop, 0));
        shown->setLocalEulerAngles({0, 20.0f, 0});
        shown->setLocalScale(vec3(kShownAnimalScale));
        shown->setLayer(object().layer(), true);
        dummyAnimal = Ref<Object>(shown);
    }
    dummyAnimal->setActive(true);
    showTag(priceTagText());
}

// ---------------------------------------------------------------- lifecycle

void ShopBuyDrop::onCreate() { live().push_back(this); }

void ShopBuyDrop::onStart() {
    if (WorldManager* world = WorldManager::instance())
        dayChange_ = world->changeDayEvent.subscribe(this, [this] {
            if (isAnimalStall())
                refreshAnimal();
            else if (isFixedItem())
                refreshItem();
            else
                changeItem();
        });
    if (isAnimalStall()) {
        refreshAnimal();
    } else if (isFixedItem()) {
        const Inventory* pockets = Inventory::instance();
        previouslyStocked = pockets ? pockets->idOfKey(stall.onlySells) : -1;
        createItem(previouslyStocked);
    } else {
        changeItem();
    }
    refreshConnectionToShopManager();
}

void ShopBuyDrop::onEnable() { startRoutine(connectAfterDelay()); }

Routine ShopBuyDrop::connectAfterDelay() {
    co_await seconds(Random::range(0.1f, 0.25f));
    refreshConnectionToShopManager();
}

void ShopBuyDrop::onDisable() {
    if (tagCard_) tagCard_->setActive(false);
}

void ShopBuyDrop::onDestroy() {
    std::erase(live(), this);
    if (WorldManager* world = WorldManager::instance()) world->changeDayEvent.unsubscribe(dayChange_);
    if (tagCard_) tagCard_->destroy();
}

void ShopBuyDrop::refreshConnectionToShopManager() {
    ShopManager* shops = ShopManager::manage;
    if (stall.shopStallNo < 0 || !shops) return;
    NetStall* slot = shops->connectStall(*this);
    if (!slot) return;
    if (slot->hasBeenSold) {
        sold(false);
        return;
    }
    if (isAnimalStall()) return;
    if (isFixedItem()) {
        destroyShown();
        createItem(previouslyStocked);
    } else {
        changeItem();
    }
}

// ---------------------------------------------------------------- buying

NPCAI* ShopBuyDrop::keeper() const {
    // A market stand is kept by the resident whose stand it is, whatever shop that resident keeps.
    if (const int visitor = stall.onlyForVisitor; visitor >= 0) {
        for (NPCAI* ai : Scene::current().findObjectsOfType<NPCAI>())
            if (!ai->isSign && ai->NPCNo == visitor && !ai->object().destroyPending()) return ai;
        return nullptr;
    }
    const NPCManager* roster = NPCManager::manage;
    return roster ? roster->getVendorNPC(static_cast<Locations>(insideShop)) : nullptr;
}

bool ShopBuyDrop::canTalkToKeeper() const {
    if (const NPCAI* k = keeper()) return k->IsValidConversationTargetForAnyPlayer();
    return !stall.closedConvo.empty();
}

bool ShopBuyDrop::isKeeperWorking() const {
    const NPCAI* k = keeper();
    return k && k->isAtWork();
}

void ShopBuyDrop::TryAndBuyItem() {
    const bool hasAnimal = isAnimalStall() && dummyAnimal && dummyAnimal->activeSelf();
    if (!canTalkToKeeper() || (myItemId == -1 && !hasAnimal)) return;
    ConversationManager* runner = ConversationManager::manage;
    GiveNPC* give = GiveNPC::give;
    if (!runner || !give) return;
    NPCAI* k = keeper();
    if (!isKeeperWorking()) {
        if (!stall.closedConvo.empty() && NPCManager::sign)
            runner->TalkToNPC(NPCManager::sign.get(), ConversationAssets::get(stall.closedConvo), false, true);
        return;
    }
    if (!stall.uniqueConvo.empty()) {
        give->dropToBuy = this;
        runner->TalkToNPC(k, ConversationAssets::get(stall.uniqueConvo), false, true);
        return;
    }
    if (isAnimalStall())
        give->askAboutBuyingAnimal(*this, *k);
    else if (stall.recipesOnly)
        give->askAboutBuyingRecipe(*this, *k);
    else
        give->askAboutBuyingSomething(*this, *k);
}

int ShopBuyDrop::getSellPrice() const {
    const InventoryItem* item = itemOf(myItemId);
    return item ? stall.priceMultiplier * item->value * 2 : 0;
}

void ShopBuyDrop::checkIfTaskCompelted(int amount) const {
    using G = DailyTaskGenerator;
    if (stall.furnitureOnly) return G::doATask(G::BuyFurniture, amount);
    if (stall.sellsClothing()) return G::doATask(G::BuyShirt, amount);
    if (stall.wallPaperOnly) return G::doATask(G::BuyWallpaper, amount);
    if (stall.flooringOnly) return G::doATask(G::BuyFlooring, amount);
    if (stall.recipesOnly) return;
    const InventoryItem* item = itemOf(myItemId);
    if (!item) return;
    const auto facts = CropPricing::factsOf(*item);
    if (facts && facts->needsTilledSoil)
        G::doATask(G::BuySeeds, amount);
    else if (item->isATool)
        G::doATask(G::BuyATool, 1);
}

void ShopBuyDrop::buyTheItem() {
    if (!stall.disapearwhenBuy) return;
    if (stall.shopStallNo >= 0)
        if (NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && sharer->localChar)
            sharer->localChar->CmdBuyItemFromStall(static_cast<std::int32_t>(stall.myStallType), stall.shopStallNo);
    sold(true);
}

ShopBuyDrop* ShopBuyDrop::inFront(const Object& player) {
    vec3 ahead = player.forward();
    ahead.y = 0;
    const vec3 probe = player.position() + ahead * 1.4f;
    ShopBuyDrop* best = nullptr;
    float bestDistance = kReach;
    for (ShopBuyDrop* drop : live()) {
        if (!drop->object().activeInHierarchy()) continue;
        vec3 d = drop->object().position() - probe;
        if (std::abs(d.y) > 2.5f) continue;
        d.y = 0;
        if (const float distance = glm::length(d); distance < bestDistance) {
            bestDistance = distance;
            best = drop;
        }
    }
    return best;
}

REGISTER_BEHAVIOUR(ShopBuyDrop)

} // namespace fm

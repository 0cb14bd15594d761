// Building a request from its seed, on the host. The seed reseeds the global generator, so the kind,
// what it asks for and what it pays all follow from the seed and the island as it is. A kind that has
// nothing to ask for on this island (no moved-in resident to photograph, no recipe to cook) makes no
// post: that attempt pins nothing.
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/taming/Taming.h"
#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "items/loot/LootTables.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "save/SaveLoad.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/board/BulletinBoard.h"
#include "trade/randomobjects/RandomObjectGenerator.h"
#include "world/changers/ItemChangeRules.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>
#include <vector>

namespace fm {

namespace {

// Looked up on each call instead of being kept, so a null result means there is no catalogue at
// that moment. The item-based kinds test for it and give up.
const Inventory* catalogue() { return Inventory::instance(); }
// Gives -1 when there is no catalogue. A post carrying that as its reward id pays no item, since
// payHandIn hands over only ids of 0 or more.
int money() { return catalogue() ? catalogue()->moneyItem : -1; }

/// The creature delivered for the winter letter is never a capture request's subject.
constexpr int kWinterCreature = 29;
/// Redraws of an investigation's place before the search gives up.
constexpr int kInvestigationTries = 2000;

// Null in three cases: no animal manager, no template for the id, or a template without an
// AnimalAI. Callers must test the result before reading dangerValue from it.
const AnimalAI* creatureOf(int id) {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* kind = animals ? animals->templateOf(id) : nullptr;
    return kind ? kind->get<AnimalAI>() : nullptr;
}

bool christmasTime() {
    const RealWorldEventChecker* events = RealWorldEventChecker::check;
    return events && events->getCurrentEvent() == RealWorldEventChecker::TimedEvent::Chrissy;
}

/// The kind of each draw k in [0, 27): a table in place of a ladder of ranges.
constexpr BulletinBoard::TemplateType kindOfDraw[27] = {
    BulletinBoard::huntingTemplate,  BulletinBoard::huntingTemplate,  BulletinBoard::huntingTemplate,
    BulletinBoard::huntingTemplate,  BulletinBoard::huntingTemplate,  BulletinBoard::captureTemplate,
    BulletinBoard::captureTemplate,  BulletinBoard::captureTemplate,  BulletinBoard::tradeTemplate,
    BulletinBoard::tradeTemplate,    BulletinBoard::tradeTemplate,    BulletinBoard::photoTemplate,
    BulletinBoard::photoTemplate,    BulletinBoard::photoTemplate,    BulletinBoard::cookingTemplate,
    BulletinBoard::cookingTemplate,  BulletinBoard::cookingTemplate,  BulletinBoard::smeltingTemplate,
    BulletinBoard::smeltingTemplate, BulletinBoard::smeltingTemplate, BulletinBoard::craftingRequest,
    BulletinBoard::compostTemplate,  BulletinBoard::craftingRequest,  BulletinBoard::craftingRequest,
    BulletinBoard::shippingRequest,  BulletinBoard::shippingRequest,  BulletinBoard::sateliteTemplate,
};

} // namespace

/// Builds a post; `built` is false when its kind found nothing to ask for.
static PostOnBoard buildPost(int seed, int poster, int type, bool& built) {
    // These fields are filled before the board is checked, so even the early return below gives
    // back a post with its type, text id and poster. That return also leaves `built` true.
    PostOnBoard post;
    post.postTypeId = type;
    post.postTextId = seed;
    post.postedByNpcId = poster;
    built = true;
    BulletinBoard* b = BulletinBoard::board;
    if (!b) return post;
    // From here the order of the draws matters as much as the seed: adding, removing or moving a
    // draw changes what each later one yields, and so which request a given seed makes.
    Random::seed(seed);
    const int k = Random::range(0, 27);
    // The upper bound of an integer range is left out, so this gives 2 or 3 days. Announcements
    // and capture requests overwrite it further down.
    post.daysToComplete = Random::range(2, 4);
    // The coin toss comes last so that it is drawn only in the festive season with no
    // investigation on the board. Outside those conditions the generator does not advance here,
    // and the same seed leads to different later draws.
    if (!b->isInvestigationRequestOnBoard() && christmasTime() && Random::range(0, 2) == 1) {
        post.templateType = BulletinBoard::presentDrop;
        post.postTypeId = BulletinBoard::Quest;
        // A present that cannot be placed ends the attempt with `built` false. It does not fall
        // back to the kind that k would have chosen.
        built = b->templates.presentTemplate.randomisePresentConditions(post);
        return post;
    }
    if (type == BulletinBoard::Announcement) {
        post.daysToComplete = 2;
        return post;
    }
    // The table weights the kinds: 5 draws in 27 are hunting, 2 are shipping, and compost and the
    // satellite have one each. Compost sits among the crafting entries, so k = 20 gives crafting,
    // 21 compost and 22 crafting again.
    post.templateType = kindOfDraw[k];
    const BoardTemplates& t = b->templates;
    switch (post.templateType) {
    case BulletinBoard::huntingTemplate:
        built = t.huntingTemplate.randomiseHuntingConditions(post);
        break;
    case BulletinBoard::captureTemplate:
        built = t.captureTemplate.randomiseCaptureConditions(post);
        // With the upper bound left out this is always 1 day, replacing the 2 or 3 drawn earlier.
        // It still uses up a draw.
        post.daysToComplete = Random::range(1, 2);
        // The poster passed in is dropped for the research centre's number, which is negative.
        // handInConversationFor turns negative numbers away, so this request is not handed in
        // through a resident's conversation.
        post.postedByNpcId = BulletinBoard::researchCentre;
        break;
    case BulletinBoard::tradeTemplate:
        built = t.tradeTemplate.randomiseTradeConditions(post);
        break;
    case BulletinBoard::photoTemplate:
        built = t.photoTemplate.randomisePhotoConditions(post);
        break;
    case BulletinBoard::cookingTemplate:
        built = t.cookingTemplate.randomiseCookingConditions(post);
        break;
    case BulletinBoard::smeltingTemplate:
        built = t.smeltingTemplate.randomiseSmeltingCoditions(post);
        break;
    case BulletinBoard::compostTemplate:
        // Compost shares the smelting method. What sets the two apart is the machine named by each
        // template's transformativeTileObject.
        built = t.compostTemplate.randomiseSmeltingCoditions(post);
        break;
    case BulletinBoard::craftingRequest:
        built = t.craftingTemplate.randomiseCraftingConditions(post);
        break;
    case BulletinBoard::shippingRequest:
        built = t.shippingRequestTemplate.randomiseShippingConditions(post);
        break;
    case BulletinBoard::sateliteTemplate:
        built = t.sateliteTemplate.randomiseSateliteConditions(post);
        break;
    default:
        break;
    }
    return post;
}

// The `built` flag is discarded here, so the caller gets a post even when its kind found nothing
// to ask for, with the conditions possibly unfilled. Use buildRequest where that case has to be
// told apart.
PostOnBoard PostOnBoard::make(int newPostTextId, int newPostedByNPC, int postType) {
    bool built = true;
    return buildPost(newPostTextId, newPostedByNPC, postType, built);
}

// Building can change the island as well as return a post: the investigation kinds put their
// carryable down while they fill the conditions. Call it once for each post that is to be pinned,
// not to preview a seed.
std::optional<PostOnBoard> BulletinBoard::buildRequest(int seed, int poster) {
    bool built = true;
    PostOnBoard post = buildPost(seed, poster, Quest, built);
    if (!built) return std::nullopt;
    return post;
}

// --- The kinds

bool BullitenBoardPost::randomiseHuntingConditions(PostOnBoard& post) const {
    static constexpr int targets[3][2] = {{25, 2}, {24, 7}, {26, 6}}; // creature, biome
    const int pick = Random::range(0, 3);
    const AnimalAI* creature = creatureOf(targets[pick][0]);
    if (!creature) return false;
    post.isHuntingTask = true;
    // The table rows hold creature then biome, while this call takes the biome first. The two
    // indexes are swapped on purpose.
    post.myHuntingChallenge = HuntingChallenge::make(targets[pick][1], targets[pick][0]);
    post.rewardId = money();
    // Halves go to the even neighbour: a dangerValue of 3 gives 4.5 and pays 4, while 5 gives 7.5
    // and pays 8.
    post.rewardAmount = math::roundHalfEven(creature->dangerValue * 1.5);
    return true;
}

bool BullitenBoardPost::randomiseCaptureConditions(PostOnBoard& post) const {
    // The research centre asks for what the island's trap can hold: any kind of its catch list but the
    // last, and never the winter creature, whose delivery has a letter of its own.
    const WorldManager* world = WorldManager::instance();
    // An unknown key gives a negative id, which must be stopped before settingsOf is asked about
    // it.
    const int trap = ObjectTables::objectId(transformativeTileObject);
    const TileObjectSettings* rules = world && trap >= 0 ? world->settingsOf(trap) : nullptr;
    if (!rules) return false;
    const std::vector<std::string>& kinds = rules->parts.trapCatches;
    std::vector<int> candidates;
    // Written as i + 1 < size because size() is unsigned: size() - 1 on an empty list would wrap
    // to a huge number. With three kinds, only indexes 0 and 1 are looked at.
    for (std::size_t i = 0; i + 1 < kinds.size(); ++i)
        if (const int id = taming::speciesOfTemplate(kinds[i]); id >= 0 && id != kWinterCreature && creatureOf(id))
            candidates.push_back(id);
    if (candidates.empty()) return false;
    const int wanted = candidates[static_cast<std::size_t>(Random::range(0, static_cast<int>(candidates.size())))];
    // Needs no null test, because the loop above let in only ids for which creatureOf found a
    // creature.
    const AnimalAI* creature = creatureOf(wanted);
    post.isCaptureTask = true;
    post.animalToCapture = wanted;
    // A creature without variations gets -1 and uses no draw, so the rate drawn next differs
    // between the two cases for the same seed.
    post.captureVariation = creature->hasVariation ? creature->getRandomVariationNo() : -1;
    const float rate = Random::range(15.0f, 20.0f);
    post.rewardId = money();
    // The fraction is dropped: a rate of 17.5 on a dangerValue of 3 is 52.5 and pays 52.
    post.rewardAmount = math::truncate(rate * static_cast<float>(creature->dangerValue));
    return true;
}

bool BullitenBoardPost::randomiseTradeConditions(PostOnBoard& post) const {
    RandomObjectGenerator* generator = RandomObjectGenerator::generate;
    const int clothing = generator ? generator->getRandomClothing(false) : -1;
    if (clothing < 0) return false;
    // The clothing is both the reward and the measure of what may be offered: at hand-in,
    // tradeOffer looks for a pocket item of the same kind that is not this one. No requiredItem is
    // set, because takeWhatWasAsked looks at that field first and would never reach the trade.
    post.rewardId = clothing;
    post.rewardAmount = 1;
    post.isTrade = true;
    return true;
}

bool BullitenBoardPost::randomisePhotoConditions(PostOnBoard& post) const {
    const int subject = Random::range(0, 4);
    // PhotoChallenge::make may return none for the subject drawn, and the attempt then ends
    // without trying another of the four.
    std::optional<PhotoChallenge> challenge = PhotoChallenge::make(static_cast<PhotoChallenge::photoSubject>(subject));
    if (!challenge) return false;
    post.isPhotoTask = true;
    post.myPhotoChallenge = challenge;
    post.rewardId = money();
    post.rewardAmount = challenge->getReward();
    return true;
}

// The player brings one ingredient of a recipe and is paid with the finished dish.
bool BullitenBoardPost::randomiseCookingConditions(PostOnBoard& post) const {
    const Inventory* items = catalogue();
    if (!items) return false;
    std::vector<int> dishes;
    for (int id = 0; id < static_cast<int>(items->allItems.size()); ++id) {
        const InventoryItem& item = items->allItems[static_cast<std::size_t>(id)];
        // Dishes with an empty recipe are left out here, because an ingredient is later picked by
        // index from the chosen dish's recipe.
        if (item.craftable && item.craftable->workPlaceConditions == CraftingMenuType::CookingTable &&
            !item.craftable->itemsInRecipe.empty())
            dishes.push_back(id);
    }
    // The last dish is never asked for.
    if (dishes.size() < 2) return false;
    // The range stops one short of the list's size, so with two dishes it always picks the first.
    // The list follows catalogue order, so reordering items changes which dish a seed gives.
    const int dish = dishes[static_cast<std::size_t>(Random::range(0, static_cast<int>(dishes.size()) - 1))];
    const auto& parts = items->allItems[static_cast<std::size_t>(dish)].craftable->itemsInRecipe;
    const RecipeIngredient& part = parts[static_cast<std::size_t>(Random::range(0, static_cast<int>(parts.size())))];
    // An ingredient may carry only its key, with a negative id. The key is then looked up in the
    // catalogue, and one that is still not found makes no post.
    const int ingredient = part.id >= 0 ? part.id : items->idOfKey(part.item);
    if (ingredient < 0) return false;
    post.requiredItem = ingredient;
    post.requireItemAmount = 1;
    post.rewardId = dish;
    post.rewardAmount = 1;
    return true;
}

bool BullitenBoardPost::randomiseSmeltingCoditions(PostOnBoard& post) const {
    const Inventory* items = catalogue();
    const int machine = ObjectTables::objectId(transformativeTileObject);
    if (!items || machine < 0) return false;
    std::vector<int> inputs;
    for (int id = 0; id < static_cast<int>(items->allItems.size()); ++id) {
        const InventoryItem& item = items->allItems[static_cast<std::size_t>(id)];
        // An item qualifies only if its change has a rule for this very machine, so the result,
        // amount and cycles read below belong to that rule.
        if (item.itemChange && changers::ruleFor(*item.itemChange, machine)) inputs.push_back(id);
    }
    if (inputs.empty()) return false;
    const int input = inputs[static_cast<std::size_t>(Random::range(0, static_cast<int>(inputs.size())))];
    const ItemChange& change = *items->allItems[static_cast<std::size_t>(input)].itemChange;
    const int result = changers::getChangerResultId(change, machine);
    if (result < 0) return false;
    post.requiredItem = input;
    post.requireItemAmount = changers::getAmountNeeded(change, machine);
    post.rewardId = result;
    const int cycles = changers::getCycles(change, machine);
    // Rules of two or more cycles pay twice their count, so 3 cycles pay 6. Shorter ones pay 2 or
    // 3 by a draw that the longer ones do not make.
    post.rewardAmount = cycles >= 2 ? cycles * 2 : Random::range(2, 4);
    return true;
}

namespace {

/// An item of a template's pool: its id, or -1 when the pool is empty or names nothing.
int drawFromPool(const std::vector<std::string>& pool) {
    const Inventory* items = catalogue();
    if (!items || pool.empty()) return -1;
    return items->idOfKey(pool[static_cast<std::size_t>(Random::range(0, static_cast<int>(pool.size())))]);
}

} // namespace

bool BullitenBoardPost::randomiseCraftingConditions(PostOnBoard& post) const {
    const int wanted = drawFromPool(itemsRequiredPool);
    // An id of 0 or more proves that drawFromPool had a catalogue, so it can be used here without
    // another test.
    const InventoryItem* item = wanted >= 0 ? catalogue()->item(wanted) : nullptr;
    if (!item) return false;
    post.requiredItem = wanted;
    // Asks for one to three whole batches of the recipe: if crafting gives 5 at a time, the
    // request is for 5, 10 or 15. An item without a recipe counts as batches of one.
    post.requireItemAmount = Random::range(1, 4) * (item->craftable ? item->craftable->recipeGiveThisAmount : 1);
    post.rewardId = money();
    // One and a half times the goods' value plus a bonus of 3000 to 5999. Three items worth 200
    // each come to 900, so the reward lies between 3900 and 6899.
    post.rewardAmount = math::truncate(item->value * post.requireItemAmount * 1.5 + Random::range(3000, 6000));
    return true;
}

bool BullitenBoardPost::randomiseShippingConditions(PostOnBoard& post) const {
    const int wanted = drawFromPool(itemsRequiredPool);
    const InventoryItem* item = wanted >= 0 ? catalogue()->item(wanted) : nullptr;
    if (!item) return false;
    post.requiredItem = wanted;
    // From 20 to 30 items, since 31 is left out.
    post.requireItemAmount = Random::range(20, 31);
    post.rewardId = money();
    // Pays double the value plus 4000 to 5999: 25 items worth 10 each give 500 and a total of 4500
    // to 6499.
    post.rewardAmount = math::truncate(item->value * post.requireItemAmount * 2.0 + Random::range(4000, 6000));
    return true;
}

bool BullitenBoardPost::tileIsEmptyOrHasGrass(int xPos, int yPos) {
    const WorldManager* world = WorldManager::instance();
    // The map test must stay ahead of waterMap, so that no tile outside the map is read. Callers
    // can therefore pass a + 1 or b + 1 without checking the edge.
    if (!world || !WorldManager::isPositionOnMap(xPos, yPos) || world->waterMap(xPos, yPos)) return false;
    const int id = world->onTileMap(xPos, yPos);
    const TileObjectSettings* rules = id >= 0 ? world->settingsOf(id) : nullptr;
    // Only -1 counts as bare ground. Any other negative id has no settings and is refused, as is
    // an object that is not grass.
    return id == -1 || (rules && rules->isGrass);
}

// The number is a position in carryablePrefabs, and it is matched against prefabId when looking
// for a present already on the island.
int BullitenBoardPost::carryableNumber() const {
    const SaveLoad* saves = SaveLoad::saveOrLoad;
    if (!saves || carryable.empty()) return -1;
    const auto& table = saves->carryablePrefabs;
    const auto found = std::find(table.begin(), table.end(), carryable);
    return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}

namespace {

/// Looks for a clear 2 x 2 patch inland and puts the investigation's carryable on it; the post points
/// at the patch either way (a search that gives up leaves a place with nothing to find, which expires).
void investigationSearch(PostOnBoard& post, int carryableNumber) {
    const WorldManager* world = WorldManager::instance();
    const auto clear = [](int a, int b) {
        return BullitenBoardPost::tileIsEmptyOrHasGrass(a, b) && BullitenBoardPost::tileIsEmptyOrHasGrass(a + 1, b) &&
               BullitenBoardPost::tileIsEmptyOrHasGrass(a, b + 1) &&
               BullitenBoardPost::tileIsEmptyOrHasGrass(a + 1, b + 1);
    };
    int a = Random::range(200, 800);
    int b = Random::range(200, 800);
    bool found = clear(a, b);
    // Up to 2000 redraws follow the first try. Each try uses two draws from the generator, so the
    // state it is left in depends on how crowded the island is.
    for (int tries = 0; !found && tries < kInvestigationTries; ++tries) {
        a = Random::range(200, 800);
        b = Random::range(200, 800);
        found = clear(a, b);
    }
    // Read for the last place tried whether or not it was clear, with 0 as the height when there
    // is no world or the place is off the map.
    const int height = world && WorldManager::isPositionOnMap(a, b) ? world->heightMap(a, b) : 0;
    if (found) {
        log::info("Spawned a satelite");
        // Tiles are 2 world units wide, so tile 300 becomes x = 601. Halving and truncating that,
        // as randomisePresentConditions does, gives 300 again.
        if (NetworkMapSharer* sharer = NetworkMapSharer::Instance)
            sharer->spawnACarryable(carryableNumber, vec3(2.0f * a + 1, static_cast<float>(height), 2.0f * b + 1),
                                    true);
    } else {
        log::error("No location found for satelite");
    }
    post.isInvestigation = true;
    // Kept in tile coordinates with the height in the middle, unlike the spawn position above,
    // which is in world units.
    post.location = {a, height, b};
}

} // namespace

bool BullitenBoardPost::randomiseSateliteConditions(PostOnBoard& post) const {
    const int number = carryableNumber();
    // Tested before the search, so a template whose carryable is not in the table uses no draws
    // and places nothing.
    if (number < 0) return false;
    investigationSearch(post, number);
    return true;
}

bool BullitenBoardPost::randomisePresentConditions(PostOnBoard& post) const {
    const int number = carryableNumber();
    const WorldManager* world = WorldManager::instance();
    if (number < 0 || !world) return false;
    // A present already lying somewhere is what the post points at: no second one is dropped.
    for (const Ref<PickUpAndCarry>& lying : world->allCarriables) {
        // Empty references in the list are skipped before prefabId is read.
        if (!lying || lying->prefabId != number) continue;
        const vec3 at = lying->object().position();
        // Turns world units back into tiles: 601.4 truncates to 601 and halves to 300.
        const int x = math::truncate(at.x) / 2, z = math::truncate(at.z) / 2;
        post.isInvestigation = true;
        post.location = {x, WorldManager::isPositionOnMap(x, z) ? world->heightMap(x, z) : 0, z};
        return true;
    }
    investigationSearch(post, number);
    return true;
}

} // namespace fm

/*
 * Draws a species on the host and dresses the fish in it on every peer. A draw takes an id from
 * the table for the water, or today's competition fish, then passes it through the catalogue check
 * and the rarity roll, again and again until one stands or the tries run out. The chosen id goes
 * into a synced field whose change callback puts on the size and model, and the name tag's text is
 * built from the same id. Event subscriptions are given back on disable, and a handle of 0 means
 * none is held.
 */
#include "animals/fish/FishType.h"

#include "animals/AnimalManager.h"
#include "animals/AnimateAnimalAI.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/NameTag.h"
#include "progression/pedia/PediaManager.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/competitions/CatchingCompetitionManager.h"
#include "townlife/wishes/WishManager.h"
#include "world/grid/WorldManager.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fm {

REGISTER_BEHAVIOUR(FishType)

namespace {

constexpr int kBountifulWish = 3;
/// How many tries a fish makes to settle on a species before it keeps the last one drawn; a table
/// full of rarities at midnight could otherwise keep it drawing for a long while.
constexpr int kMostDraws = 400;

// Without a clock it is taken to be noon, which avoids the much harsher midnight odds.
int currentHour() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour.get() : 12; }

const InventoryItem* fishItem(int id) {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue && catalogue->isRealItem(id) ? catalogue->item(id) : nullptr;
    return item && item->fish ? item : nullptr;
}

/// Gives the rigged look the species' model: its mesh over the same two bones, each at the species'
/// own pivot, so the swimming clips move the new body as they moved the old.
bool wearModel(Object& look, const Model& model) {
    auto* skin = look.get<SkinnedMeshRenderer>();
    // These tests come before the first change, so a model whose part count differs from the rig's
    // bones leaves the old look whole.
    if (!skin || !model.mesh || skin->bones.size() != model.parts.size()) return false;
    skin->mesh = model.mesh;
    skin->sharedMaterials = {model.material};
    skin->inverseBindPoses.clear();
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& part = model.parts[i];
        // The bind pose undoes the bone's resting place. With a parent pivot at z = 1 and a part
        // pivot at z = 3, the bone sits 2 beyond its parent, so at 3, and the pose shifts by -3:
        // at rest the mesh stays where it was modelled.
        skin->inverseBindPoses.push_back(glm::translate(glm::mat4(1), -part.pivot));
        const vec3 parentPivot = part.parent >= 0 ? model.parts[static_cast<std::size_t>(part.parent)].pivot : vec3(0);
        if (Object* bone = skin->bones[i].get()) bone->setLocalPosition(part.pivot - parentPivot);
    }
    return true;
}

} // namespace

LootTimeWeatherMaster* FishType::tableFor(vec3 position, int& competitionFish) {
    // Set before the early return, so the caller reads a defined value even when there is no
    // table.
    competitionFish = -1;
    AnimalManager* animals = AnimalManager::manage;
    if (!animals) return nullptr;
    LootTimeWeatherMaster& table = animals->fishTableAt(position);
    const RealWorldTimeLight* time = RealWorldTimeLight::time;
    // Every open-sea draw takes its one-in-six roll, shallows or not, so narrowing the competition to the
    // shallows leaves the island's random sequence as it was.
    const bool atSea = (&table == &animals->southernOceanFish || &table == &animals->northernOceanFish) && time &&
                       !time->underGround.get() && !time->offIsland.get();
    // atSea is true only when there is a clock, which makes the later use of time valid. The hour
    // must be at least 1 and before sunset, so hour 0 never gives the competition fish.
    if (atSea && Random::range(0, 6) == 5 && animals->fishInShallows(position) &&
        CatchingCompetitionManager::IsFishCompToday() && currentHour() >= 1 && currentHour() < time->getSunSetTime())
        competitionFish = CatchingCompetitionManager::desiredFishItem();
    return &table;
}

bool FishType::rarityStands(int rarity, int hour) {
    using R = SeasonAndTime::Rarity;
    switch (static_cast<R>(rarity)) {
    case R::SuperRare:
        // One in 30 at midnight, one in 5 at other hours.
        return hour == 0 ? Random::range(0, 30) == 4 : Random::range(0, 5) == 4;
    case R::VeryRare:
        // One in 25 at midnight. At other hours a draw of 0 or 2 out of 0, 1 and 2 passes, which
        // is two in three.
        return hour == 0 ? Random::range(0, 25) == 2 : Random::range(0, 3) != 1;
    case R::Rare:
        // Other hours pass without a roll; midnight leaves one in 20.
        return hour != 0 || Random::range(0, 20) == 2;
    default:
        return true;
    }
}

void FishType::generateFishForEnviroment() {
    // A connected client leaves the draw to the host; with no network active the draw goes ahead
    // here.
    if (Network::isActive() && !Network::isHost()) return;
    int chosen = -1;
    for (int draw = 0; draw < kMostDraws; ++draw) {
        int competitionFish = -1;
        // Asked again on each try, so the competition roll is made anew as well.
        LootTimeWeatherMaster* table = tableFor(object().position(), competitionFish);
        if (!table) return;
        const int id = competitionFish >= 0 ? competitionFish : AnimalManager::drawSpecies(*table);
        const InventoryItem* item = fishItem(id);
        // An id that names no fish uses up a try but never becomes the choice.
        if (!item) continue;
        // Noted before the rarity roll, so that after 400 refusals the last valid fish is kept
        // rather than none.
        chosen = id;
        if (rarityStands(static_cast<int>(item->fish->mySeason.myRarity), currentHour())) break;
    }
    // When no try gave a valid fish, the earlier species stays.
    if (chosen < 0) return;
    myFishType = chosen;
    showSpecies(chosen);
    const int hour = currentHour();
    // The one-in-75 roll comes last, so a random number is used only when the wish is active and
    // the hour is not 0.
    sparkling = WishManager::IsWishActive(kBountifulWish) && hour != 0 && Random::range(0, 75) == 5;
    if (fishSparkle) fishSparkle->setActive(sparkling.get());
}

bool FishType::isFishItem(int itemId) { return fishItem(itemId) != nullptr; }

const InventoryItem* FishType::getFishInvItem() const { return fishItem(myFishType.get()); }

void FishType::setFishType(const std::int32_t&, const std::int32_t& now) { showSpecies(now); }

void FishType::showSpecies(int id) {
    const InventoryItem* item = fishItem(id);
    // An id that names no fish, such as the starting -1, leaves the present look alone.
    if (!item) return;
    const vec3 scale = item->fish->fishScale;
    if (fishSizeTrans) fishSizeTrans->setLocalScale(scale);
    if (fishRen && !item->model.empty()) wearModel(*fishRen, *Model::load(item->model));
    // A bigger fish swims deeper, so its back stays under the water line.
    if (animalAnim) animalAnim->setScaleSwimDif(scale.y);
    if (myNameTag) myNameTag->enableMeshes();
}

void FishType::openBook() {
    const AnimalManager* animals = AnimalManager::manage;
    // An inactive fish counts as a closed book, so its tag is turned off.
    const bool open = animals && animals->fishBookOpen && object().activeInHierarchy();
    if (!open) {
        if (myNameTag) myNameTag->turnOff();
        return;
    }
    // The tag is asked for on the first opening and kept for later ones.
    if (!myNameTag) myNameTag = NameTag::forTarget(object());
    if (!myNameTag) return;
    myNameTag->isFishTag = true;
    myNameTag->turnOn(PediaManager::bookTagText(getFishInvItem() ? myFishType.get() : -1));
}

void FishType::onStartServer() {
    WorldManager* world = WorldManager::instance();
    // Subscribing on the server alone keeps the daily redraw in one place, and the handle test
    // stops a second subscription.
    if (world && !dayChange_) dayChange_ = world->changeDayEvent.subscribe(this, [this] { resetFishTypeOnNewDay(); });
}

void FishType::onStartClient() {
    // The host shows its fish when it draws it. A client that meets the fish after the draw takes
    // the look from the synced fields here.
    if (isServer()) return;
    if (myFishType.get() < 0) return;
    showSpecies(myFishType.get());
    openBook();
    if (fishSparkle) fishSparkle->setActive(sparkling.get());
}

void FishType::onEnable() {
    if (AnimalManager* animals = AnimalManager::manage; animals && !book_)
        book_ = animals->lookAtFishBook.subscribe(this, [this] { openBook(); });
}

void FishType::onDisable() {
    if (AnimalManager* animals = AnimalManager::manage; animals && book_) animals->lookAtFishBook.unsubscribe(book_);
    if (WorldManager* world = WorldManager::instance(); world && dayChange_)
        world->changeDayEvent.unsubscribe(dayChange_);
    // Both handles return to 0 even if a manager has gone, so that the next enable and server
    // start can subscribe again.
    book_ = dayChange_ = 0;
    if (myNameTag) myNameTag->turnOff();
}

} // namespace fm

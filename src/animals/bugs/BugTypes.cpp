#include "animals/bugs/BugTypes.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/AnimateAnimalAI.h"
#include "animals/bugs/BugAppearance.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "generation/island/MapRand.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/loot/LootTimeWeatherMaster.h"
#include "multiplayer/session/NameTag.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "presentation/audio/ASound.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "progression/pedia/PediaManager.h"
#include "time/RealWorldTimeLight.h"
#include "tools/ItemHitBox.h"
#include "townlife/wishes/WishManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {
constexpr int kBountifulWish = 3;
/// The creature kind of the island's bugs.
constexpr int kBugKind = 2;
/// Seconds between two checks of a bug's sound volume against the game's sound volume.
constexpr float kSoundWait = 0.25f;
/// A crawler whose ground point is this low over a water tile has fallen in.
constexpr float kDrownHeight = 0.6f;
constexpr std::int32_t kSpeciesSeed = 2264;

ASound* namedSound(const std::string& name) {
    return name.empty() || !SoundManager::Instance ? nullptr : SoundManager::Instance->find(name);
}

float soundVolume() { return SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1.0f; }

/// The species and sparkle draws of bugs and sea creatures take a stream of their own: the island fills
/// with bugs wherever players walk, and their draws leave every other chance of the world as it was.
MapRand& speciesDraws() {
    static MapRand draws(kSpeciesSeed);
    return draws;
}
} // namespace

int BugTypes::drawSpecies(LootTimeWeatherMaster& table) {
    const WorldManager* world = WorldManager::instance();
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    const int month = world ? world->month : 1;
    const int hour = clock ? clock->currentHour.get() : 12;
    const int sunset = clock ? clock->getSunSetTime() : 18;
    // Eleven o'clock is still morning one time in six, as for every catch.
    auto time = LootTimeWeatherMaster::timeOfHour(hour == 11 ? 12 : hour, sunset);
    if (hour == 11 && speciesDraws().range(0, 6) == 1) time = LootTimeWeatherMaster::Morning;
    InventoryItemLootTable& drawn = table.tables[LootTimeWeatherMaster::seasonOfMonth(month)][time];
    return drawn.itemsInLootTable.empty() ? -1 : drawn.getRandomDropFromTable(&speciesDraws());
}

bool BugTypes::isSpeciesOfThisKind(int itemId) const {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue && catalogue->isRealItem(itemId) ? catalogue->item(itemId) : nullptr;
    if (!item) return false;
    return isUnderwaterCreature ? item->underwaterCreature.has_value() : item->bug.has_value() && !item->fish;
}

const InventoryItem* BugTypes::bugInvItem() const {
    return isSpeciesOfThisKind(bugType.get()) ? Inventory::instance()->item(bugType.get()) : nullptr;
}

void BugTypes::getBugType() {
    AnimalManager* animals = AnimalManager::manage;
    if (!animals) return;
    const vec3 at = object().position();
    if (isUnderwaterCreature) {
        sparkling = false;
        bugType = drawSpecies(animals->underWaterTableAt(at));
        return;
    }
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    const bool sparkles = WishManager::IsWishActive(kBountifulWish) && clock && clock->currentHour.get() != 0 &&
                          speciesDraws().range(0, 35) == 5;
    sparkling = sparkles;
    bugType = drawSpecies(animals->bugTableAt(at));
}

void BugTypes::setUpBug(const std::int32_t&, const std::int32_t& newId) {
    // A species id from a peer or a table is used only when it names a creature of this kind.
    if (newId == -1 || !isSpeciesOfThisKind(newId)) return;
    const InventoryItem& item = *Inventory::instance()->item(newId);
    buildModel(item);
    if (isUnderwaterCreature) {
        if (bugSoundSource) bugSoundSource->setEnabled(false);
        if (myAi) myAi->setBaseSpeed(item.underwaterCreature->baseSpeed);
        return;
    }
    setUpBugSound(item);
    if (bugLight) bugLight->setActive(item.bug->glows);
    setUpManner(item);
    if (myNameTag) myNameTag->enableMeshes();
    openBook();
}

void BugTypes::buildModel(const InventoryItem& item) {
    if (myBugModel) myBugModel->destroy();
    myBugModel = Ref<Object>();
    groundBugTrans = Ref<Object>();
    const std::string& name = isUnderwaterCreature ? item.underwaterCreature->creatureModel : item.bug->insectType;
    const Object* authored = Scene::current().findTemplate(name);
    if (!authored) return;
    Object* model = Scene::current().instantiate(*authored, &object());
    model->setLocalPosition(vec3(0));
    model->setLocalRotation(quat(1, 0, 0, 0));
    model->setActive(true);
    myBugModel = Ref<Object>(model);
    if (defaultLook) defaultLook->setActive(false);
    stopRoutines("connect");
    startRoutine(connectAfter(), "connect");
    if (BugAppearance* look = model->getInChildren<BugAppearance>(true))
        groundBugTrans = Ref<Object>(look->setUpBug(item));
    stopRoutines("drown");
    if (isServer() && groundBugTrans) startRoutine(checkForBugInWater(), "drown");
}

void BugTypes::setUpBugSound(const InventoryItem& item) {
    if (!bugSoundSource) return;
    ASound* sound = namedSound(item.bug->bugSounds);
    if (!sound || sound->myClipsPath.empty()) {
        bugSoundSource->setEnabled(false);
        return;
    }
    bugSoundSource->setClip(&sound->getSound());
    bugSoundSource->pitch = sound->getPitch();
    bugSoundSource->volume = sound->volume * soundVolume();
    bugSoundSource->loop = sound->loop;
    bugSoundSource->maxDistance = sound->maxDistance;
    bugSoundSource->setEnabled(true);
    if (!sound->loop) return;
    bugSoundSource->play();
    stopRoutines("sound");
    startRoutine(changeBugSound(bugType.get()), "sound");
}

void BugTypes::setUpManner(const InventoryItem& item) {
    const BugIdentity& bug = *item.bug;
    if (myAi) {
        myAi->setBaseSpeed(bug.bugBaseSpeed);
        myAi->setAttackType(bug.attacksWhenClose);
        // A stinger stands its ground; everything else flies or scuttles off.
        myAi->isSkiddish = !bug.attacksWhenClose;
    }
    if (myAttackBox) {
        myAttackBox->object().setActive(bug.attacksWhenClose);
        myAttackBox->poisonDamage = bug.attacksWhenClose && bug.poisonOnAttack;
    }
}

Routine BugTypes::connectAfter() {
    co_await seconds(0.25);
    connectBugAnim();
}

void BugTypes::connectBugAnim() {
    if (!myBugModel) return;
    if (auto* animation = get<AnimateAnimalAI>())
        if (Animator* animator = myBugModel->getInChildren<Animator>(true)) animation->myAnim = Ref<Animator>(animator);
    if (isUnderwaterCreature || !sparklingParticles) return;
    sparklingParticles->setActive(sparkling.get());
    const auto* box = myBugModel->getInChildren<BoxCollider>(true);
    sparklingParticles->setLocalPosition(box ? box->object().localPosition() + box->center : vec3(0));
}

void BugTypes::playBugNoiseAnimator() {
    const InventoryItem* item = bugInvItem();
    ASound* sound = item && item->bug ? namedSound(item->bug->bugSounds) : nullptr;
    if (!sound || sound->loop || !SoundManager::Instance) return;
    SoundManager::Instance->playASoundAtPoint(sound, object().position());
}

bool BugTypes::onAnimationEvent(std::string_view name, int) {
    if (name != "playBugNoiseAnimator") return false;
    playBugNoiseAnimator();
    return true;
}

Routine BugTypes::changeBugSound(int species) {
    const InventoryItem* item = bugInvItem();
    ASound* sound = item && item->bug ? namedSound(item->bug->bugSounds) : nullptr;
    while (sound && bugType.get() == species) {
        if (bugSoundSource) bugSoundSource->volume = sound->volume * soundVolume();
        co_await seconds(kSoundWait);
    }
}

Routine BugTypes::checkForBugInWater() {
    while (groundBugTrans) {
        const vec3 feet = groundBugTrans->position();
        const int x = math::roundHalfEven(feet.x / 2), z = math::roundHalfEven(feet.z / 2);
        const WorldManager* world = WorldManager::instance();
        if (feet.y <= kDrownHeight && world && WorldManager::isPositionOnMap(x, z) && world->waterMap(x, z)) {
            RpcSplashInWater(object().position());
            if (NetworkNavMesh::nav && myAi) NetworkNavMesh::nav->UnSpawnAnAnimal(*myAi, false);
            co_return;
        }
        co_await nextFrame();
    }
}

BugTypes* BugTypes::spawnSpecificBug(int bugId, vec3 position) {
    AnimalManager* animals = AnimalManager::manage;
    AnimalAI* creature = animals ? animals->spawnFreeAnimal(kBugKind, position) : nullptr;
    BugTypes* bug = creature ? creature->get<BugTypes>() : nullptr;
    if (!bug) return nullptr;
    creature->setSleepPos(position);
    Network::spawn(creature->object());
    // The species asked for wins over the one the bug drew for its place as it started.
    if (bug->isSpeciesOfThisKind(bugId)) bug->bugType = bugId;
    return bug;
}

void BugTypes::onSplashInWater(vec3 position) {
    if (ParticleManager::manage) ParticleManager::manage->waterSplash(position, 3);
}

void BugTypes::openBook() {
    const AnimalManager* animals = AnimalManager::manage;
    const InventoryItem* item = bugInvItem();
    const bool show = item && object().activeInHierarchy() && animals && animals->bugBookOpen;
    if (!show) {
        if (myNameTag) myNameTag->turnOff();
        return;
    }
    if (!myNameTag) myNameTag = Ref<NameTag>(NameTag::forTarget(object()));
    if (!myNameTag) return;
    myNameTag->turnOn(PediaManager::bookTagText(bugType.get()));
}

void BugTypes::onStartServer() {
    if (!myAi) myAi = Ref<AnimalAI>(get<AnimalAI>());
    getBugType();
    if (WorldManager* world = WorldManager::instance(); world && !listeningToDay_) {
        dayChange_ = world->changeDayEvent.subscribe(this, [this] { resetBugTypeNewDay(); });
        listeningToDay_ = true;
    }
}

void BugTypes::onStartClient() {
    if (!myAi) myAi = Ref<AnimalAI>(get<AnimalAI>());
    if (!isServer() && bugType.get() != -1) setUpBug(-1, bugType.get());
}

void BugTypes::onEnable() {
    if (isUnderwaterCreature || listeningToBook_ || !AnimalManager::manage) return;
    book_ = AnimalManager::manage->lookAtBugBook.subscribe(this, [this] { openBook(); });
    listeningToBook_ = true;
}

void BugTypes::onDisable() {
    if (listeningToBook_ && AnimalManager::manage) AnimalManager::manage->lookAtBugBook.unsubscribe(book_);
    listeningToBook_ = false;
    if (myNameTag) myNameTag->turnOff();
    if (listeningToDay_ && WorldManager::instance()) WorldManager::instance()->changeDayEvent.unsubscribe(dayChange_);
    listeningToDay_ = false;
}

REGISTER_BEHAVIOUR(BugTypes)

} // namespace fm

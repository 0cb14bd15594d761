// A product laid on the ground: a farm animal's once a day after a fed day, or any object's few a day.
#include "animals/farm/RandomDropFromAnimator.h"

#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalDetails.h"
#include "animals/farm/FarmAnimalHarvest.h"
#include "engine/math/Random.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "townlife/wishes/WishManager.h"
#include "world/grid/WorldManager.h"

namespace fm {
namespace {

constexpr int kSpotlessWish = 4;

} // namespace

// Turns an item key into its catalogue id; -1 stands for no item, whether the key is empty or the
// catalogue is not up yet, so callers test for zero or more before spawning.
int RandomDropFromAnimator::itemOf(const std::string& key) const {
    const Inventory* catalogue = Inventory::instance();
    return key.empty() || !catalogue ? -1 : catalogue->idOfKey(key);
}

bool RandomDropFromAnimator::spotlessDay() const { return dropsPoo && WishManager::IsWishActive(kSpotlessWish); }

// `farmAnimal` stays null on objects that are not animals, and the drop loop picks its rules by
// that. The `dayChange_` test keeps a second start from subscribing twice.
void RandomDropFromAnimator::onStartServer() {
    farmAnimal = Ref<FarmAnimal>(get<FarmAnimal>());
    if (WorldManager* world = WorldManager::instance(); world && !dayChange_)
        dayChange_ = world->changeDayEvent.subscribe(this, [this] { startRoutine(restartForNewDay(), "dayRestart"); });
    startRoutine(randomDrops(), "randomDrops");
}

void RandomDropFromAnimator::onStopNetwork() {
    if (dayChange_)
        if (WorldManager* world = WorldManager::instance()) world->changeDayEvent.unsubscribe(dayChange_);
    // Zeroing the handle lets a later `onStartServer` subscribe again.
    dayChange_ = 0;
}

void RandomDropFromAnimator::dropTheDrop() {
    if (!isServer() || spotlessDay()) return;
    FarmAnimal* animal = farmAnimal.get();
    FarmAnimalDetails* details = animal ? animal->getDetails() : nullptr;
    if (!details) return;
    // A milked or shorn animal keeps its mess to a house of its own.
    if (!details->hasHouse() && get<FarmAnimalHarvest>()) return;
    // The better item needs a key of its own and enough hearts. With a relationship of 85 the
    // draws 80 to 85 win, six of the ten; below 80 none does, and from 89 up all do.
    const int better = itemOf(dropsWithHigherStatus);
    const int item =
        better >= 0 && betterDrop(animal->getRelationship(), Random::range(80, 90)) ? better : itemOf(drop);
    if (item < 0 || !NetworkMapSharer::Instance) return;
    NetworkMapSharer::Instance->spawnAServerDropToSave(item, 1, object().position(), nullptr, true, -1);
    // Set only once the item has been spawned, so the early returns above leave the day's product
    // still owed.
    details->hasDoneDrop = true;
    RpcLaid();
}

void RandomDropFromAnimator::onLaid() {
    if (SoundManager* sounds = SoundManager::Instance; sounds && dropSound)
        sounds->playASoundAtPoint(dropSound.get(), object().position());
}

Routine RandomDropFromAnimator::randomDrops() {
    if (spotlessDay()) co_return;
    co_await nextFrame();
    int count = 0;
    while (count < timesPerDay) {
        co_await seconds(secondsPerDrop);
        FarmAnimal* animal = farmAnimal.get();
        const FarmAnimalDetails* details = animal ? animal->getDetails() : nullptr;
        // An animal that did not eat yesterday keeps waiting through the loop without rolling, and
        // no attempt is counted.
        if (animal && !(details && details->ateYesterDay)) continue;
        if (Random::range(0.0f, 100.0f) >= percentageOfDrop) continue;
        // `details` cannot be null here, as the test above has already sent an animal without a
        // record back to waiting. One winning roll ends an animal's day, while other objects go on
        // until `timesPerDay` wins are counted.
        if (animal) {
            if (!details->hasDoneDrop) dropTheDrop();
            droppedToday = true;
            co_return;
        }
        if (const int item = itemOf(drop); item >= 0 && NetworkMapSharer::Instance)
            NetworkMapSharer::Instance->spawnAServerDrop(item, 1, object().position(), nullptr, true, -1);
        ++count;
    }
    droppedToday = true;
}

Routine RandomDropFromAnimator::restartForNewDay() {
    co_await seconds(Random::range(0.15f, 0.2f));
    // The old loop is stopped by name before a new one starts, so two never roll side by side.
    // This routine runs under another name and does not stop itself.
    stopRoutines("randomDrops");
    droppedToday = false;
    startRoutine(randomDrops(), "randomDrops");
}

REGISTER_BEHAVIOUR(RandomDropFromAnimator)

} // namespace fm

#pragma once
// RandomDropFromAnimator: a product laid on the ground now and then (an egg, dung). A farm animal
// lays once a day: at a random moment of a day after one on which it ate, or at the night's check
// when the day passed without one. Without an animal, any object can drop an item a few times a day.
// The host decides; the drop is an ordinary dropped item, kept with the island.
#include "engine/core/Event.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "presentation/audio/ASound.h"

#include <string>

namespace fm {

class FarmAnimal;

class RandomDropFromAnimator : public NetworkBehaviour {
public:
    /// Item keys of the normal drop and the better one ("" for none).
    std::string drop, dropsWithHigherStatus;
    int secondsPerDrop = 10;
    /// Chance of each attempt, in percent.
    float percentageOfDrop = 1;
    /// Drops a day of an object that is not a farm animal.
    int timesPerDay = 1;
    /// The drop is dung, which the spotless wish keeps off the island.
    bool dropsPoo = false;
    /// Heard on every peer as the product lands.
    Ref<ASound> dropSound;
    FIELDS(drop, dropsWithHigherStatus, secondsPerDrop, percentageOfDrop, timesPerDay, dropsPoo, dropSound)

    CallToAll<> FM_REMOTE(RpcLaid, &RandomDropFromAnimator::onLaid);

    bool droppedToday = false;

    /// Host: a farm animal lays its product at its feet, marked done for the day.
    void dropTheDrop();
    /// Whether hearts `relationship` against a draw of 80..89 give the better drop.
    static bool betterDrop(int relationship, int draw) { return relationship >= draw; }

    void onStartServer() override;
    void onStopNetwork() override;

private:
    void onLaid();
    Routine randomDrops();
    Routine restartForNewDay();
    bool spotlessDay() const;
    int itemOf(const std::string& key) const;
    Ref<FarmAnimal> farmAnimal;
    Subscription dayChange_ = 0;
};

} // namespace fm

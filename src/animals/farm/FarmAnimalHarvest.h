#pragma once
// FarmAnimalHarvest: the product a farm animal gives to a player's hands (milk, wool). After a day on
// which the animal ate, the product is ready on it; a player holding the right tool takes it with the
// Interact button, and the product is the better one the more the animal likes its keeper. The host
// decides readiness and quality; every peer sees the ready marker and the animal's answer.
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/SyncVar.h"
#include "presentation/audio/ASound.h"

#include <string>

namespace fm {

class FarmAnimal;

class FarmAnimalHarvest : public NetworkBehaviour {
public:
    /// Item keys of the normal product, the better one and the tool to hold ("" for none).
    std::string aquireOnHarvest, higherQualityHarvest, requiredToHarvest;
    /// First word of the prompt.
    std::string harvestVerb = "Milk";
    /// The product goes to the harvester's pockets, else to the ground by the animal.
    bool harvestToInv = true;
    Ref<ASound> harvestSound;
    Ref<Object> showWhenReadyToHarvest;
    /// The daily-task action the harvester reports (0 for none).
    int taskWhenHarvested = 0;
    FIELDS(aquireOnHarvest, higherQualityHarvest, requiredToHarvest, harvestVerb, harvestToInv, harvestSound,
           showWhenReadyToHarvest, taskWhenHarvested)

    SyncVar<bool> harvestReady{this, false, &FarmAnimalHarvest::onAnimalHarvest};

    /// Ready, and the item in hand is the tool (or none is needed).
    bool checkIfCanHarvest(int itemInHand) const;
    /// "Milk Bluebell" under the same condition, else empty.
    std::string getToolTip(int itemInHand) const;
    /// Host: the product is taken.
    void harvestFromServer();
    /// Host: the item this harvest gives (the better one by a draw against the hearts).
    int getHarvestedItem() const;
    /// Whether a draw of 60..84 lets hearts `relationship` give the better product.
    static bool betterProduct(int relationship, int draw) { return relationship >= draw; }

    void onCreate() override;
    void onStartClient() override;

private:
    void onAnimalHarvest(const bool& old, const bool& now);
    int itemOf(const std::string& key) const;
    Ref<FarmAnimal> myAnimal;
};

} // namespace fm

#pragma once
// FishType: which fish a swimming fish is. The host draws the species from the catch table of the
// water it swims in, for the season and hour, and draws again each morning; every peer shows the
// species' own model at its size, and a sparkle on a lucky fish. While the local player holds the fish
// book open, a tag over the fish tells its name and worth once the field guide knows it.
#include "animals/AnimateAnimalAI.h"
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/SyncVar.h"

#include <cstdint>

namespace fm {

class NameTag;
struct InventoryItem;
class LootTimeWeatherMaster;

class FishType : public NetworkBehaviour {
public:
    /// The object scaled to the species' size, and the one whose model the species replaces.
    Ref<Object> fishSizeTrans, fishRen;
    Ref<Object> fishSparkle;
    Ref<AnimateAnimalAI> animalAnim;
    FIELDS(fishSizeTrans, fishRen, fishSparkle, animalAnim)

    /// The catalogue id of the species; -1 for none yet.
    SyncVar<std::int32_t> myFishType{this, -1, &FishType::setFishType};
    SyncVar<bool> sparkling{this, false};

    /// Host: the species and the sparkle for the water, season and hour where the fish swims.
    void generateFishForEnviroment();
    /// Host: the species drawn again for a new day.
    void resetFishTypeOnNewDay() { generateFishForEnviroment(); }
    /// The id names a catalogue item with a fish part.
    static bool isFishItem(int itemId);
    /// The species' catalogue row, or null.
    const InventoryItem* getFishInvItem() const;
    int getFishTypeId() const { return myFishType.get(); }
    int getFishInvId() const { return myFishType.get(); }
    bool IsSparkling() const { return sparkling.get(); }
    /// Shows the name tag while the fish book is open, hides it otherwise.
    void openBook();

    /// The table a fish at this point draws from; the shallows may hold today's competition fish,
    /// which `competitionFish` then names (else -1).
    static LootTimeWeatherMaster* tableFor(vec3 position, int& competitionFish);
    /// Whether a drawn species stands at this hour: rare fish keep to their hours, and at midnight
    /// almost anything rare slips away.
    static bool rarityStands(int rarity, int hour);

    void onStartServer() override;
    void onStartClient() override;
    void onEnable() override;
    void onDisable() override;

private:
    void setFishType(const std::int32_t& old, const std::int32_t& now);
    void showSpecies(int id);
    Subscription dayChange_ = 0, book_ = 0;
    Ref<NameTag> myNameTag;
};

} // namespace fm

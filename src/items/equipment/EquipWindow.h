#pragma once
// EquipWindow: the local player's six worn slots (hat, face, shirt, trousers, shoes, idol) beside the
// open pockets, and the fallback worn models the appearance code uses when an item brings none of its
// own. While the window is open it watches its slots: each slot whose content changed is told to every
// peer through the player's appearance commands (once per change), an idol's bonuses move with it, and
// the lit miner's helmet burns resin while worn. Two randomisers dress the character at random.
// The window's panel is EquipWindowView; this holds what the player wears even while no panel exists
// (character creation, loading a save).
#include "items/catalogue/ItemParts.h"
#include "items/pockets/InventorySlot.h"

#include <array>
#include <string>

namespace fm {

struct InventoryItem;
class RandomSource;

class EquipWindow {
public:
    static EquipWindow& equip();

    /// The worn slots; each takes only items of its own kind.
    InventorySlot hatSlot, faceSlot, shirtSlot, pantsSlot, shoeSlot, idolSlot;
    /// The ids last told to the other peers or applied; the hat starts out of range so that the
    /// first watch always tells the hat, even an empty one.
    int headSlotId = -50, faceSlotId = -1, shirtSlotId = -1, pantsSlotId = -1, shoeSlotId = -1, idolSlotId = -1;
    /// The watch runs for the open window.
    bool slotWindowOpen = false;
    /// The window stays shown and watched whatever the pockets do (the dressing-up randomiser).
    bool keepChanging = false;

    /// Worn models: the bare undershirt, a shirt without its own model, plain trousers and shoes.
    std::string tShirtMesh = "models/clothes/undershirt.json";
    std::string defaultShirtMesh = "models/clothes/shirt_tee.json";
    std::string defaultPants = "models/clothes/pants_plain.json";
    std::string defualtShoeMesh = "models/clothes/shoes_plain.json";
    /// Colour of a bare body part under no clothes.
    std::string underClothes = "cream";
    /// Keys of the miner's helmet, lit and spent, its refill, and the bucket worn for a laugh.
    std::string minersHelmet = "litHelmet", emptyMinersHelmet = "spentHelmet", spinifexResin = "resin",
                bucketItem = "bucket";
    /// The display objects a held fish, bug or garment is put down as: a tank sized to the fish, a
    /// bug tank, or the stand of the garment's kind (tile object keys).
    std::string fishTank = "fishTankDisplay", smallFishTank = "fishBowlDisplay", largeFishTank = "bigFishTankDisplay",
                bugTank = "bugTankDisplay", shirtPlaceable = "shirtStandDisplay", hatPlaceable = "hatStandDisplay",
                pantsPlaceable = "pantsStandDisplay", shoePlaceable = "shoeStandDisplay";
    /// The task counted the first time the bucket is worn on the head.
    static constexpr int putBucketOnHeadTask = 81;
    /// The buff under which a lit helmet burns nothing.
    static constexpr int chargedBuff = 17;

    /// The six slots in the order hat, face, shirt, trousers, shoes, idol.
    std::array<InventorySlot*, 6> slots();
    /// True for one of the six worn slots.
    bool isWornSlot(const InventorySlot& slot) const;
    /// The worn slot a clothing item goes to (hat, face, shirt, trousers or shoes), or none.
    InventorySlot* slotForClothing(int itemId);

    /// The pockets opened: starts the watch unless a give or chest window has the pockets.
    void openEquipWindow();
    /// Redraws the six slots and gives the worn ids hat, shirt, trousers, shoes (the first appearance).
    std::array<int, 4> getEquipSlotsArray();
    /// Starts burning resin when the lit helmet is worn (also after loading a player's clothes).
    void wearingMinersHelmet();
    /// Dresses the character at random and draws new hair, eyes and nose.
    void randomiseCharacter();
    /// Keeps dressing the character at random every 1.5 s.
    void randomClothes();
    /// Shows the worn slots after a change from outside the window.
    void refreshSlots();
    /// Takes what is worn now as told to the other peers (the player's start tells it all), except the
    /// hat, which the first watch tells again, and the idol, whose bonuses the watch applies.
    void resetSent();

    /// Empties the worn slots and forgets what was told: a new game scene starts from nothing, and
    /// creation or a loaded player then dresses the character.
    void reset();
    /// One frame of the open window's watch; false once it ended (pockets closed or taken).
    bool watch();
    /// One frame of the helmet: burns fuel, takes resin, turns spent.
    void helmetStep(float deltaSeconds);
    /// One frame of the randomiser.
    void randomStep(float deltaSeconds);
    bool helmetBurning() const { return helmetRunning_; }

    /// A random worn item of a kind drawn from what the catalogue has: none when it has none.
    static int randomWearable(RandomSource& random, bool Equipable::*kind);

private:
    EquipWindow();
    void tellHat(int id);
    void writeRandomClothes();
    bool helmetRunning_ = false;
    float helmetTimer_ = 0, randomTimer_ = 0;
    std::array<Equipable, 6> kinds_{};
};

} // namespace fm

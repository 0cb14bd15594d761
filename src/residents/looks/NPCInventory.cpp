/*
 * Draws a generated villager's looks from a seeded random sequence, and takes in looks that arrive
 * as plain numbers. A draw starts from a fresh record, while received numbers are first written
 * over a record and then judged against the creator's tables and the item catalogue. Both routes
 * lean on the shared creator and catalogue instances, so what they give depends on those being
 * present.
 */
#include "residents/looks/NPCInventory.h"

#include "engine/math/Random.h"
#include "items/catalogue/Inventory.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "trade/randomobjects/RandomObjectGenerator.h"

namespace fm {

namespace {
// An empty table has no valid index, so even 0 fails against it.
bool inside(int v, std::size_t count) { return v >= 0 && static_cast<std::size_t>(v) < count; }
// -1 stands for no item and passes even without a catalogue; every other id must be known to the
// catalogue.
bool wearable(int itemId) {
    Inventory* inv = Inventory::instance();
    return itemId == -1 || (inv && inv->item(itemId) != nullptr);
}
// A null item or an absent catalogue gives -1, which wearable accepts as nothing worn.
int idOf(const InventoryItem* item) {
    Inventory* inv = Inventory::instance();
    return item && inv ? inv->getInvItemId(item) : -1;
}
} // namespace

// Stores the values unchecked, so run fitsTables before relying on them. The arguments are nearly
// all plain ints with skin ahead of hair, so a swapped pair would compile unnoticed. Nose and
// mouth keep their values.
void NPCInventory::fillAppearanceInv(bool voice, int name, int skin, int hair, int hairColour, int eye, int eyeColour,
                                     int shirt, int pants, int shoes) {
    isFem = voice;
    nameId = name;
    skinId = skin;
    hairId = hair;
    hairColorId = hairColour;
    eyesId = eye;
    eyeColorId = eyeColour;
    shirtId = shirt;
    pantsId = pants;
    shoesId = shoes;
    isVillager = true;
    hasBeenRequested = true;
}

bool NPCInventory::fitsTables(int nameCount) const {
    const CharacterCreatorScript* t = CharacterCreatorScript::create;
    if (!t) return false;
    // The clamp matters because a negative count cast to size_t would become huge and let every
    // non-negative name index through.
    return inside(nameId, static_cast<std::size_t>(std::max(nameCount, 0))) &&
           inside(hairId, t->allHairStyles.size()) && inside(hairColorId, t->allHairColours.size()) &&
           inside(eyesId, t->allEyeTypes.size()) && inside(eyeColorId, t->eyeColours.size()) &&
           inside(skinId, t->skinTones.size()) && wearable(shirtId) && wearable(pantsId) && wearable(shoesId);
}

NPCInventory drawVillagerLooks(int npcId, int worldSeed, int nameCount) {
    const CharacterCreatorScript* t = CharacterCreatorScript::create;
    RandomObjectGenerator* gen = RandomObjectGenerator::generate;
    NPCInventory looks;
    // One seeded sequence, drawn in this order; the generator's own draws come from it too.
    Random::seed(static_cast<std::int32_t>(static_cast<std::uint32_t>(npcId) + static_cast<std::uint32_t>(worldSeed)));
    // Draws of 0 to 3 give the feminine voice. This comes first because the hair and shirt draws
    // below depend on it.
    looks.isFem = Random::range(0, 7) < 4;
    looks.nameId = Random::range(0, nameCount);
    looks.hairId = gen ? gen->getRandomHair(looks.isFem) : 0;
    // This range is fixed, unlike the table-sized ones below, so adding hair colours to the table
    // does not widen the draw.
    looks.hairColorId = Random::range(0, 6);
    looks.eyesId = Random::range(0, t ? static_cast<int>(t->allEyeTypes.size()) : 1);
    looks.eyeColorId = Random::range(0, t ? static_cast<int>(t->eyeColours.size()) : 1);
    looks.skinId = Random::range(0, t ? static_cast<int>(t->skinTones.size()) : 1);
    looks.shirtId = gen ? idOf(gen->getRandomShirtForGender(looks.isFem)) : -1;
    looks.pantsId = gen ? idOf(gen->getRandomPants(false)) : -1;
    looks.shoesId = gen ? idOf(gen->getRandomShoes(false)) : -1;
    looks.isVillager = true;
    return looks;
}

} // namespace fm

#pragma once
// EquipWindow: the local player's worn slots (hat, face, shirt, trousers, shoes, idol) and the
// fallback worn models the appearance code uses when an item brings none of its own. The window's
// panel of slots joins this class later; the slots already carry what the player wears, so that
// creation can dress a new character and the player's start can tell the host.
#include <string>

namespace fm {

class EquipWindow {
public:
    static EquipWindow& equip();

    /// Item ids in the worn slots, -1 when empty.
    int hatSlot = -1, faceSlot = -1, shirtSlot = -1, pantsSlot = -1, shoeSlot = -1, idolSlot = -1;

    /// Worn models: the bare undershirt, a shirt without its own model, plain trousers and shoes.
    std::string tShirtMesh = "models/clothes/undershirt.json";
    std::string defaultShirtMesh = "models/clothes/shirt_tee.json";
    std::string defaultPants = "models/clothes/pants_plain.json";
    std::string defualtShoeMesh = "models/clothes/shoes_plain.json";
    /// Colour of a bare body part under no clothes.
    std::string underClothes = "cream";
    /// Keys of the miner's helmet, lit and spent, which are never put down from the hand.
    std::string minersHelmet = "litHelmet", emptyMinersHelmet = "spentHelmet";

    /// Shows the worn slots after a change from outside the window.
    void refreshSlots();
};

} // namespace fm

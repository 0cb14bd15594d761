#pragma once
// NPCLooks: dresses a live resident's body. An authored resident wears the looks of its definition: its
// own hair in its colour, skin, eyes, mouth, nose, clothes and any hat or face item, and a child is
// drawn smaller with a larger head. A generated resident wears its drawn looks record, through the
// creator's look tables, at the body's own size. Dressing again replaces what was worn; a resident
// number of -1, or a villager whose looks have not arrived, leaves the template's plain look.
#include "engine/scene/Behaviour.h"

namespace fm {

struct NPCInventory;
struct ResidentLook;

class NPCLooks : public Behaviour {
public:
    /// Body and head sizes of an authored child and of an authored grown-up.
    static constexpr float childBody = 0.75f, childHead = 1.3f, grownBody = 1.0f, grownHead = 1.1f;

    /// The hair now on the head and the worn clothes (to be replaced by the next dressing).
    Ref<Object> onHead, hatWorn, faceWorn, shirtWorn, pantsWorn, shoesWorn, skirtWorn;
    /// The resident last dressed, -1 for none.
    int dressedAs = -1;

    /// Dresses as resident `npcNo` in its authored looks, a child smaller with a larger head.
    void dressAuthored(int npcNo, const ResidentLook& look, bool isChild);
    void dressVillager(int npcNo, const NPCInventory& looks);

private:
    void wearClothes(int shirtId, int pantsId, int shoesId);
    void wearHeadItems(int hatId, int faceId);
    void setScale(float body, float head);
};

} // namespace fm

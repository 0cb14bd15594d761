#pragma once
// NPCInventory: the drawn looks of one generated resident (a villager whose looks are not authored):
// its voice, name, face, hair, skin and clothes as indices into the creator's look tables and item
// ids. The host draws it when the villager moves in, saves it with the residents' records and sends
// it to every client; a client shows the villager in its template's plain look until it arrives.
#include "engine/core/Fields.h"

namespace fm {

struct NPCInventory {
    bool isVillager = false;
    /// Feminine voice and clothing choice.
    bool isFem = false;
    /// Index into the definition's list of names.
    int nameId = 0;
    int hairId = 0, hairColorId = 0, eyesId = 0, eyeColorId = 0;
    /// Never drawn or sent: every generated resident keeps nose and mouth 0.
    int noseId = 0, mouthId = 0;
    /// Item ids of the clothes.
    int shirtId = 0, pantsId = 0, shoesId = 0;
    int skinId = 0;
    /// False on a client from its request until the host's answer arrives.
    bool hasBeenRequested = true;
    FIELDS(isVillager, isFem, nameId, hairId, hairColorId, eyesId, eyeColorId, noseId, mouthId, shirtId, pantsId,
           shoesId, skinId, hasBeenRequested)

    void fillAppearanceInv(bool voice, int name, int skin, int hair, int hairColour, int eye, int eyeColour, int shirt,
                           int pants, int shoes);
    /// True when every index lies inside the tables it names (a hostile or stale message may not).
    bool fitsTables(int nameCount) const;
};

/// The host's draw of a villager's looks at move-in, from the generator seeded with the resident
/// number plus the world seed, so the same world always dresses the same villager alike.
NPCInventory drawVillagerLooks(int npcId, int worldSeed, int nameCount);

} // namespace fm

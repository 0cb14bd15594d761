#include "interaction/CharPickUp.h"

#include "engine/core/Fault.h"

namespace fm {

void CharPickUp::CmdRequestChestForCrafting(int, int) { notBuiltYet("CharPickUp.CmdRequestChestForCrafting"); }

void CharPickUp::CmdTakeItemsFromChestInChest(int, int, int, int, int, int) {
    notBuiltYet("CharPickUp.CmdTakeItemsFromChestInChest");
}

} // namespace fm

#include "player/CharMovement.h"

#include "engine/core/Fault.h"

namespace fm {

void CharMovement::lockCharOnFreeCam() { notBuiltYet("hold the local player still while the fly camera roams"); }
void CharMovement::unlocklockCharOnFreeCam() { notBuiltYet("release the local player after the fly camera"); }
bool CharMovement::wearingDivingHelmet() const {
    notBuiltYet("compare the hat slot with the player's diving helmet");
    return false;
}

} // namespace fm

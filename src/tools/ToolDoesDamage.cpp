#include "tools/ToolDoesDamage.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"

namespace fm {

void ToolDoesDamage::doDamageNow() { notBuiltYet("ToolDoesDamage::doDamageNow: damage the tile in front"); }
void ToolDoesDamage::checkRefill() { notBuiltYet("ToolDoesDamage::checkRefill: refill from water in front"); }
bool ToolDoesDamage::checkIfNeedClang() {
    notBuiltYet("ToolDoesDamage::checkIfNeedClang: whether the tile in front is too hard");
    return false;
}
void ToolDoesDamage::playClangSound() { notBuiltYet("ToolDoesDamage::playClangSound: the clang of a hard tile"); }

REGISTER_BEHAVIOUR(ToolDoesDamage)

} // namespace fm

/*
 * Reports each call through notBuiltYet; the amount passed in is ignored.
 */
#include "engine/core/Fault.h"
#include "town/TownManager.h"

namespace fm {

void TownManager::addMoneySpentInTown(std::int64_t /*amount*/) {
    notBuiltYet("the town's record of money spent, which feeds its growth");
}

} // namespace fm

#include "trade/ShopManager.h"

#include "engine/core/Fault.h"

namespace fm {

void ShopManager::receiveStallDetails(const std::vector<bool>& stallDetails) {
    notBuiltYet("take the host's sold flags of the shop stalls");
}
void ShopManager::stallSold(int stallTypeId, int shopStallNo) { notBuiltYet("mark a shop stall sold"); }
void ShopManager::sellByWeight(std::uint32_t deliveredBy, std::uint32_t itemDelivered, int keeperId) {
    notBuiltYet("sell an item put on the scale on its deliverer's peer");
}
void ShopManager::spinChair() { notBuiltYet("spin the hairdresser's chair"); }

void ShopManager::salonSeatTaken(bool) { notBuiltYet("enable or disable the salon seat"); }

} // namespace fm

#pragma once
// ShopManager: the shops: stall stock, selling by weight and the salon chair.
// Until this part of the game is built, its operations only say so.
#include <cstdint>
#include <vector>

namespace fm {

class ShopManager {
public:
    /// Take the host's sold flags of the shop stalls.
    static void receiveStallDetails(const std::vector<bool>& stallDetails);
    /// Mark a shop stall sold.
    static void stallSold(int stallTypeId, int shopStallNo);
    /// Sell an item put on the scale on its deliverer's peer.
    static void sellByWeight(std::uint32_t deliveredBy, std::uint32_t itemDelivered, int keeperId);
    /// Spin the hairdresser's chair.
    static void spinChair();
    /// Enables or disables the salon seat as it is taken or freed.
    static void salonSeatTaken(bool taken);
};

} // namespace fm

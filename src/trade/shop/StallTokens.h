#pragma once
// StallTokens: the values of the keepers' buying lines: the name and the price of what the player is
// buying at a stall. Asking the price of a stall that sells by the piece also readies the amount
// picker, which then opens with the player's options.
#include <optional>
#include <string>

namespace fm::stalltokens {

/// The stall's item name; none when no stall is being bought from.
std::optional<std::string> buyItemName();
/// "<sprite=11>" and the price (permit points for a permit-point stall), coloured; none without a stall.
std::optional<std::string> buyItemPrice();
/// The licence the stall's goods ask for: the animal handling licence and the animal's level, or the
/// item's level and licence; none without a stall.
std::optional<std::string> licenceType();
/// A keeper's word on the stall's item: its extra details, a maker's pride in furniture, a line about
/// clothing, or the item's description; none without a stall.
std::optional<std::string> buyItemDescription();

} // namespace fm::stalltokens

#pragma once
// A running count of the calls the host has sent, to every observer or to one peer. A request the host
// refuses must be answered by none, and this is how scenarios see that it was.
#include <cstdint>

namespace fm::net {

/// Calls sent by this peer since the program began.
std::uint64_t callsSent();

} // namespace fm::net

#pragma once
// Discovery: finding games on the local network. A host advertises by answering requests on the
// discovery port (UDP, 47777 unless set) with its game address and a random 64-bit server id drawn
// when advertising starts; a searching peer broadcasts a request every 3 seconds and hears each
// answer, with the host part of the address replaced by the address the answer came from. Requests
// and answers carry a shared handshake value; datagrams with another are ignored. Handled on the
// main thread at the start of each frame.
#include "engine/core/Event.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fm {

struct DiscoveryAnswer {
    /// Where to join: the answering peer's IPv4 address, and its game port.
    std::string address;
    std::uint16_t port = 0;
    std::uint64_t serverId = 0;
};

/// What this peer's discovery sockets carried, by UDP port: for a harness that steps peers in rounds
/// and waits until every datagram sent to a peer's socket has been read there.
struct DiscoveryTraffic {
    std::map<std::uint16_t, std::uint64_t> sentTo, readOn;
    /// The ports this peer's sockets are bound to now.
    std::vector<std::uint16_t> bound;
};

class Discovery {
public:
    static void setPort(std::uint16_t port);
    static std::uint16_t port();
    /// Where requests go: the broadcast address unless set (tests use the loopback address).
    static void setSearchAddress(std::string address);
    static void setHandshake(std::uint64_t value);
    static std::uint64_t handshake();

    /// Answers requests with this game port. False, logged, when the discovery port is busy.
    static bool advertise(std::uint16_t gamePort);
    static bool advertising();
    static std::uint64_t serverId();
    /// Broadcasts a request now and every 3 seconds until stopSearch.
    static void search();
    static bool searching();
    static void stopSearch();
    /// Stops both advertising and searching.
    static void stop();
    /// Each answer heard while searching.
    static Event<const DiscoveryAnswer&>& found();

    /// This machine's IPv4 address on the local network, from the platform ("127.0.0.1" when it has none).
    static std::string localAddress();

    /// Reads requests and answers; called by the network module each frame.
    static void poll();
    /// Takes every waiting datagram off the sockets, to be handled by the next poll (a test harness
    /// calls this between frames), and the counts of what was sent and read.
    static void pump();
    static DiscoveryTraffic traffic();
};

} // namespace fm

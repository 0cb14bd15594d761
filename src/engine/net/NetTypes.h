#pragma once
// The small vocabulary every part of the network layer shares: ids, connection numbers and limits.
#include <cstddef>
#include <cstdint>

namespace fm {

/// Identifies a spawned networked object on every peer; 0 means none.
using NetId = std::uint32_t;
/// A connection as the host numbers it. The host's own client is connection 0.
using ConnectionId = std::int32_t;

constexpr ConnectionId kHostConnection = 0;
constexpr ConnectionId kNoConnection = -1;

namespace net {
/// Largest message body: room for a tenth of a 640x512 photo with its call header.
constexpr std::size_t kMaxMessageBytes = 1u << 20;
/// Texts must stay below this many UTF-8 bytes.
constexpr std::size_t kMaxTextBytes = 32768;
/// Bytes queued for one connection before it counts as stalled and is dropped.
constexpr std::size_t kMaxQueuedBytes = 16u << 20;
/// Bytes read from one connection per frame, so one flooding peer cannot hold up the host.
constexpr std::size_t kReadBudgetBytes = 2u << 20;
/// Messages handled from one connection per frame; a peer sending more is flooding and is dropped.
constexpr std::size_t kMaxMessagesPerFrame = 20000;
/// Players in one game, the host's own included, unless the host allows another number.
constexpr int kDefaultMaxPlayers = 8;
/// Seconds a frame, once begun, may take to arrive whole.
constexpr double kFrameDeadlineSeconds = 30;
/// The port games are hosted on unless a caller picks another.
constexpr std::uint16_t kDefaultGamePort = 7777;
/// The port on which hosts answer discovery requests.
constexpr std::uint16_t kDefaultDiscoveryPort = 47777;
} // namespace net

} // namespace fm

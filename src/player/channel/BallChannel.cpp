// The kick request: a player who ran into a ball asks the host to send it flying. The host checks
// that the id names a ball and that the kicker stands beside it, so a modified client cannot fling
// balls from across the island; the kick itself reaches every peer as the ball's own call.
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Object.h"
#include "player/CharMovement.h"
#include "player/channel/ChannelChecks.h"
#include "vehicles/toys/NetworkBall.h"

#include <algorithm>

namespace fm {

namespace {
/// How far (as the host sees the two) a kicker may stand from the ball's centre.
constexpr float kKickReach = 6;
/// The strongest kick: a sprint with every speed bonus stays below it.
constexpr float kKickPowerLimit = 16;
} // namespace

void CharMovement::hostKickABall(std::uint32_t ballId, vec3 kickDir, float power) {
    using channel::finite;
    if (ballId == 0 || !finite(power) || !finite(kickDir.x + kickDir.y + kickDir.z)) return;
    NetworkIdentity* found = Network::find(ballId);
    NetworkBall* ball = found ? found->object().get<NetworkBall>() : nullptr;
    if (!ball) return;
    if (glm::length(ball->object().position() - object().position()) > kKickReach) return;
    ball->RpcKickInDirection(kickDir, std::clamp(power, 0.0f, kKickPowerLimit));
}

} // namespace fm

/*
 * Keeps an object's pose alike on all peers. Each frame drivesHere picks the side: the driver
 * sends its pose once it has changed enough, while a follower glides towards the target that
 * receive stored. The message does not say whether the pose is local or world, so localSpace must
 * agree on both ends.
 */
#include "engine/net/NetworkTransform.h"

#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkState.h"
#include "engine/net/Wire.h"
#include "engine/scene/Registry.h"

#include <cmath>

namespace fm {
namespace {
enum PoseFlags : std::uint8_t { HasPosition = 1, HasRotation = 2, Teleported = 4 };
constexpr float kMoveThreshold = 1e-4f;
// Compared with 1 - |dot|, the cosine of half the angle: 1e-5 is a turn of about half a degree.
constexpr float kTurnThreshold = 1e-5f;
} // namespace

bool NetworkTransform::drivesHere() const {
    NetworkIdentity* id = identity();
    if (!id || !id->isSpawned()) return false;
    return id->owner() == kNoConnection ? id->isServer() : id->hasAuthority();
}

glm::vec3 NetworkTransform::currentPosition() const {
    return localSpace ? object().localPosition() : object().position();
}
glm::quat NetworkTransform::currentRotation() const {
    return localSpace ? object().localRotation() : object().rotation();
}

void NetworkTransform::place(glm::vec3 position, glm::quat rotation, bool hasPosition, bool hasRotation) {
    Object& o = object();
    if (hasPosition) localSpace ? o.setLocalPosition(position) : o.setPosition(position);
    if (hasRotation) localSpace ? o.setLocalRotation(rotation) : o.setRotation(rotation);
}

void NetworkTransform::send(bool teleported) {
    WireWriter w;
    std::uint8_t flags =
        (syncPosition ? HasPosition : 0) | (syncRotation ? HasRotation : 0) | (teleported ? Teleported : 0);
    w.u8(flags);
    glm::vec3 p = currentPosition();
    glm::quat q = currentRotation();
    if (syncPosition) wireWrite(w, p);
    if (syncRotation) wireWrite(w, q);
    Network::sendTransform(*this, w.bytes(), Network::localConnection());
    // Movement is measured from the last pose sent, so slow drift adds up until it passes the
    // threshold.
    sentPosition_ = p;
    sentRotation_ = q;
    lastSend_ = Time::unscaledTime();
}

void NetworkTransform::teleport(glm::vec3 position, glm::quat rotation) {
    place(position, rotation, true, true);
    // Without this a follower would glide back to its old target.
    haveTarget_ = false;
    if (drivesHere()) send(true);
}

void NetworkTransform::receive(WireReader& r) {
    std::uint8_t flags = r.u8();
    glm::vec3 p{0};
    glm::quat q{1, 0, 0, 0};
    if (flags & HasPosition) p = wireRead<glm::vec3>(r);
    if (flags & HasRotation) q = wireRead<glm::quat>(r);
    // A pose that is not a number (or infinite, or no rotation) would be relayed to every peer and
    // poison physics there.
    net::checkReceivedPose(object().name, p, q);
    if (!isActiveAndEnabled() || drivesHere()) return; // a disabled twin ignores poses; the driver knows best
    targetPosition_ = p;
    targetRotation_ = q;
    // Needs the sender's flag as well as our setting; an unsent position is still zero here and
    // would pull the object to the origin.
    targetHasPosition_ = (flags & HasPosition) && syncPosition;
    targetHasRotation_ = (flags & HasRotation) && syncRotation;
    haveTarget_ = true;
    if ((flags & Teleported) || snapNext_ || smoothing <= 0) {
        place(p, q, targetHasPosition_, targetHasRotation_);
        // Cleared only when a pose is placed, so a pose ignored above does not use up the snap.
        snapNext_ = false;
    }
}

void NetworkTransform::onStartClient() { snapNext_ = true; }

void NetworkTransform::onFrame() {
    if (!isSpawned()) return;
    if (drivesHere()) {
        // At the default 0.05 this allows at most 20 sends a second; teleport does not wait for
        // it.
        if (Time::unscaledTime() - lastSend_ < sendInterval) return;
        bool moved = glm::length(currentPosition() - sentPosition_) > kMoveThreshold;
        // q and -q are the same rotation, so abs keeps a sign flip from counting as a turn.
        bool turned = 1.0f - std::abs(glm::dot(currentRotation(), sentRotation_)) > kTurnThreshold;
        if ((moved && syncPosition) || (turned && syncRotation)) send(false);
        return;
    }
    if (!haveTarget_) return;
    // Makes the glide independent of frame rate: with smoothing 15, one frame of 0.02 s closes 26%
    // of the gap, as do two of 0.01 s.
    float t = 1.0f - std::exp(-smoothing * Time::delta());
    glm::vec3 p = glm::mix(currentPosition(), targetPosition_, t);
    glm::quat q = glm::slerp(currentRotation(), targetRotation_, t);
    place(p, q, targetHasPosition_, targetHasRotation_);
}

REGISTER_BEHAVIOUR(NetworkTransform)

} // namespace fm

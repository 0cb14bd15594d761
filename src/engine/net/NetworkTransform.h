#pragma once
// NetworkTransform: shares an object's position and rotation, driven by its owner (by the host when
// nobody owns it). The driving peer sends its pose a few times a second when it has changed; the
// others glide towards the latest pose. It can work in world space or relative to the parent, and
// send position, rotation or both; a player may carry two and switch between them by enabling one.
// teleport() moves at once everywhere; resetInterpolation() makes this peer jump to the next pose.
#include "engine/net/NetworkBehaviour.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fm {

class WireReader;

class NetworkTransform : public NetworkBehaviour {
public:
    /// Relative to the parent instead of the world.
    bool localSpace = false;
    bool syncPosition = true;
    bool syncRotation = true;
    /// Seconds between sends while moving.
    float sendInterval = 0.05f;
    /// How quickly followers close the gap (per second); 0 jumps straight to each pose.
    float smoothing = 15;
    FIELDS(localSpace, syncPosition, syncRotation, sendInterval, smoothing)

    /// Whether this peer drives the pose.
    bool drivesHere() const;
    /// Moves to the pose at once, here and, from the driving peer, on every peer.
    void teleport(glm::vec3 position, glm::quat rotation);
    /// The next pose received is taken as it is, without gliding.
    void resetInterpolation() { snapNext_ = true; }

    /// A pose from the network: flags, then position and rotation where flagged.
    void receive(WireReader& r);
    void onFrame() override;
    void onStartClient() override;

private:
    glm::vec3 currentPosition() const;
    glm::quat currentRotation() const;
    void place(glm::vec3 position, glm::quat rotation, bool hasPosition, bool hasRotation);
    void send(bool teleported);

    double lastSend_ = -1e9;
    glm::vec3 sentPosition_{0};
    glm::quat sentRotation_{1, 0, 0, 0};
    bool haveTarget_ = false;
    bool snapNext_ = true;
    glm::vec3 targetPosition_{0};
    glm::quat targetRotation_{1, 0, 0, 0};
    bool targetHasPosition_ = false;
    bool targetHasRotation_ = false;
};

} // namespace fm

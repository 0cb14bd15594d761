#pragma once
// Helpers of the residents' scenarios: the hosted island with the player by the dock, a resident
// brought to life there, finding a resident's live body on this peer, standing the local player in
// front of it, talking by the real keys and reading the talk through.
#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/map/NPCMapAgent.h"
#include "world/grid/WorldManager.h"

#include <functional>

namespace fm::test {

/// The live body of resident `npcNo` on this peer, or null.
inline NPCAI* liveResident(int npcNo) {
    for (NPCAI* ai : Scene::current().findObjectsOfType<NPCAI>())
        if (!ai->isSign && ai->NPCNo == npcNo && ai->isSpawned() && !ai->object().destroyPending()) return ai;
    return nullptr;
}

inline CharMovement* localPlayer() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

/// Steps frames until `done` holds, at most `frames` of them; whether it came to hold.
inline bool runFor(int frames, const std::function<bool()>& done) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

inline void wait(int frames) {
    runFor(frames, [] { return false; });
}

inline void putPlayer(CharMovement& player, vec3 at) {
    player.object().setPosition(at);
    if (Rigidbody* body = player.MyRigidBody.get()) body->teleport(at);
}

inline vec3 dock() { return WorldManager::instance()->spawnPos; }

/// The shipped scene hosted on a generated island with the navigation area shared and the local
/// player standing by the dock; null when the player never comes.
inline CharMovement* hostByTheDock() {
    if (!hostMainScene()) return nullptr;
    Network::spawn(NetworkNavMesh::nav->object());
    if (!runFor(300, [] { return localPlayer() != nullptr; })) return nullptr;
    putPlayer(*localPlayer(), dock() + vec3(0, 1, 0));
    return localPlayer();
}

/// Moves resident `npcNo` in with its map agent at `at`, and waits until its live body walks on the
/// mesh; null when it never does.
inline NPCAI* bringToLife(int npcNo, vec3 at, int frames = 900) {
    NPCManager& roster = *NPCManager::manage;
    roster.moveInNPC(npcNo);
    roster.getMapAgentForNPC(npcNo)->currentPosition = at;
    runFor(frames, [npcNo] { return liveResident(npcNo) && liveResident(npcNo)->agentReady(); });
    NPCAI* live = liveResident(npcNo);
    return live && live->agentReady() ? live : nullptr;
}

struct PlayerAndResident {
    CharMovement* player = nullptr;
    NPCAI* resident = nullptr;
};

/// The hosted island with the player by the dock and resident `npcNo` alive there; either is null
/// when it never comes.
inline PlayerAndResident residentByTheDock(int npcNo) {
    CharMovement* player = hostByTheDock();
    return {player, player ? bringToLife(npcNo, dock()) : nullptr};
}

/// Stands the local player `distance` units in front of the resident, facing it.
inline void standFacing(CharMovement& player, const NPCAI& resident, float distance = 2.f) {
    const vec3 at = resident.object().position();
    vec3 away = player.object().position() - at;
    away.y = 0;
    away = glm::length(away) > 0.1f ? glm::normalize(away) : vec3(0, 0, 1);
    player.object().setRotation(math::lookRotation(-away));
    putPlayer(player, at + away * distance + vec3(0, 0.3f, 0));
}

/// The angle in degrees between where the resident faces and the direction to the player.
inline float facingError(const NPCAI& resident, const CharMovement& player) {
    vec3 to = player.object().position() - resident.object().position();
    to.y = 0;
    vec3 f = resident.object().forward();
    f.y = 0;
    if (glm::length(to) < 1e-3f || glm::length(f) < 1e-3f) return 180;
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(to), glm::normalize(f)), -1.f, 1.f)));
}

/// Presses Interact, which answers once it has been held for a moment.
inline void pressInteract(const std::function<void()>& step) {
    Input::simulate("<Keyboard>/f", 1);
    for (int i = 0; i < 30; ++i) step();
    Input::simulate("<Keyboard>/f", 0);
    step();
}

/// Clicks through the lines of the running conversation until it ends; false when it never does.
inline bool readThrough(const std::function<void()>& step, int maxFrames = 2400) {
    for (int frames = 0; ConversationManager::IsConversationActive(); ++frames) {
        if (frames > maxFrames) return false;
        if (frames % 20 == 0) Input::simulate("<Mouse>/leftButton", 1);
        if (frames % 20 == 2) Input::simulate("<Mouse>/leftButton", 0);
        step();
    }
    Input::simulate("<Mouse>/leftButton", 0);
    return true;
}

} // namespace fm::test

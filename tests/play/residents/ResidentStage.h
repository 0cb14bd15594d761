#pragma once
// Helpers of the residents' scenarios: the hosted island with the player by the dock, a resident
// brought to life there, finding a resident's live body on this peer, standing the local player in
// front of it, talking by the real keys and reading the talk through.
#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCDoesTasks.h"
#include "residents/map/NPCMapAgent.h"
#include "world/grid/WorldManager.h"

#include <cmath>
#include <functional>
#include <optional>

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

/// The shipped scene hosted with its island shared, once the host's own player has come; null when
/// either never does.
inline CharMovement* hostWithItsPlayer() {
    if (!hostMainScene()) return nullptr;
    runFor(600, [] { return localPlayer() != nullptr; });
    return localPlayer();
}

/// Presses a widget in its middle with the pointer, as a player's click would: the pointer comes over
/// it, presses, lets go, and moves away once `framesAfter` frames have shown what the click did. `step`
/// runs one frame of this peer. False when there is no such widget.
inline bool clickByPointer(const std::function<void()>& step, Object* widget, int framesAfter = 4) {
    const UiRect* rect = widget ? widget->get<UiRect>() : nullptr;
    if (!rect) return false;
    const auto corners = rect->worldCorners();
    Input::simulateMouse((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    for (int i = 0; i < 10; ++i) step();
    Input::simulate("<Mouse>/leftButton", 1);
    step();
    Input::simulate("<Mouse>/leftButton", 0);
    for (int i = 0; i < framesAfter; ++i) step();
    Input::simulateMouse({4, 4});
    step();
    return true;
}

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

/// A dry tile far (`distance` units or more) from `around`, on the island.
inline std::optional<vec3> farLand(vec3 around, float distance) {
    const WorldManager& world = *WorldManager::instance();
    for (int y = 0; y < WorldManager::mapSize; y += 3)
        for (int x = 0; x < WorldManager::mapSize; x += 3) {
            const vec3 at(2.f * x, float(world.heightMap(x, y)), 2.f * y);
            if (world.waterMap(x, y) || world.heightMap(x, y) < 1 || world.onTileMap(x, y) != -1) continue;
            const float d = glm::length(vec2(at.x - around.x, at.z - around.z));
            if (d >= distance && d < distance + 30.f) return at;
        }
    return std::nullopt;
}

/// Sets the resident's own idle tasks aside (wandering, chatting to a neighbour, waving at a player),
/// and lets go of any halt or turn one of them had begun, so that only the scenario steers it.
inline void setIdleTasksAside(NPCAI& resident) {
    if (NPCDoesTasks* tasks = resident.doesTask) {
        tasks->stopRoutines("lookForTasks");
        tasks->clearTask();
    }
    if (NavAgent* agent = resident.myAgent.get()) {
        agent->isStopped = false;
        agent->updateRotation = true;
    }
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

/// Whether a body stood at `spot` would overlap anything solid but itself and the resident: put
/// inside another player, a crate or a creature, the physics throws it clear.
inline bool roomToStand(vec3 spot, const CharMovement& player, const NPCAI& resident) {
    for (Collider* c : Physics::overlapSphere(spot + vec3(0, 1, 0), 0.45f)) {
        const Object* root = c->object().root();
        if (!c->isTrigger && root != player.object().root() && root != resident.object().root()) return false;
    }
    return true;
}

/// Stands the local player `distance` units in front of the resident, facing it: on the side it
/// comes from, or the nearest way round from there with room to stand.
inline void standFacing(CharMovement& player, const NPCAI& resident, float distance = 2.f) {
    const vec3 at = resident.object().position();
    vec3 from = player.object().position() - at;
    from.y = 0;
    from = glm::length(from) > 0.1f ? glm::normalize(from) : vec3(0, 0, 1);
    vec3 away = from;
    for (int turn = 0; turn < 12; ++turn) {
        const float angle = glm::radians(30.f * float((turn + 1) / 2) * (turn % 2 ? 1.f : -1.f));
        const vec3 dir(from.x * std::cos(angle) - from.z * std::sin(angle), 0,
                       from.x * std::sin(angle) + from.z * std::cos(angle));
        if (!roomToStand(at + dir * distance, player, resident)) continue;
        away = dir;
        break;
    }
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

/// Clicks through the lines of the running conversation until it ends; false when it never does. A
/// choice on the way is left by the cancel key, which takes the last option.
inline bool readThrough(const std::function<void()>& step, int maxFrames = 2400) {
    for (int frames = 0; ConversationManager::IsConversationActive(); ++frames) {
        if (frames > maxFrames) return false;
        const ConversationManager* talk = ConversationManager::manage;
        const bool choosing = talk && talk->inOptionScreen && !talk->optionButtons.empty();
        Input::simulate("<Keyboard>/escape", choosing && frames % 20 < 2 ? 1 : 0);
        if (frames % 20 == 0) Input::simulate("<Mouse>/leftButton", 1);
        if (frames % 20 == 2) Input::simulate("<Mouse>/leftButton", 0);
        step();
    }
    Input::simulate("<Mouse>/leftButton", 0);
    Input::simulate("<Keyboard>/escape", 0);
    return true;
}

} // namespace fm::test

// Live residents on demand (host): made from the live-resident template for a map agent, removed
// again, moved aside at doors, and brought to the local player to talk.
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/camera/CameraController.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCIdentity.h"
#include "residents/map/NPCMapAgent.h"
#include "ui/fades/FadeBlackness.h"
#include "world/grid/WorldManager.h"

#include <cmath>

namespace fm {

namespace {

// Asked afresh after each wait in the routines below, because the local character may be absent at
// one moment and present at another.
CharMovement* localPlayer() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

/// How near the player a resident brought to talk stands before it speaks, and how long it may walk
/// there before it is put there.
constexpr float kBesidePlayer = 2.5f;
constexpr float kBringWalkSeconds = 8.f;

/// Where a resident brought to talk stands: 1.5 units in front of the player.
vec3 besidePlayer(const CharMovement& player) { return player.object().position() + 1.5f * player.object().forward(); }

/// The navigation agent's area mask of the live-resident template.
unsigned templateAreaMask() {
    // If the roster, the template or its navigation agent is missing, the mask falls back to every
    // area, so a search is widened and not blocked.
    const NPCManager* roster = NPCManager::manage;
    const Object* tmpl = roster ? Scene::current().findTemplate(roster->liveResidentTemplate) : nullptr;
    const NavAgent* agent = tmpl ? tmpl->getInChildren<NavAgent>(true) : nullptr;
    return agent ? agent->areaMask : NavAreas::everything;
}

} // namespace

// A resident that is already live is returned where it stands, unlike in spawnFreeNPCAtPos, which
// moves it. Tiles are 2 units wide, so tile (10, 7) at height 3 becomes the point (20, 3, 14).
NPCAI* NPCManager::spawnFreeNPC(int NPCId, int xPos, int yPos) {
    NPCMapAgent* agent = getMapAgentForNPC(NPCId);
    if (!agent) return nullptr;
    if (NPCAI* live = agent->activeNPC.get()) return live;
    const WorldManager* world = WorldManager::instance();
    // A tile off the map has no height to read and gets 0.
    const float height = world && WorldManager::isPositionOnMap(xPos, yPos) ? float(world->heightMap(xPos, yPos)) : 0.f;
    return spawnFreeNPCAtPos(NPCId, vec3(2.f * xPos, height, 2.f * yPos));
}

// Works only for a resident with a map agent, since the agent is what holds the live body. There
// is at most one body per agent: an existing one is moved to the point and returned, and only
// otherwise is the template instantiated.
NPCAI* NPCManager::spawnFreeNPCAtPos(int NPCId, vec3 spawnPos) {
    NPCMapAgent* agent = getMapAgentForNPC(NPCId);
    if (!agent) return nullptr;
    if (NPCAI* live = agent->activeNPC.get()) {
        // The navigation agent and the object are both moved, so that neither is left at the old
        // place.
        if (NavAgent* nav = live->myAgent.get()) nav->warp(spawnPos);
        live->object().setPosition(spawnPos);
        return live;
    }
    const Object* tmpl = Scene::current().findTemplate(liveResidentTemplate);
    if (!tmpl) return nullptr;
    Object* made = Scene::current().instantiate(*tmpl, spawnPos, quat(1, 0, 0, 0));
    NPCAI* live = made->get<NPCAI>();
    if (!live) {
        // The object is already in the scene by now, so it has to be removed before giving up.
        made->destroy();
        return nullptr;
    }
    if (NPCIdentity* identity = made->get<NPCIdentity>()) identity->changeNPCAndEquip(NPCId);
    live->NPCNo = NPCId;
    // Comes last, so that the agent takes over a body that already has its looks and its number.
    agent->pullNpcFromMap(*live);
    return live;
}

void NPCManager::giveBackNpcDontSave(NPCAI& npcToReturn) {
    if (NetworkNavMesh::nav) NetworkNavMesh::nav->UnSpawnNPCDontSaveToMap(npcToReturn);
}

// The zero vector doubles as "nothing found", so compare the result before using it, as
// talkWhenLive does. The search uses the live template's own area mask, to find points that such a
// resident can walk on.
vec3 NPCManager::checkPositionIsOnNavmesh(vec3 destinationToCheck) {
    vec3 found{0};
    if (Navigation::nearestPoint(destinationToCheck, 5.f, found, templateAreaMask())) return found;
    return vec3(0);
}

void NPCManager::checkForNPCsInTheWayAndMakeThemMove(const Object& door) {
    const vec3 at = door.position();
    for (auto& agent : npcsOnMap) {
        NPCAI* live = agent->activeNPC.get();
        // Skips residents without a body or navigation agent, and those 3.5 units or more from the
        // door.
        if (!live || !live->myAgent || glm::distance(live->object().position(), at) >= 3.5f) continue;
        // The random sideways offset spreads residents out, where a fixed point would send them
        // all to the same spot one unit in front of the door.
        const int side = Random::range(-3, 3);
        live->myAgent->setDestination(at + door.forward() + door.right() * float(side));
    }
}

// Gets the resident close by and leaves the speaking to talkWhenLive. The meeting point lies 2
// units behind the player as the camera looks: with the player at (10, 0, 10) and the camera
// facing (0, 0, 1), it is (10, 0, 8). Without a map agent or a local player nothing happens.
void NPCManager::moveNpcToPlayerAndStartTalking(int npcId, bool turnplayer, const ConversationObject* sayThis) {
    NPCMapAgent* agent = getMapAgentForNPC(npcId);
    CharMovement* local = localPlayer();
    if (!agent || !local) return;
    const Object* camera = CameraController::control ? &CameraController::control->object() : nullptr;
    const vec3 forward = camera ? camera->forward() : local->object().forward();
    const vec3 meeting = local->object().position() - 2.f * forward;
    if (NPCAI* live = agent->activeNPC.get()) {
        // Only a resident more than 12 units from the meeting point is moved there at once; a
        // nearer one walks from where it is.
        if (glm::distance(live->object().position(), meeting) > 12.f) {
            if (live->myAgent) live->myAgent->warp(meeting);
            live->object().setPosition(meeting);
        }
        if (live->agentReady())
            live->myAgent->setDestination(local->object().position() + 1.5f * local->object().forward());
    } else if (NetworkNavMesh::nav) {
        // The agent's map position is set before the spawn, so that it agrees with the place where
        // the body is asked for.
        agent->currentPosition = meeting;
        NetworkNavMesh::nav->SpawnAnNPCOnTileAndWarp(npcId, math::roundHalfEven(meeting.x * 0.5f),
                                                     math::roundHalfEven(meeting.z * 0.5f), meeting);
    }
    // Started in either case, as the routine itself waits for a body to exist.
    startRoutine(talkWhenLive(npcId, sayThis, turnplayer), "bringToTalk");
}

// Turns the player a little each frame for about one second, and stops early if the player or the
// resident is gone.
Routine NPCManager::turnPlayerTowards(Ref<NPCAI> resident) {
    for (float t = 0; t < 1.f; t += Time::delta()) {
        CharMovement* local = localPlayer();
        if (!local || !resident) co_return;
        // The height is dropped so that the player turns without tilting. Each length test guards
        // a normalize: the first against both standing on one point, the second against a resident
        // straight above or below, which gives no heading to turn to.
        vec3 d = resident->object().position() - local->object().position();
        d = glm::length(d) > 1e-5f ? glm::normalize(d) : vec3(0);
        d.y = 0;
        if (glm::length(d) > 1e-5f) {
            const quat look = math::lookRotation(glm::normalize(d));
            // Each frame covers a share of the remaining turn: half of it for a frame of 0.05
            // seconds. The clamp keeps a frame longer than 0.1 seconds from turning past the
            // target.
            local->object().setRotation(
                glm::slerp(local->object().rotation(), look, std::clamp(Time::delta() * 10.f, 0.f, 1.f)));
        }
        co_await nextFrame();
    }
}

// The conversation pointer is held across all the waits here, so the conversation must outlive
// them.
Routine NPCManager::talkWhenLive(int npcId, const ConversationObject* sayThis, bool turnPlayer) {
    co_await until([] { return localPlayer() != nullptr; });
    co_await until([this, npcId] { return returnLiveAgentWithNPCId(npcId) != nullptr; });
    Ref<NPCAI> live = returnLiveAgentWithNPCId(npcId);
    CharMovement* local = localPlayer();
    // Both are checked again, because the second wait may have lasted many frames since the player
    // was found.
    if (!live || !local) co_return;
    if (turnPlayer) startRoutine(turnPlayerTowards(live), "turnPlayer");
    if (live->agentReady()) {
        Object* agentObject = live->agentObject();
        if (agentObject) {
            vec3 p = agentObject->position();
            // Only the height changes, to match the player's own.
            p.y = local->object().position().y;
            agentObject->setPosition(p);
        }
    }
    // It speaks once it stands at the player's side: a talk begun while it is still on its way would
    // stop it where it is, calling across the clearing. It is steered there every frame, as its own
    // plans would otherwise take it elsewhere, and one that cannot get through is put there.
    float walked = 0.f;
    // Ends on arrival, after 8 seconds of walking, or when either of the two is gone.
    while (live && localPlayer() && walked < kBringWalkSeconds) {
        // Worked out anew each frame, so the resident follows a player who moves or turns.
        const vec3 side = besidePlayer(*localPlayer());
        if (glm::distance(live->object().position(), side) <= kBesidePlayer) break;
        if (live->agentReady()) live->myAgent->setDestination(side);
        walked += Time::delta();
        co_await nextFrame();
    }
    if (!live) co_return;
    if (CharMovement* player = localPlayer()) {
        const vec3 side = besidePlayer(*player);
        // Measured again because the loop may have ended on time and not on arrival; a resident
        // that arrived is left where it stands.
        if (glm::distance(live->object().position(), side) > kBesidePlayer) {
            vec3 at = checkPositionIsOnNavmesh(side);
            // With no walkable point within 5 units, the spot in front of the player is used as it
            // is.
            if (at == vec3(0)) at = side;
            if (live->myAgent) live->myAgent->warp(at);
            live->object().setPosition(at);
        }
    }
    co_await until([] { return !ConversationManager::IsConversationActive(); });
    // The resident may have been removed while another conversation was running.
    if (!live) co_return;
    live->startRoutine(live->TalkToNpcWithDelay(2.f, sayThis), "talkWithDelay");
    // The talk runs as a routine of its own on the resident, so this second counts from its start
    // and does not wait for it to end.
    co_await seconds(1);
    if (CameraController::control && CameraController::control->blackFadeAnim)
        CameraController::control->blackFadeAnim->fadeOut();
}

} // namespace fm

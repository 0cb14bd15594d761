/*
 * Writes one text entry per engine frame to a trace file, so that two runs can be compared line by
 * line. The values are read from the engine's current state, and only the folder, role, stream and
 * last frame number persist between calls. The environment is read on first use, so it must be set
 * before the first traced frame.
 */
#include "support/FrameTrace.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavWorld.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/Transport.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "support/PeerGroup.h"
#include "support/Print.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace fm::test {

void traceFrame() {
    static const char* folder = std::getenv("FENMOOR_PEER_TRACE");
    if (!folder || !*folder) return;
    static const std::string role = peerRole();
    // Opened once per process with "w", which empties an earlier run's trace. If opening fails,
    // the null is kept and later calls return below without retrying.
    static std::FILE* out =
        std::fopen((std::string(folder) + "/" + (role.empty() ? "host" : role) + ".trace").c_str(), "w");
    if (!out) return;
    // A scenario's frame may step its game and be a peer group's round too: one entry a frame.
    static std::uint64_t lastFrame = ~0ull;
    if (Time::frameCount() == lastFrame) return;
    lastFrame = Time::frameCount();
    // The draw is made on this local object, so tracing does not advance the game's own sequence.
    RandomSource next = Random::source();
    Print everything;
    std::string places;
    static const bool quick = std::getenv("FENMOOR_PEER_TRACE_QUICK") != nullptr;
    static const std::vector<Behaviour*> none;
    // In quick mode the loop runs over an empty list: all= keeps its starting value and no places
    // are listed, though n= still counts the behaviours.
    for (const Behaviour* b : quick ? none : Scene::current().behaviours()) {
        if (!b || !b->alive()) continue;
        everything.fold(std::hash<std::string_view>{}(b->typeName()));
        everything.fold(b->isActiveAndEnabled());
        const auto* id = dynamic_cast<const NetworkIdentity*>(b);
        if (!id || !id->isSpawned()) continue;
        const glm::vec3 p = b->object().position();
        places += fmt::format(" {}:{:.3f},{:.3f},{:.3f}", id->netId(), p.x, p.y, p.z);
    }
    std::string agents;
    std::uint64_t tiles = 0;
    if (NavWorld* nav = NavWorld::find()) {
        tiles = nav->tilesBuilt();
        for (const NavAgent* a : nav->agents()) {
            if (!a->alive() || !a->isActiveAndEnabled()) continue;
            const glm::vec3 p = a->object().position(), d = a->destination();
            agents += fmt::format(" {:.3f},{:.3f}>{:.3f},{:.3f}", p.x, p.z, d.x, d.z);
        }
    }
    std::string links;
    for (const LinkTraffic& t : Network::traffic()) links += fmt::format(" {}/{}", t.queued, t.read);
    std::fprintf(out, "F%llu rng=%08x all=%016llx n=%zu tiles=%llu links=%s\n  %s\n  agents%s\n",
                 static_cast<unsigned long long>(lastFrame), next.nextBits(),
                 static_cast<unsigned long long>(everything.value()), Scene::current().behaviours().size(),
                 static_cast<unsigned long long>(tiles), links.c_str(), places.c_str(), agents.c_str());
    // Flushed each frame because a peer ended by SIGTERM would lose whatever was still buffered.
    std::fflush(out);
}

} // namespace fm::test

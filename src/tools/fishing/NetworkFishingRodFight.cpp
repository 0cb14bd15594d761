// The host's half of a fight: the hooked fish alternates between pulling and resting, and while it
// pulls, or while its holder lets the line go, it drags the bobber away from the bank over water its
// kind may swim in.
#include "animals/AnimalAI.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Object.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "player/CharMovement.h"
#include "tools/fishing/FishCreatures.h"
#include "tools/fishing/NetworkFishingRod.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace fm {

namespace {
/// A line farther out than this ends the first pull at once.
constexpr float kFarLine = 30;
/// How far the drift looks for water the fish may swim in, and the height it holds the bobber at.
constexpr float kDriftReach = 4, kDriftHeight = -0.4f;
} // namespace

int NetworkFishingRod::rarityOf(int fishItem) { return fishing::rarityOf(fishItem); }

float NetworkFishingRod::firstPullSeconds(float distance) {
    const float d = distance / 4;
    return d < 0.5f ? 3.5f : 4 - std::min(d, 3.0f);
}

float NetworkFishingRod::firstPullExtension(int value) {
    if (value < 2000) return 0.5f;
    return std::min(static_cast<float>(value / 2000), 2.5f);
}

float NetworkFishingRod::strainPerSecond(int onLine, float scaleLength) {
    if (onLine < 0) return 3;
    return scaleLength * static_cast<float>(rarityOf(onLine) + 1) * 0.5f;
}

Routine NetworkFishingRod::fishStruggle() {
    pulling = true;
    const int onLine = fishOnLine.get();
    if (onLine == sharkOnLine) {
        restIncrement = 0.6f;
        pullExtension = 2.5f;
    } else {
        const Inventory* pockets = Inventory::instance();
        const InventoryItem* item = pockets ? pockets->item(onLine) : nullptr;
        restIncrement = 3.0f / static_cast<float>(rarityOf(onLine) + 1);
        pullExtension = firstPullExtension(item ? item->value : 0);
    }
    restExtension = 0;
    // The first pull is longest when the fish bites close in.
    const vec3 holder = object().position();
    for (float left = firstPullSeconds(glm::length(holder - reelPosition.get())); left > 0; left -= Time::delta()) {
        if (glm::length(object().position() - reelPosition.get()) > kFarLine) break;
        co_await nextFrame();
    }
    while (fishOnLine.get() != nothingOnLine) {
        pulling = !pulling.get();
        if (pulling.get()) {
            const float pullFor = Random::range(1.0f, 1.4f) + pullExtension;
            co_await seconds(pullFor);
            pullExtension = std::clamp(pullExtension / 1.5f, 0.0f, 400.0f);
        } else {
            const float restFor = Random::range(1.4f, 2.0f) + restExtension;
            co_await seconds(restFor);
            restExtension += restIncrement;
        }
    }
    pulling = false;
}

void NetworkFishingRod::hostDrift(float dt) {
    const int onLine = fishOnLine.get();
    if (pullingFromPond || onLine == nothingOnLine) return;
    if (!pulling.get() && holderUsing()) return;
    const float speed = onLine < 0 ? 4.0f : static_cast<float>(rarityOf(onLine)) * 0.5f + 1;
    const vec3 reel = reelPosition.get();
    vec3 away = reel - object().position();
    away.y = 0;
    const float length = glm::length(away);
    away = length > 1e-5f ? away / length : vec3(0);
    const vec3 candidate(reel.x + away.x * speed * dt, 0.6f, reel.z + away.z * speed * dt);
    const unsigned areas = fishConnectedAi && fishConnectedAi->myAgent ? fishConnectedAi->myAgent->areaMask : ~0u;
    vec3 found;
    // No water within reach: the fish cannot pull the line onto land.
    if (Navigation::nearestPoint(candidate, kDriftReach, found, areas))
        reelPosition = vec3(found.x, kDriftHeight, found.z);
}

} // namespace fm

/*
 * The host flies each lantern through one routine, flight(), which sinks, floats and climbs in
 * turn and then calls ResetPosition. That either removes the lantern or moves it, draws new
 * settings and starts flight() again, so the same object is reused while the event lasts. The
 * colour is drawn by the host into a synced variable whose hook swaps the model. Sway and the
 * small pose are worked out locally on every peer. A hit comes in through takeHit, which leaves
 * the gift and the reset to the host.
 */
#include "townlife/events/PaperLantern.h"

#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkTransform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/loot/LootTables.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/effects/ParticleManager.h"
#include "time/weather/WeatherManager.h"
#include "townlife/events/TownEventManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(PaperLantern)

namespace {

/// Land higher than this counts as this high under a lantern.
constexpr float kHighestLand = 18;
/// With no player nearer than this in x and z, a lantern is sent elsewhere.
constexpr float kPlayerReach = 120;
constexpr int kPuffEffect = 3;

// Play without a network counts as the host, so lanterns fly there too.
bool hostSide() { return !Network::isActive() || Network::isHost(); }

// Tests a square in x and z and ignores height: with a reach of 120, a player 119 away on both
// axes still counts. The local character is checked as well, which covers the case of no players
// manager.
bool playerWithin(vec3 at, float reach) {
    const NetworkPlayersManager* people = NetworkPlayersManager::manage;
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const auto near = [&](const CharMovement* c) {
        if (!c) return false;
        const vec3 d = c->object().position() - at;
        return std::abs(d.x) < reach && std::abs(d.z) < reach;
    };
    if (people)
        for (const auto& c : people->connectedChars)
            if (near(c.get())) return true;
    return sharer && near(sharer->localChar.get());
}

} // namespace

// Returns null on a guest or for an unknown template.
PaperLantern* PaperLantern::spawn(const std::string& templateName, vec3 at) {
    if (!hostSide() || !Scene::current().findTemplate(templateName)) return nullptr;
    Object* made = Network::isActive() ? Network::spawnNew(templateName, at)
                                       : Scene::current().instantiate(*Scene::current().findTemplate(templateName), at,
                                                                      quat(1, 0, 0, 0));
    return made ? made->get<PaperLantern>() : nullptr;
}

void PaperLantern::RandomiseSettings() {
    speed = Random::range(0.25f, 0.5f);
    heightDif = Random::range(1.0f, 2.5f);
    totalLifeTime = static_cast<float>(Random::range(35, 40));
    currentLifeTime = 0;
    // With no colours listed, the draw below is from 0 up to but not including 1, so the index
    // stays 0.
    const int colours = static_cast<int>(colourMeshes.size());
    // On a guest only the host's colour counts: its own draw stays local.
    if (hostSide()) showingColour = Random::range(0, std::max(1, colours));
}

void PaperLantern::OnChangeColour(const std::int32_t&, const std::int32_t& newColour) { showColour(newColour); }

void PaperLantern::showColour(int colour) {
    if (colourMeshes.empty()) return;
    // An index outside the list shows the nearest valid model: 9 out of four colours shows number
    // 3.
    const int pick = std::clamp(colour, 0, static_cast<int>(colourMeshes.size()) - 1);
    if (Object* old = shown_.get()) old->destroy();
    if (auto model = Model::load(colourMeshes[static_cast<std::size_t>(pick)])) {
        shown_ = model->spawn(&object());
        shown_->name = "Lantern";
    }
}

// With heightDif 1.5, floatAboveLand 12 and land at 25, the level is 1.5 + 18 + 12 = 31.5. Land
// below zero counts as 0. Off the map the stored tile is left as it was.
float PaperLantern::GetCurrentHeight(vec3 nextPos) {
    const WorldManager* world = WorldManager::instance();
    if (!world || world->heightMap.empty() || !WorldManager::isPositionOnMap(nextPos)) return 0;
    SetCurrentXAndY(nextPos);
    const float land = std::clamp(static_cast<float>(world->heightMap(currentX, currentY)), 0.0f, kHighestLand);
    return heightDif + land + floatAboveLand;
}

// Tiles are two units wide and centred on even coordinates, so x = 6.4 gives tile 3.
void PaperLantern::SetCurrentXAndY(vec3 nextPos) {
    currentX = static_cast<int>(std::nearbyint(nextPos.x / 2.0f));
    currentY = static_cast<int>(std::nearbyint(nextPos.z / 2.0f));
}

// Gives the direction away from the remembered obstacle, or zero without one. A new search runs
// only every 0.25 to 0.35 seconds, as an overlap query each frame would cost more.
vec3 PaperLantern::ClosestColliderAvoidence() {
    if (closeColliderCheckTimer <= 0) {
        closeColliderCheckTimer = Random::range(0.25f, 0.35f);
        GetClosestColliderToAvoid();
    } else {
        closeColliderCheckTimer -= Time::delta();
    }
    const Object* obstacle = closestColliderTransform.get();
    if (!obstacle) return vec3(0);
    const vec3 d = object().position() - obstacle->position();
    const float length = glm::length(d);
    // The height difference counts in the length but is then dropped, so an obstacle mostly above
    // or below pushes less: an offset of (3, 4, 0) gives (0.6, 0, 0).
    return length > 0.00001f ? vec3(d.x / length, 0, d.z / length) : vec3(0);
}

// Searches within 6 units but forgets an obstacle only at 8, which keeps the choice from
// flickering at the edge. The first collider reported is taken, whether or not it is the nearest.
void PaperLantern::GetClosestColliderToAvoid() {
    const vec3 at = object().position();
    if (const Object* remembered = closestColliderTransform.get();
        remembered && glm::distance(remembered->position(), at) >= 8)
        closestColliderTransform = {};
    if (closestColliderTransform) return;
    static const unsigned obstacles = Layers::mask({"Default", "Building", "Damageable"});
    for (Collider* c : Physics::overlapSphere(at, 6, obstacles))
        if (c && &c->object() != &object() && !c->object().isDescendantOf(&object())) {
            closestColliderTransform = &c->object();
            return;
        }
}

void PaperLantern::onStart() {
    RandomiseSettings();
    // Shown directly, so the lantern has a body without waiting for a colour change.
    showColour(showingColour.get());
    if (hostSide()) startRoutine(flight(), "flight");
    startRoutine(look(), "look");
}

void PaperLantern::onEnable() {
    anim_ = get<Animator>();
    swayOffset_ = Random::range(0.0f, 1.0f);
    if (Animator* a = anim_.get()) a->setFloat("OffSet", swayOffset_);
}

// An offset of 1 shifts the phase by a full turn. At time 0 with offset 0 the lean is 0 on x and 5
// on z, or 2.5 on z when small.
vec3 PaperLantern::swayAngles(double seconds, float offset, bool small) {
    constexpr double kTau = 6.283185307179586;
    const double phase = seconds + offset * kTau;
    const float reach = small ? 0.5f : 1.0f;
    return {static_cast<float>(std::sin(phase * 1.3)) * 7.0f * reach, 0,
            static_cast<float>(std::cos(phase * 0.9)) * 5.0f * reach};
}

void PaperLantern::onFrame() {
    // Each lantern leans and swings under its own breeze: the shared pose only moves the whole.
    if (Object* body = shown_.get()) body->setLocalRotation(math::euler(swayAngles(Time::time(), swayOffset_, small_)));
}

Routine PaperLantern::flight() {
    bool falling = true, rising = false;
    // The previous flight ended with this set, so it has to be cleared before the loop tests it.
    dead = false;
    for (;;) {
        const float dt = Time::delta();
        const WeatherManager* weather = WeatherManager::Instance;
        const vec3 wind = weather ? weather->windMgr.WindDirection : vec3(0);
        const float drift = speed + (weather ? weather->windMgr.CurrentWindSpeed : 0);
        const vec3 avoid = ClosestColliderAvoidence();
        const vec3 here = object().position();
        // Avoidance outweighs a light wind: at speed 0.4 with wind speed 1, the wind direction is
        // scaled by 1.4 a second and the push away by up to 8.
        vec3 next = here + wind * drift * dt + avoid * speed * 20.0f * dt;
        if (falling) {
            // The level is only checked while sinking. Once it is reached the lantern keeps its
            // height, even if the land below changes.
            if (here.y > GetCurrentHeight(next))
                next.y -= speed * 2 * dt;
            else
                falling = false;
        } else if (!rising) {
            // Lifetime runs only while floating, so the time spent sinking and climbing comes on
            // top of it.
            currentLifeTime += dt;
            if (IsLifeTimeUp()) rising = true;
        } else if (here.y < topHeight) {
            next.y += speed * 2 * dt;
        } else {
            dead = true;
        }
        object().setPosition(next);
        // Ends the flight in whichever phase it is, so lanterns do not linger where nobody can see
        // them.
        if (!playerWithin(next, kPlayerReach)) dead = true;
        if (dead) {
            // The routine must return right after this call, which has either removed the lantern
            // or already started a new flight.
            ResetPosition();
            co_return;
        }
        co_await nextFrame();
    }
}

Routine PaperLantern::look() {
    if (Animator* a = anim_.get()) a->setFloat("OffSet", Random::range(0.0f, 1.0f));
    for (;;) {
        // With topHeight at 45 a lantern turns small from 40 up. The flag also halves the sway in
        // onFrame.
        small_ = object().position().y >= topHeight - 5;
        if (Animator* a = anim_.get()) a->setBool("IsSmall", small_);
        co_await seconds(1);
    }
}

void PaperLantern::ResetPosition() {
    if (!hostSide()) return;
    const TownEventManager* events = TownEventManager::manage;
    // Once the event has switched lanterns off, a finished one is removed instead of reused.
    if (!events || !events->laternsActive) {
        if (Network::isActive())
            Network::destroy(object());
        else
            object().destroy();
        return;
    }
    const vec3 to = events->GetRandomLanternLocation();
    // Teleporting tells the synchroniser that this is a jump, so guests do not see the lantern
    // glide across the map.
    if (auto* sync = get<NetworkTransform>(); sync && Network::isActive())
        sync->teleport(to, object().rotation());
    else
        object().setPosition(to);
    RandomiseSettings();
    // A hit can arrive in mid-flight. Stopping the old routine first keeps two flights from moving
    // one lantern.
    stopRoutines("flight");
    startRoutine(flight(), "flight");
}

void PaperLantern::HitDead() {
    // The object lives on for its next flight, so its health is put back to 1.
    if (Damageable* health = get<Damageable>()) health->health = 1;
    dead = true;
    ResetPosition();
}

bool PaperLantern::takeHit(Object& hit) {
    PaperLantern* lantern = hit.get<PaperLantern>();
    if (!lantern) return false;
    if (ParticleManager* parts = ParticleManager::manage)
        if (kPuffEffect < static_cast<int>(parts->allParts.size()))
            parts->emitParticleAtPosition(parts->allParts[kPuffEffect], hit.position(), 10);
    // Guests stop after the puff but still report the hit as a lantern's.
    if (!hostSide()) return true;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    InventoryItemLootTable* table = lantern->lootTable.empty() ? nullptr : LootTables::table(lantern->lootTable);
    // No loot table gives -1, and then nothing is dropped.
    const int item = table ? table->getRandomDropFromTable() : -1;
    const WorldManager* world = WorldManager::instance();
    // The gift falls to the ground under the lantern.
    vec3 at = hit.position();
    // Off the map there is no land height to read, so the gift appears at the lantern's own
    // height.
    if (world && WorldManager::isPositionOnMap(at)) {
        const ivec2 tile = WorldManager::tileOf(at);
        at.y = static_cast<float>(world->heightMap(tile.x, tile.y)) + 0.5f;
    }
    if (sharer && item >= 0) sharer->spawnAServerDrop(item, 1, at, nullptr, true, -1);
    // Comes last because it moves or destroys the lantern, whose position and loot table are
    // needed above.
    lantern->HitDead();
    return true;
}

// --- Island Day's fireworks

} // namespace fm

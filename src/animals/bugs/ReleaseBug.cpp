#include "animals/bugs/ReleaseBug.h"

#include "animals/bugs/BugAppearance.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {
/// Units a second a released bug travels forward, and rises in the first and the second second of
/// its flight.
constexpr float kAhead = 3, kRise = 2, kClimb = 4;
} // namespace

bool ReleaseBug::crawls(const std::string& modelTemplate) {
    return modelTemplate.find("Arach") != std::string::npos || modelTemplate.find("Hopping") != std::string::npos;
}

float ReleaseBug::groundHeightAt(vec3 at, float lastHeight) {
    const int x = math::truncate(at.x) / 2, z = math::truncate(at.z) / 2;
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, z)) return lastHeight;
    return static_cast<float>(world->heightMap(x, z));
}

ReleaseBug* ReleaseBug::releaseInFrontOf(const Object& player, int bugId) {
    const Object* authored = Scene::current().findTemplate(releasedBugTemplate);
    if (!authored) return nullptr;
    Object* made =
        Scene::current().instantiate(*authored, player.position() + player.forward(), player.rotation(), nullptr);
    made->setActive(true);
    ReleaseBug* release = made->get<ReleaseBug>();
    if (release) release->setUpForBug(bugId);
    return release;
}

void ReleaseBug::setUpForBug(int bugId) {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue && catalogue->isRealItem(bugId) ? catalogue->item(bugId) : nullptr;
    const Object* authored = item && item->bug ? Scene::current().findTemplate(item->bug->insectType) : nullptr;
    if (!authored) {
        destroySelf();
        return;
    }
    const bool crawler = crawls(item->bug->insectType);
    Object* under = crawler ? crawlingBugTrans.get() : flyingBugTrans.get();
    if (!under) under = &object();
    Object* bug = Scene::current().instantiate(*authored, under);
    bug->setLocalPosition(vec3(0));
    bug->setLocalRotation(quat(1, 0, 0, 0));
    bug->setActive(true);
    // The released bug touches nothing on its way out.
    if (Collider* first = bug->getInChildren<Collider>(true)) first->setEnabled(false);
    if (BugAppearance* look = bug->getInChildren<BugAppearance>(true)) look->setUpBug(*item);
    if (Animator* animator = bug->getInChildren<Animator>(true)) animator->setFloat("WalkingSpeed", 4);
    startRoutine(crawler ? crawl() : flight());
}

Routine ReleaseBug::crawl() {
    co_await nextFrame();
    Object* crawler = crawlingBugTrans ? crawlingBugTrans.get() : &object();
    float height = crawler->position().y;
    for (int second = 0; second < 2; ++second) {
        for (float t = 0; t < 1; t += Time::delta()) {
            vec3 at = crawler->position() + object().forward() * (kAhead * Time::delta());
            height = groundHeightAt(at, height);
            at.y = height;
            crawler->setPosition(at);
            if (second == 1) crawler->setLocalScale(vec3(std::max(0.0f, 1 - t)));
            co_await nextFrame();
        }
    }
    destroySelf();
}

Routine ReleaseBug::flight() {
    co_await nextFrame();
    Object* flier = flyingBugTrans ? flyingBugTrans.get() : &object();
    for (int second = 0; second < 2; ++second) {
        const float rise = second == 0 ? kRise : kClimb;
        for (float t = 0; t < 1; t += Time::delta()) {
            flier->setPosition(flier->position() + (vec3(0, rise, 0) + object().forward() * kAhead) * Time::delta());
            if (second == 1) flier->setLocalScale(vec3(std::max(0.0f, 1 - t)));
            co_await nextFrame();
        }
    }
    destroySelf();
}

void ReleaseBug::destroySelf() { object().destroy(); }

REGISTER_BEHAVIOUR(ReleaseBug)

} // namespace fm

#include "engine/navigation/NavAgent.h"

#include "engine/math/Maths.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace fm {
namespace {
glm::vec3 flat(glm::vec3 v) { return {v.x, 0, v.z}; }
constexpr float cornerReached = 0.1f;
/// How far ahead a solid agent minds another walking at it.
constexpr float lookAhead = 2.5f;
constexpr float placeRadius = 2;
} // namespace

void NavAgent::onEnable() {
    NavWorld::get().add(this);
    placed_ = false;
}

void NavAgent::onDisable() {
    if (auto* world = NavWorld::find()) world->remove(this);
}

bool NavAgent::place(glm::vec3 p, float searchRadius) {
    auto& world = NavWorld::get();
    glm::vec3 extents(searchRadius, std::max(searchRadius, height), searchRadius);
    dtPolyRef ref = 0;
    float at[3];
    if (dtStatusFailed(world.query().findNearestPoly(&p.x, &extents.x, &world.filter(areaMask), &ref, at)) || !ref)
        return false;
    position_ = {at[0], at[1], at[2]};
    poly_ = ref;
    onMesh_ = true;
    return true;
}

bool NavAgent::setDestination(glm::vec3 target) {
    if (!onMesh_ && !place(object().position() - glm::vec3(0, baseOffset, 0), placeRadius)) return false;
    NavPath found;
    if (!Navigation::path(position_, target, areaMask, found)) {
        resetPath();
        return false;
    }
    path_ = std::move(found);
    corner_ = path_.corners.size() > 1 ? 1 : 0;
    destination_ = target;
    hasPath_ = true;
    repath_ = false;
    return true;
}

void NavAgent::resetPath() {
    hasPath_ = false;
    path_ = {};
    corner_ = 0;
}

float NavAgent::remainingDistance() const {
    if (!hasPath_ || path_.corners.empty()) return 0;
    float total = glm::length(path_.corners[corner_] - position_);
    for (std::size_t i = corner_ + 1; i < path_.corners.size(); ++i)
        total += glm::length(path_.corners[i] - path_.corners[i - 1]);
    return total;
}

bool NavAgent::warp(glm::vec3 p) {
    if (!place(p, placeRadius)) return false;
    resetPath();
    velocity_ = glm::vec3(0);
    object().setPosition(position_ + glm::vec3(0, baseOffset, 0));
    writtenVersion_ = object().transformVersion();
    placed_ = true;
    return true;
}

void NavAgent::move(glm::vec3 offset) {
    if (!onMesh_ || math::isZero(offset)) return;
    auto& world = NavWorld::get();
    glm::vec3 to = position_ + offset, result;
    dtPolyRef visited[16];
    int count = 0;
    const dtQueryFilter& filter = world.filter(areaMask);
    if (dtStatusFailed(world.query().moveAlongSurface(dtPolyRef(poly_), &position_.x, &to.x, &filter, &result.x,
                                                      visited, &count, 16)) ||
        count == 0) {
        // The polygon stood on is gone (a rebuilt tile): find the mesh again.
        onMesh_ = place(position_, placeRadius);
        return;
    }
    poly_ = visited[count - 1];
    float h = result.y;
    if (dtStatusSucceed(world.query().getPolyHeight(dtPolyRef(poly_), &result.x, &h))) result.y = h;
    position_ = result;
}

glm::vec3 NavAgent::avoidance() const {
    glm::vec3 push(0);
    for (NavAgent* other : NavWorld::get().agents()) {
        if (other == this || !other->onMesh_ || !other->isActiveAndEnabled()) continue;
        glm::vec3 apart = flat(position_ - other->position_);
        float gap = glm::length(apart) - radius - other->radius;
        if (gap >= 0 || std::abs(position_.y - other->position_.y) > height) continue;
        // The less important side gives way more.
        float share = other->avoidancePriority < avoidancePriority    ? 0.9f
                      : other->avoidancePriority == avoidancePriority ? 0.5f
                                                                      : 0.1f;
        glm::vec3 dir = math::isZero(apart) ? glm::vec3(1, 0, 0) : glm::normalize(apart);
        push += dir * (-gap) * share;
    }
    // Obstacles that do not carve are still kept out of, by stepping round them.
    for (NavObstacle* o : NavWorld::get().obstacles()) {
        if (o->carve || !o->isActiveAndEnabled() || o == ownObstacle.get()) continue;
        glm::vec3 lo, hi;
        o->bounds(lo, hi);
        if (position_.y > hi.y + height || position_.y + height < lo.y) continue;
        glm::vec3 apart = flat(position_ - (lo + hi) * 0.5f);
        float gap = glm::length(apart) - radius - (hi.x - lo.x) * 0.5f;
        if (gap >= 0) continue;
        push += (math::isZero(apart) ? glm::vec3(1, 0, 0) : glm::normalize(apart)) * (-gap);
    }
    return push;
}

namespace {
/// The wanted velocity turned to pass round the edge of something standing at `centre` that the agent
/// must keep `clear` from, when it lies in the way: on the side the agent is already off its centre
/// line (its right when dead ahead).
glm::vec3 roundEdge(glm::vec3 desired, glm::vec3 from, glm::vec3 centre, float clear) {
    const float want = glm::length(desired);
    const glm::vec3 to = flat(centre - from);
    const float distance = glm::length(to);
    if (want < 1e-4f || distance < 1e-4f || distance > clear + 0.75f) return desired;
    const glm::vec3 toward = to / distance;
    const glm::vec3 heading = desired / want;
    if (glm::dot(heading, toward) <= 0) return desired;
    // Already heading past its edge: nothing to turn.
    const glm::vec3 across(heading.z, 0, -heading.x);
    if (std::abs(glm::dot(to, across)) >= clear) return desired;
    const glm::vec3 right(toward.z, 0, -toward.x);
    const glm::vec3 round = glm::dot(heading, right) >= 0 ? right : -right;
    const float turn = std::clamp((clear + 0.75f - distance) / 0.75f, 0.f, 1.f);
    return math::normalized(heading * (1 - turn) + round * turn) * want;
}
} // namespace

glm::vec3 NavAgent::steerClear(glm::vec3 desired) const {
    if (glm::length(desired) < 1e-4f) return desired;
    // An obstacle that does not carve leaves the path through it: the agent walks round its edge.
    for (NavObstacle* o : NavWorld::get().obstacles()) {
        if (o->carve || !o->isActiveAndEnabled() || o == ownObstacle.get()) continue;
        glm::vec3 lo, hi;
        o->bounds(lo, hi);
        if (position_.y > hi.y + height || position_.y + height < lo.y) continue;
        desired = roundEdge(desired, position_, (lo + hi) * 0.5f, radius + (hi.x - lo.x) * 0.5f);
    }
    if (!solid) return desired;
    for (NavAgent* other : NavWorld::get().agents()) {
        if (other == this || !other->solid || !other->onMesh_ || !other->isActiveAndEnabled()) continue;
        const glm::vec3 to = flat(other->position_ - position_);
        const float distance = glm::length(to);
        const float touching = radius + other->radius;
        if (distance < 1e-4f || distance > touching + lookAhead) continue;
        if (std::abs(position_.y - other->position_.y) > height) continue;
        const glm::vec3 toward = to / distance;
        // Someone standing in the way, going nowhere, is walked round, as people do.
        const bool standing = other->isStopped || !other->hasPath_ ||
                              other->remainingDistance() <= std::max(other->stoppingDistance, 0.05f);
        if (standing) desired = roundEdge(desired, position_, other->position_, touching);
        if (distance > touching + 0.05f) {
            // Someone walking straight at it, close ahead: it slows, as people meeting do, and the
            // two sort out who goes first.
            const glm::vec3 heading = math::normalized(desired);
            const glm::vec3 across(heading.z, 0, -heading.x);
            const bool coming = glm::dot(flat(other->velocity_), -toward) > 0.2f;
            if (coming && glm::dot(heading, toward) > 0.7f && std::abs(glm::dot(to, across)) < touching)
                desired *= std::clamp((distance - touching) / lookAhead, 0.1f, 1.f);
            continue;
        }
        // Touching: it no longer walks into the other.
        const float closing = glm::dot(desired, toward);
        if (closing > 0) desired -= toward * closing;
    }
    return desired;
}

void NavAgent::follow(float dt) {
    glm::vec3 desired(0);
    if (hasPath_ && !isStopped && onMesh_ && !path_.corners.empty()) {
        while (corner_ + 1 < path_.corners.size() &&
               glm::length(flat(path_.corners[corner_] - position_)) < cornerReached)
            ++corner_;
        float remaining = remainingDistance();
        if (remaining > std::max(stoppingDistance, 0.01f)) {
            glm::vec3 dir = math::normalized(flat(path_.corners[corner_] - position_));
            float s = speed;
            if (autoBraking)
                s = std::min(s, std::sqrt(2 * std::max(acceleration, 0.1f) * (remaining - stoppingDistance)));
            desired = dir * s;
            float toCorner = glm::length(flat(path_.corners[corner_] - position_));
            if (dt > 0 && s * dt > toCorner && corner_ + 1 == path_.corners.size()) desired = dir * (toCorner / dt);
        }
    }
    desired = steerClear(desired);
    glm::vec3 change = desired - velocity_;
    float most = std::max(acceleration, 0.1f) * dt;
    // Turning corners changes direction at once; only speeding up and braking take time.
    if (glm::length(desired) > 0 && glm::length(velocity_) > 0)
        velocity_ = math::normalized(desired) * glm::length(velocity_);
    change = desired - velocity_;
    if (glm::length(change) > most) change = glm::normalize(change) * most;
    velocity_ += change;
    // A body pulls up at once for someone in its way; it does not skid into them.
    if (solid && glm::length(velocity_) > glm::length(desired))
        velocity_ = math::normalized(velocity_) * glm::length(desired);
    move(velocity_ * dt + avoidance() * 0.5f);
}

void NavAgent::writeTransform(float dt) {
    Object& o = object();
    if (updatePosition) o.setPosition(position_ + glm::vec3(0, baseOffset, 0));
    glm::vec3 heading = flat(velocity_);
    if (updateRotation && glm::length(heading) > 0.1f) {
        glm::quat want = math::lookRotation(heading);
        glm::quat now = o.rotation();
        float angle = glm::degrees(glm::angle(glm::inverse(now) * want));
        float step = angularSpeed * dt;
        o.setRotation(angle <= step || angle < 1e-3f ? want : glm::slerp(now, want, step / angle));
    }
    writtenVersion_ = o.transformVersion();
}

void NavAgent::advance(float dt) {
    Object& o = object();
    glm::vec3 at = o.position() - glm::vec3(0, baseOffset, 0);
    if (!placed_ || !onMesh_ || (updatePosition && o.transformVersion() != writtenVersion_)) {
        // Placed for the first time, off the mesh, or moved by code: the agent goes where its object is.
        bool wasOn = onMesh_;
        onMesh_ = place(at, placeRadius);
        placed_ = true;
        if (!onMesh_) position_ = at;
        if (hasPath_ && (onMesh_ || wasOn)) repath_ = true;
    }
    if (repath_ && hasPath_ && onMesh_) setDestination(destination_);
    repath_ = false;
    follow(dt);
    if (onMesh_) writeTransform(dt);
}

REGISTER_BEHAVIOUR(NavAgent)

} // namespace fm

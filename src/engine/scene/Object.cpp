/*
 * Implements the scene tree: activation, parenting, lookup by name, attaching behaviours and the
 * transform. Changes of activity walk down the tree and reach behaviours through the scene.
 * Transform setters store local values and mark the subtree dirty; the world matrix is rebuilt
 * only when read, from the parent's matrix. The same marking bumps versions and files watched
 * objects for movedObjects::take. Each parent holds its children twice, once as owning pointers
 * and once as plain views in sibling order, and setParent keeps the two in step.
 */
#include "engine/scene/Object.h"

#include "engine/core/Fault.h"
#include "engine/math/Maths.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/MovedObjects.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Routines.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <unordered_set>

namespace fm {

Object::Object(std::string n) : name(std::move(n)) {}
namespace {
/// How many ask to hear of each watched object's moves, and the watched objects moved since last taken.
struct MoveWatch {
    std::unordered_map<const Object*, int> watchers;
    // Holds the same objects as moved, as a set, so that marking can tell cheaply whether one is
    // already filed; the vector keeps the order.
    std::unordered_set<const Object*> filed;
    std::vector<Object*> moved;
};
MoveWatch& moveWatch() {
    // Kept to the very end: objects of static scenes are destroyed after other statics.
    static MoveWatch* watch = new MoveWatch;
    return *watch;
}
} // namespace

// Counts requests per object: two colliders switching on give 2, one switching off leaves 1 and
// the object stays watched, the second brings 0 and drops the entry. Switching off an object with
// no entry does nothing.
void movedObjects::watch(const Object& object, bool on) {
    auto& watchers = moveWatch().watchers;
    if (on) {
        ++watchers[&object];
    } else if (auto it = watchers.find(&object); it != watchers.end() && --it->second <= 0) {
        watchers.erase(it);
    }
}

std::vector<Object*> movedObjects::take() {
    MoveWatch& w = moveWatch();
    std::vector<Object*> taken;
    taken.swap(w.moved);
    // Cleared together with the list, otherwise an object taken once would never be filed again.
    w.filed.clear();
    return taken;
}

Object::~Object() {
    // Takes the dying object out of the moved list, so take() does not hand out a dangling
    // pointer. The list is searched only if the set says the object is in it.
    if (MoveWatch& w = moveWatch(); w.filed.erase(this)) std::erase(w.moved, this);
}

bool Object::behaviourAlive(const Behaviour* b) { return b->alive(); }

void Object::setLayer(int layer, bool includeChildren) {
    layer_ = std::clamp(layer, 0, 31);
    if (includeChildren)
        for (auto* c : childViews_) c->setLayer(layer, true);
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    // Only this object's own template flag is tested, while activeSelf_ is tested on every
    // ancestor.
    return !isTemplate_;
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Compared before and after the change: switching a child under an inactive parent alters its
    // own flag but not its effective state, so no callbacks run.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (was != now) propagateActive(now);
}

void Object::propagateActive(bool becameActive) {
    if (!scene_ || isTemplate_) return;
    // Callbacks may add or destroy behaviours, so the loop runs over weak references taken
    // beforehand instead of the live vector.
    std::vector<Ref<Behaviour>> snapshot;
    for (auto& b : behaviours_) snapshot.emplace_back(b.get());
    for (auto& ref : snapshot) {
        Behaviour* b = ref.get();
        if (!b || b->destroyPending_) continue;
        if (becameActive) {
            if (!activeInHierarchy()) return; // a callback deactivated us again
            scene_->callCreateAndEnable(b);
        } else {
            // The disable callback comes first; the routines this behaviour owns are stopped after
            // it.
            scene_->callDisable(b);
            scene_->routines().stopOwner(b);
        }
    }
    std::vector<Ref<Object>> kids(childViews_.begin(), childViews_.end());
    for (auto& ref : kids) {
        Object* c = ref.get();
        // A child that is itself switched off was inactive before and stays so, which spares its
        // whole subtree. One that a callback moved to another parent is no longer ours to notify.
        if (!c || !c->activeSelf_ || c->parent_ != this) continue;
        if (becameActive && !activeInHierarchy()) return;
        c->propagateActive(becameActive);
    }
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Object* Object::child(int index) const {
    if (index < 0 || index >= childCount()) fail("child index {} of {} children", index, childCount());
    return childViews_[static_cast<std::size_t>(index)];
}

void Object::setParent(Object* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->isDescendantOf(this)))
        fail("cannot parent {} under its own descendant", name);
    // The world pose is read while the old parent is still linked, since it is derived through the
    // parent chain.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = activeInHierarchy();

    // Holds ownership between the two parents; erasing the entry without moving the pointer out
    // first would destroy this object.
    std::unique_ptr<Object> self;
    if (parent_) {
        auto& owned = parent_->ownedChildren_;
        auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == this; });
        self = std::move(*it);
        owned.erase(it);
        std::erase(parent_->childViews_, this);
        parent_->childrenChanged();
    } else if (scene_) {
        self = scene_->releaseRoot(this);
    }
    parent_ = newParent;
    structureChanged();
    if (newParent) {
        newParent->ownedChildren_.push_back(std::move(self));
        newParent->childViews_.push_back(this);
        newParent->childrenChanged();
    } else if (scene_) {
        scene_->adoptRoot(std::move(self));
    }
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1);
        // World scale is divided out per axis: 6 under a parent scale of 2 becomes a local 3. An
        // axis the parent flattens to 0 gets 0 instead of a division by zero.
        for (int i = 0; i < 3; ++i) localScale_[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : 0;
    }
    // Needed even when the pose is not kept: the local values are unchanged then, but the new
    // parent gives them another world matrix.
    markTransformDirty();
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) propagateActive(nowActive);
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->childViews_ : std::vector<Object*>{};
    if (!parent_) {
        // An object without parent or scene reports 0; a scene root is looked up among the scene's
        // roots.
        if (!scene_) return 0;
        auto roots = scene_->roots();
        auto it = std::find(roots.begin(), roots.end(), this);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Object::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->childViews_;
    std::erase(list, this);
    // The object is already out of the list, so the size counts only its siblings: with 4
    // children, index 9 clamps to 3, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    parent_->childrenChanged();
    // The order of children is part of the scene's shape: lists kept in tree order follow it.
    structureChanged();
}

// Consumes one path segment per turn: "A/B" looks for a child "A", then for "B" below it. The
// first live match at each level is final, with no going back to a later sibling of the same name.
// An empty path gives null, not this object.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto* c : at->childViews_)
            if (c->name == part && !c->destroyPending_) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at == this ? nullptr : at);
}

Object* Object::findDeep(std::string_view n) const {
    for (auto* c : childViews_) {
        // A child is tested before its own subtree, and that subtree before the next sibling, so a
        // deep match under the first child wins over a shallow one under the second.
        if (c->name == n && !c->destroyPending_) return c;
        if (auto* found = c->findDeep(n)) return found;
    }
    return nullptr;
}

bool Object::isDescendantOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void Object::destroy() {
    if (destroyPending_ || !alive()) return;
    destroyPending_ = true;
    if (scene_) scene_->queueDestroy(this);
}

Behaviour* Object::addByName(std::string_view typeName) {
    const BehaviourType* type = Registry::find(typeName);
    if (!type) fail("unknown behaviour '{}'", typeName);
    auto b = type->create();
    Behaviour* raw = b.get();
    attach(std::move(b));
    return raw;
}

void Object::attach(std::unique_ptr<Behaviour> b) {
    // The back pointer must be set before the scene is told, because enabling can run callbacks
    // that use object().
    b->object_ = this;
    Behaviour* raw = b.get();
    behaviours_.push_back(std::move(b));
    structureChanged();
    behavioursChanged();
    if (!scene_ || isTemplate_) return;
    scene_->registerBehaviour(raw);
    if (activeInHierarchy()) scene_->callCreateAndEnable(raw);
}

// --- Transform

namespace {
std::uint64_t anyTransformChange = 1;
}

std::uint64_t Object::anyTransformVersion() { return anyTransformChange; }

namespace {
std::uint64_t structureChange = 1;
}

std::uint64_t Object::structureVersion() { return structureChange; }
std::uint64_t Object::nextChildrenVersion() {
    // Loading workers build objects too.
    static std::atomic<std::uint64_t> last{0};
    // Only uniqueness matters here, not ordering against other memory, so relaxed is enough.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
void Object::structureChanged() { ++structureChange; }

void Object::markTransformDirty() {
    ++anyTransformChange;
    // A child still dirty has had its version bumped since anyone last looked (reading the version
    // brings the matrix up to date), and so has everything below it: the walk stops there.
    const auto mark = [](const auto& self, Object* o) -> void {
        o->worldDirty_ = true;
        ++o->version_;
        // The insert succeeds only the first time since the last take, so an object moved
        // repeatedly appears once.
        if (MoveWatch& w = moveWatch(); !w.watchers.empty() && w.watchers.count(o) && w.filed.insert(o).second)
            w.moved.push_back(o);
        for (auto* c : o->childViews_)
            if (!c->worldDirty_) self(self, c);
    };
    // The lambda receives itself as an argument because it has no name of its own to recurse by.
    mark(mark, this);
}

void Object::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    markTransformDirty();
}
void Object::setLocalRotation(glm::quat r) {
    localRotation_ = glm::normalize(r);
    markTransformDirty();
}
void Object::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    markTransformDirty();
}
glm::vec3 Object::localEulerAngles() const { return math::eulerAngles(localRotation_); }
void Object::setLocalEulerAngles(glm::vec3 d) { setLocalRotation(math::euler(d)); }

const glm::mat4& Object::localToWorld() const {
    if (worldDirty_) {
        // Scale applies first, then rotation, then translation: with scale 2, no rotation and
        // position (5,0,0), the local point (1,0,0) lands at (7,0,0).
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        // Reading the parent brings every ancestor up to date first. A clean object therefore has
        // clean ancestors, and a dirty one only dirty descendants, which is what lets
        // markTransformDirty stop early.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

glm::mat4 Object::worldToLocal() const { return glm::inverse(localToWorld()); }
glm::vec3 Object::position() const { return glm::vec3(localToWorld()[3]); }
// Composed from quaternions instead of being taken from the matrix, whose axes also carry scale.
glm::quat Object::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
glm::vec3 Object::eulerAngles() const { return math::eulerAngles(rotation()); }
// Multiplies axis by axis and ignores rotation, so it is only approximate when a rotated child
// sits under a parent of uneven scale.
glm::vec3 Object::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Object::setPosition(glm::vec3 world) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(world, 1)) : world;
    markTransformDirty();
}
void Object::setRotation(glm::quat world) {
    // Undoes the parent's rotation: with the parent turned 90 degrees about y, a world turn of 120
    // is stored as 30.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    markTransformDirty();
}
void Object::setEulerAngles(glm::vec3 d) { setRotation(math::euler(d)); }
void Object::setPositionAndRotation(glm::vec3 world, glm::quat r) {
    setPosition(world);
    setRotation(r);
}

glm::vec3 Object::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Object::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Object::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Object::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (!math::isZero(d)) setRotation(math::lookRotation(d, worldUp));
}

void Object::translate(glm::vec3 delta, bool inWorld) {
    // A local delta is turned by the rotation but not scaled, so its length stays in world units.
    setPosition(position() + (inWorld ? delta : rotation() * delta));
}

void Object::rotate(glm::vec3 eulerDegrees, bool inWorld) {
    glm::quat q = math::euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (inWorld)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

glm::vec3 Object::transformPoint(glm::vec3 p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1)); }
glm::vec3 Object::inverseTransformPoint(glm::vec3 p) const { return glm::vec3(worldToLocal() * glm::vec4(p, 1)); }
glm::vec3 Object::transformDirection(glm::vec3 d) const { return rotation() * d; }
glm::vec3 Object::inverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }
std::uint64_t Object::transformVersion() const {
    // Called for its side effect: it clears the dirty flag. Left dirty, this object would be
    // skipped by the next walk from a parent, and the caller would miss that change.
    localToWorld();
    return version_;
}

} // namespace fm

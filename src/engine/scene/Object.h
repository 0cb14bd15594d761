#pragma once
// Object: a thing in the scene, with a transform, children and behaviours. The scene owns objects;
// keep a Ref<Object> to hold one across frames. An object is active itself, active in the hierarchy
// (itself and every parent), and each behaviour is enabled or not: three different things.
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Behaviour;
class Scene;

class Object : public Tracked {
public:
    explicit Object(std::string name = "Object");
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag;

    // --- Layer (0..31, used by physics masks and camera culling)
    int layer() const { return layer_; }
    void setLayer(int layer, bool includeChildren = false);

    // --- Activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    /// A template is readable data: it never receives callbacks and is only copied by instantiate.
    bool isTemplate() const { return isTemplate_; }
    Scene* scene() const { return scene_; }

    // --- Hierarchy
    Object* parent() const { return parent_; }
    Object* root();
    const std::vector<Object*>& children() const { return childViews_; }
    int childCount() const { return static_cast<int>(childViews_.size()); }
    Object* child(int index) const;
    /// Moves under a new parent (nullptr: the scene root), keeping the world pose unless told not to.
    void setParent(Object* parent, bool keepWorldPose = true);
    int siblingIndex() const;
    /// Moves among its siblings; out-of-range indices clamp. Sibling order is draw order in the UI.
    void setSiblingIndex(int index);
    /// Finds a descendant by name or by a path such as "Animation/LeftHandle"; hidden ones included.
    Object* find(std::string_view path) const;
    /// Finds a descendant anywhere below with this name (depth first).
    Object* findDeep(std::string_view name) const;
    bool isDescendantOf(const Object* ancestor) const;
    void destroy();
    bool destroyPending() const { return destroyPending_; }

    // --- Behaviours
    template <class T, class... A> T* add(A&&... args) {
        auto b = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = b.get();
        attach(std::move(b));
        return raw;
    }
    Behaviour* addByName(std::string_view typeName);
    template <class T> T* get() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get()); t && behaviourAlive(b.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get()); t && behaviourAlive(b.get())) out.push_back(t);
        return out;
    }
    /// Searches self, then descendants depth first; inactive ones only when asked.
    template <class T> T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = get<T>()) return t;
        for (auto* c : childViews_)
            if (auto* t = c->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : getAll<T>()) out.push_back(t);
        for (auto* c : childViews_) c->getAllInChildren(out, includeInactive);
    }
    /// Searches self, then each parent up to the root.
    template <class T> T* getInParents() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    // --- Transform. Local values are relative to the parent; world values are derived.
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 p);
    void setLocalRotation(glm::quat r);
    void setLocalScale(glm::vec3 s);
    /// Euler angles in degrees, read back in 0..360.
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void setPosition(glm::vec3 world);
    void setRotation(glm::quat world);
    void setEulerAngles(glm::vec3 degrees);
    void setPositionAndRotation(glm::vec3 world, glm::quat rotation);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void lookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});
    void translate(glm::vec3 delta, bool inWorld = false);
    void rotate(glm::vec3 eulerDegrees, bool inWorld = false);

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    glm::vec3 transformDirection(glm::vec3 local) const;
    glm::vec3 inverseTransformDirection(glm::vec3 world) const;
    /// Bumped on every change of this object's world matrix; renderers and colliders compare it.
    std::uint64_t transformVersion() const;
    /// Bumped whenever any object's world matrix changes; lets queries skip a scan when nothing moved.
    static std::uint64_t anyTransformVersion();
    /// Bumped whenever any object changes parent or any behaviour is added or destroyed; lets a lookup
    /// up or down the hierarchy (a collider's body) be kept until the shape of the scene changes.
    static std::uint64_t structureVersion();
    static void structureChanged();
    /// Bumped whenever this object gains, loses or reorders a child, or a child gains or loses a
    /// behaviour: a list kept of the children's behaviours stays good while it holds.
    std::uint64_t childrenVersion() const { return childrenVersion_; }

private:
    friend class Scene;
    static bool behaviourAlive(const Behaviour* b);
    friend class Behaviour;
    void attach(std::unique_ptr<Behaviour> b);
    void markTransformDirty();
    void propagateActive(bool becameActive);
    /// Versions are drawn from one counter, so no two objects ever share one: a list copied with its
    /// behaviour never passes for the copy's own.
    void childrenChanged() { childrenVersion_ = nextChildrenVersion(); }
    static std::uint64_t nextChildrenVersion();
    /// This object's behaviours changed: its parent's lists of its children's behaviours are stale.
    void behavioursChanged() {
        if (parent_) parent_->childrenChanged();
    }

    int layer_ = 0;
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool destroyPending_ = false;
    bool created_ = false;
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> ownedChildren_;
    std::vector<Object*> childViews_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;

    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    mutable glm::mat4 world_{1};
    mutable bool worldDirty_ = true;
    mutable std::uint64_t version_ = 1;
    std::uint64_t childrenVersion_ = nextChildrenVersion();
};

} // namespace fm

#pragma once
// Scene: owns every object of the running game, its templates and its routines, and runs the
// per-frame passes that the engine loop calls. There is one scene per process (one peer).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Routines;

class Scene {
public:
    static Scene& current();

    /// A new, empty, active object under `parent` (or at the root).
    Object* create(std::string name, Object* parent = nullptr);
    /// Copies a template (or any object) with its children and behaviours; references inside the
    /// copy are remapped to the copy. Creation and enable callbacks of an active copy run inside.
    Object* instantiate(const Object& source, Object* parent = nullptr);
    Object* instantiate(const Object& source, glm::vec3 position, glm::quat rotation, Object* parent = nullptr);

    /// A template: readable data that never receives callbacks. Owned by the scene until it is cleared.
    Object* createTemplate(std::string name);
    const Object* findTemplate(std::string_view name) const;

    std::vector<Object*> roots() const;
    Object* findByName(std::string_view name, bool includeInactive = false) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (auto* b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b); t && b->alive() && (includeInactive || b->isActiveAndEnabled()))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b); t && b->alive() && (includeInactive || b->isActiveAndEnabled()))
                out.push_back(t);
        return out;
    }
    /// Every live behaviour in creation order (entries may be null while a pass runs).
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

    /// Keeps a root object when the scene is replaced.
    void keepAcrossLoads(Object* root);
    /// Destroys every object not kept, and every template, at once (scene replacement).
    void clear();

    Routines& routines() { return *routines_; }

    // --- Loop passes, in the order the engine calls them.
    void runStarts();
    void physicsStep();
    void frame();
    void lateFrame();
    void ik();
    void endOfFrame();
    void processDestroys();
    void appPause(bool paused);

    // --- Used by Object and Behaviour.
    void registerBehaviour(Behaviour* b);
    void queueDestroy(Object* o);
    void queueDestroy(Behaviour* b);
    void adoptRoot(std::unique_ptr<Object> o);
    std::unique_ptr<Object> releaseRoot(Object* o);
    void callCreateAndEnable(Behaviour* b);
    void callDisable(Behaviour* b);

    Scene();
    ~Scene();

private:
    void destroyNow(Object* o);
    void destroyBehaviourNow(Behaviour* b);
    void forgetBehaviour(Behaviour* b);
    template <class F> void eachLive(const char* what, int hook, F&& call);

    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<std::unique_ptr<Object>> templates_;
    std::vector<Ref<Object>> kept_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Ref<Behaviour>> pendingStart_;
    // Per hook (physics step, frame, late frame, IK), the behaviours that may use it, in the order they
    // came: a behaviour leaves once its hook is found empty, or once it is destroyed.
    std::vector<Ref<Behaviour>> hookUsers_[4];
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Behaviour>> behaviourDestroyQueue_;
    std::unique_ptr<Routines> routines_;
    bool compactNeeded_ = false;
};

} // namespace fm

#pragma once
// Behaviour: the base of everything attached to an object. The engine calls, in order: onCreate
// (inside instantiate, or at first activation), onEnable, onStart (before the first frame, after every
// object of a loaded scene is created), then onPhysicsStep, onFrame, onLateFrame and onIK each frame;
// onDisable and onDestroy at the end. A fault thrown from a callback ends only that callback.
//
// Register each concrete type once, in its own .cpp:   REGISTER_BEHAVIOUR(Lamp)
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fm {

class Collider;
struct Collision;

class Behaviour : public Tracked {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Tracked(other), enabled_(other.enabled_) {}
    Behaviour& operator=(const Behaviour&) = delete;
    ~Behaviour() override = default;

    Object& object() const { return *object_; }
    Object* objectPtr() const { return object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    /// The registered type name ("Lamp").
    std::string_view typeName() const;

    template <class T> T* get() const { return object_->get<T>(); }
    template <class T> T* getInChildren(bool includeInactive = false) const {
        return object_->getInChildren<T>(includeInactive);
    }
    template <class T> T* getInParents() const { return object_->getInParents<T>(); }

    // --- Routines. They belong to this behaviour and die with its object's activity.
    RoutineHandle startRoutine(Routine routine, std::string name = {});
    void stopRoutine(RoutineHandle& handle);
    /// Stops every running routine started under this name (starting twice runs two).
    void stopRoutines(std::string_view name);
    void stopAllRoutines();
    /// Calls fn after `seconds` of scaled time, while the object stays active. Never merged.
    RoutineHandle invoke(double seconds, std::function<void()> fn);

    /// Removes this behaviour at the end of the frame.
    void destroy();

    // Callbacks, public so that engine modules can deliver them; game code never calls them directly.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The per-frame hooks left empty mark themselves the first time they run, so that the scene stops
    // calling them: most behaviours use none of the four, and a scene holds tens of thousands.
    virtual void onPhysicsStep() { emptyHooks_ |= 1; }
    virtual void onFrame() { emptyHooks_ |= 2; }
    virtual void onLateFrame() { emptyHooks_ |= 4; }
    virtual void onIK() { emptyHooks_ |= 8; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    /// The app went to the background (true) or came back (false); also window close and SIGTERM.
    virtual void onAppPause(bool paused) {}
    // The contact hooks mark themselves the same way, so that physics stops telling a behaviour what
    // it never listens to (a trigger's stay reaches every behaviour of both sides each step).
    virtual void onTriggerEnter(Collider& other) { emptyHooks_ |= 16; }
    virtual void onTriggerStay(Collider& other) { emptyHooks_ |= 32; }
    virtual void onTriggerExit(Collider& other) { emptyHooks_ |= 64; }
    virtual void onCollision(const Collision& contact) { emptyHooks_ |= 128; }
    /// Whether a hook of those above (its bit: 16 enter, 32 stay, 64 exit, 128 collision) has run
    /// and shown itself empty.
    bool hookFoundEmpty(std::uint8_t bit) const { return (emptyHooks_ & bit) != 0; }
    /// Clip events reach behaviours by name; a behaviour answers the names it knows.
    virtual bool onAnimationEvent(std::string_view name, int argument) { return false; }

private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    std::uint8_t emptyHooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyPending_ = false;
};

} // namespace fm

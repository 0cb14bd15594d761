/*
 * Carries out the requests a behaviour makes about itself, handing the work to the scene of the
 * object it sits on. Enabling and disabling go to the scene as callbacks, routines go to the
 * scene's runner with this behaviour as owner, and destruction is queued there. Without an object
 * or a scene, these requests reach no scene.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Routines.h"
#include "engine/scene/Scene.h"

#include <typeindex>

namespace fm {

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the callback, so code run from it already reads the new state, and kept even
    // when the next check returns early.
    enabled_ = enabled;
    if (!object_ || !object_->scene_ || object_->isTemplate_ || !object_->activeInHierarchy()) return;
    if (enabled)
        object_->scene_->callCreateAndEnable(this);
    else
        object_->scene_->callDisable(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && object_ && !destroyPending_ && object_->activeInHierarchy();
}

std::string_view Behaviour::typeName() const {
    const BehaviourType* t = Registry::find(std::type_index(typeid(*this)));
    return t ? std::string_view(t->name) : std::string_view("Behaviour");
}

RoutineHandle Behaviour::startRoutine(Routine routine, std::string name) {
    // Starting on an inactive object does nothing: the routine is dropped unrun.
    if (!object_ || !object_->scene_ || object_->isTemplate_ || !object_->activeInHierarchy() || destroyPending_)
        return {};
    return RoutineHandle(object_->scene_->routines().start(this, std::move(routine), std::move(name)));
}

void Behaviour::stopRoutine(RoutineHandle& handle) {
    if (object_ && object_->scene_) object_->scene_->routines().stop(handle.task());
}

void Behaviour::stopRoutines(std::string_view name) {
    if (object_ && object_->scene_) object_->scene_->routines().stopNamed(this, name);
}

void Behaviour::stopAllRoutines() {
    if (object_ && object_->scene_) object_->scene_->routines().stopOwner(this);
}

namespace {
Routine delayed(double secondsToWait, std::function<void()> fn) {
    co_await seconds(secondsToWait);
    fn();
}
} // namespace

RoutineHandle Behaviour::invoke(double secondsToWait, std::function<void()> fn) {
    // The coroutine takes fn by value, so its frame keeps the callable alive after invoke has
    // returned.
    return startRoutine(delayed(secondsToWait, std::move(fn)), "invoke");
}

void Behaviour::destroy() {
    if (destroyPending_ || !alive()) return;
    // Set before queueing, so a second call returns early and isActiveAndEnabled is false from
    // here on.
    destroyPending_ = true;
    if (object_ && object_->scene_) object_->scene_->queueDestroy(this);
}

} // namespace fm

/*
 * Runs started coroutines as tasks, each going from one wait to the next. Resuming a task sets
 * activeTask, and an awaiter reached inside the coroutine writes its wait, and the handle to
 * continue from, into that task. A later pass collects the tasks whose wait is over, resumes them
 * and drops the finished ones. Stopping a task destroys its top coroutine frame, at once if it is
 * suspended, or after its next suspension if it is running.
 */
#include "engine/scene/Routines.h"

#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace fm {
namespace {
RoutineTask* activeTask = nullptr;

// Restores the earlier task rather than null, because a running routine may start another, which
// is resumed inside it.
struct ActiveScope {
    RoutineTask* previous;
    explicit ActiveScope(RoutineTask* t) : previous(activeTask) { activeTask = t; }
    ~ActiveScope() { activeTask = previous; }
};
} // namespace

RoutineTask* Routines::active() { return activeTask; }

// --- Awaiters

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    // A finished child passes control straight back to its parent, and current must move back with
    // it. Without a parent, the no-op handle returns control to Routines::resume.
    auto parent = h.promise().parent;
    if (parent) {
        if (activeTask) activeTask->current = parent;
        return parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().parent = parent;
    if (activeTask) activeTask->current = handle_;
    return handle_;
}

// Rethrows the child's exception in the parent, so a fault climbs one co_await at a time until it
// is caught or reaches the top routine.
void Routine::await_resume() {
    if (handle_ && handle_.promise().fault) std::rethrow_exception(handle_.promise().fault);
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    RoutineTask* task = activeTask;
    if (!task) fail("a routine waited outside the scheduler");
    task->current = h;
    task->wait = kind;
    task->frameMark = Time::frameCount();
    task->condition = condition;
    task->waitingFor.reset();
    // The two kinds read different clocks, and due must compare with the same one. A 2 second wait
    // begun at time 5 is over in the first frame pass at time 7 or later.
    if (kind == Kind::Seconds) task->wakeAt = Time::time() + seconds;
    if (kind == Kind::RealSeconds) task->wakeAt = Time::realtimeSinceStartup() + seconds;
}

void RoutineHandle::await_suspend(std::coroutine_handle<> h) {
    RoutineTask* task = activeTask;
    if (!task) fail("a routine waited outside the scheduler");
    task->current = h;
    task->wait = WaitAwaiter::Kind::Until;
    task->condition = nullptr;
    task->waitingFor = task_;
}

bool RoutineHandle::running() const { return task_ && !task_->finished && !task_->killed; }

void RoutineHandle::stop() {
    // The owner is a raw pointer, so the life flag is tested before it is followed.
    if (task_ && task_->owner && task_->ownerLife && *task_->ownerLife) {
        if (auto* scene = task_->owner->objectPtr() ? task_->owner->object().scene() : nullptr)
            scene->routines().stop(task_);
    }
}

// --- Scheduler

Routines::~Routines() { stopAll(); }

std::shared_ptr<RoutineTask> Routines::start(Behaviour* owner, Routine routine, std::string name) {
    auto handle = routine.release();
    if (!handle) return nullptr;
    auto task = std::make_shared<RoutineTask>();
    task->top = handle;
    task->current = handle;
    task->owner = owner;
    task->ownerLife = owner->life();
    task->name = std::move(name);
    // Listed before the first resume, so that a stopOwner or stopNamed call made by the routine's
    // own body finds it. The task returned may already be finished.
    tasks_.push_back(task);
    resume(task);
    return task;
}

void Routines::resume(const std::shared_ptr<RoutineTask>& task) {
    if (task->finished || task->killed || task->resuming) return;
    {
        ActiveScope scope(task.get());
        task->resuming = true;
        try {
            task->current.resume();
        } catch (...) {
            reportCurrentFault(fmt::format("routine {}", task->name));
            task->killed = true;
        }
        task->resuming = false;
    }
    if (task->top.done()) {
        // An exception that escapes the top routine was stored by its promise and does not leave
        // resume(), so it is picked up here and reported.
        if (auto fault = task->top.promise().fault) {
            try {
                std::rethrow_exception(fault);
            } catch (...) {
                reportCurrentFault(fmt::format("routine {} of {}", task->name.empty() ? "(unnamed)" : task->name,
                                               task->owner ? task->owner->typeName() : "?"));
            }
        }
        finish(*task);
    } else if (task->killed) {
        finish(*task);
    }
}

void Routines::finish(RoutineTask& task) {
    if (task.resuming) {
        task.killed = true; // the frame is destroyed once it suspends
        return;
    }
    // Marked finished, and top emptied, before the frame is destroyed: destructors of the
    // routine's locals may call stop on this same task, which then returns early. Child routines
    // being awaited live in their parent's frame and go with it.
    task.finished = true;
    if (task.top) {
        auto top = std::exchange(task.top, {});
        top.destroy();
    }
    task.current = {};
    task.condition = nullptr;
    task.waitingFor.reset();
}

void Routines::stop(const std::shared_ptr<RoutineTask>& task) {
    if (!task || task->finished) return;
    task->killed = true;
    finish(*task);
}

// Every behaviour switched off or destroyed stops its tasks: a whole chunk of views going at once must not
// copy every task in the scene once per behaviour, so only the owner's own are gathered (stopping one may
// start or stop others).
void Routines::stopOwner(const Behaviour* owner) {
    std::vector<std::shared_ptr<RoutineTask>> own;
    for (auto& t : tasks_)
        if (t->owner == owner && !t->finished) own.push_back(t);
    for (auto& t : own) stop(t);
}

void Routines::stopNamed(const Behaviour* owner, std::string_view name) {
    std::vector<std::shared_ptr<RoutineTask>> own;
    for (auto& t : tasks_)
        if (t->owner == owner && !t->finished && t->name == name) own.push_back(t);
    for (auto& t : own) stop(t);
}

void Routines::stopAll() {
    // Works on a copy, as stopping a task may change the list.
    for (auto& t : std::vector(tasks_)) stop(t);
    prune();
}

std::size_t Routines::count() const {
    std::size_t n = 0;
    for (auto& t : tasks_) n += !t->finished;
    return n;
}

bool Routines::due(const RoutineTask& t, WaitAwaiter::Kind pass) const {
    using K = WaitAwaiter::Kind;
    if (t.finished || t.killed || t.resuming) return false;
    switch (t.wait) {
    case K::Frame:
        // The mark holds a wait made in frame 10 until frame 11, even if the frame pass of frame
        // 10 is still to come. The timed waits have no such mark.
        return pass == K::Frame && Time::frameCount() > t.frameMark;
    case K::EndOfFrame:
        return pass == K::EndOfFrame;
    case K::PhysicsStep:
        return pass == K::PhysicsStep;
    case K::Seconds:
        return pass == K::Frame && Time::time() >= t.wakeAt;
    case K::RealSeconds:
        return pass == K::Frame && Time::realtimeSinceStartup() >= t.wakeAt;
    case K::Until:
        if (pass != K::Frame) return false;
        // A killed routine counts as ended, so those waiting for its handle do not hang.
        if (t.waitingFor) return t.waitingFor->finished || t.waitingFor->killed;
        return !t.condition || t.condition();
    }
    return false;
}

void Routines::runPass(WaitAwaiter::Kind pass) {
    // Only tasks already waiting when the pass begins are resumed: a wait made during the pass
    // belongs to the next one, so each successive end-of-frame wait advances a frame.
    std::vector<std::shared_ptr<RoutineTask>> ready;
    for (auto& t : tasks_) {
        try {
            if (due(*t, pass)) ready.push_back(t);
        } catch (...) {
            reportCurrentFault(fmt::format("wait condition of routine {}", t->name));
            stop(t);
        }
    }
    for (auto& t : ready) {
        // A task resumed earlier in this pass may have destroyed this one's owner. Tasks that were
        // merely stopped are skipped by resume itself.
        if (t->ownerLife && !*t->ownerLife) {
            stop(t);
            continue;
        }
        resume(t);
    }
    prune();
}

void Routines::runFramePass() { runPass(WaitAwaiter::Kind::Frame); }
void Routines::runEndOfFramePass() { runPass(WaitAwaiter::Kind::EndOfFrame); }
void Routines::runPhysicsPass() { runPass(WaitAwaiter::Kind::PhysicsStep); }

// Finished tasks stay listed until here, which is why count and the stop methods test the finished
// flag.
void Routines::prune() {
    std::erase_if(tasks_, [](const auto& t) { return t->finished; });
}

} // namespace fm

#pragma once
// The scheduler behind Behaviour::startRoutine: one task per started routine, resumed in the pass
// its wait belongs to (frame, end of frame, physics step).
#include "engine/scene/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace fm {

struct RoutineTask {
    Routine::Handle top;
    std::coroutine_handle<> current;
    Behaviour* owner = nullptr;
    std::shared_ptr<bool> ownerLife;
    std::string name;
    WaitAwaiter::Kind wait = WaitAwaiter::Kind::Frame;
    double wakeAt = 0;
    std::uint64_t frameMark = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineTask> waitingFor;
    bool finished = false;
    bool killed = false;
    bool resuming = false;
};

class Routines {
public:
    ~Routines();
    std::shared_ptr<RoutineTask> start(Behaviour* owner, Routine routine, std::string name);
    void stop(const std::shared_ptr<RoutineTask>& task);
    void stopOwner(const Behaviour* owner);
    void stopNamed(const Behaviour* owner, std::string_view name);
    void stopAll();
    std::size_t count() const;

    void runFramePass();
    void runEndOfFramePass();
    void runPhysicsPass();

    /// The task being resumed right now (awaiters record their waits on it).
    static RoutineTask* active();

private:
    void resume(const std::shared_ptr<RoutineTask>& task);
    void finish(RoutineTask& task);
    bool due(const RoutineTask& task, WaitAwaiter::Kind pass) const;
    void runPass(WaitAwaiter::Kind pass);
    void prune();

    std::vector<std::shared_ptr<RoutineTask>> tasks_;
};

} // namespace fm

#pragma once
// Work that the game spreads over frames or hands to another thread, measured so that under a stepped
// clock (a test) it takes the same frames however busy the machine is.
#include "engine/core/Time.h"

#include <chrono>
#include <future>

namespace fm {

/// A share of a frame for work spread over frames (applying a loaded island, writing a save): spent
/// after `seconds` of wall clock, or, under a stepped clock, after `steppedChecks` checks, so that a
/// test takes the same frames over it on an idle machine and on a busy one.
class FrameBudget {
public:
    FrameBudget(double seconds, int steppedChecks);
    /// True once the share is used up; each call counts as one check.
    bool spent();
    /// Starts a new share (for the next frame).
    void restart();

private:
    double seconds_;
    int steppedChecks_, checks_ = 0;
    std::chrono::steady_clock::time_point start_;
};

/// Whether work handed to another thread has finished, asked once a frame. Under a stepped clock the
/// answer waits for it: the work then always ends in the frame that first asks.
template <class T> bool backgroundDone(const std::future<T>& work) {
    if (!work.valid()) return true;
    if (Time::stepped()) work.wait();
    return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace fm

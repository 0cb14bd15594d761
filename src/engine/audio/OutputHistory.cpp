/*
 * Keeps the newest frames in a ring, each the average of left and right, under a lock shared by
 * writer and reader.
 */
#include "engine/audio/OutputHistory.h"

namespace fm {

void OutputHistory::record(const float* stereo, int frames) {
    std::lock_guard guard(lock_);
    for (int i = 0; i < frames; ++i) {
        ring_[head_] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
        head_ = (head_ + 1) % size;
    }
}

std::array<float, OutputHistory::size> OutputHistory::last() const {
    std::lock_guard guard(lock_);
    std::array<float, size> out{};
    // head_ is the next place to write, hence the oldest frame.
    for (std::size_t i = 0; i < size; ++i) out[i] = ring_[(head_ + i) % size];
    return out;
}

void OutputHistory::clear() {
    std::lock_guard guard(lock_);
    ring_.fill(0);
    head_ = 0;
}

} // namespace fm

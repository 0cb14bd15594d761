#pragma once
// OutputHistory: the latest frames sent out, mixed down to mono, for meters and read-back. Written by
// whichever thread mixes, read by the game. Engine-internal, used by AudioDevice.
#include <array>
#include <cstddef>
#include <mutex>

namespace fm {

class OutputHistory {
public:
    static constexpr std::size_t size = 1024;

    void record(const float* stereo, int frames);
    /// Oldest first.
    std::array<float, size> last() const;
    void clear();

private:
    mutable std::mutex lock_;
    std::array<float, size> ring_{};
    std::size_t head_ = 0;
};

} // namespace fm

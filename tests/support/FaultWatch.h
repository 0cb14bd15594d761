#pragma once
// Fails the running test when the engine reports a fault the test did not expect.
#include "engine/core/Fault.h"

#include <gtest/gtest.h>

namespace fm::test {

class FaultWatch {
public:
    FaultWatch() : start_(faultCount()) {}
    ~FaultWatch() { EXPECT_EQ(faultCount() - start_ - expected_, 0u) << "unexpected engine faults"; }
    /// Declares that the test provokes `n` faults on purpose.
    void expect(std::uint64_t n) { expected_ += n; }
    std::uint64_t seen() const { return faultCount() - start_; }

private:
    std::uint64_t start_;
    std::uint64_t expected_ = 0;
};

} // namespace fm::test

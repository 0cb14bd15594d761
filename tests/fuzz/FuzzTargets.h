#pragma once
// The fuzz targets: each sets up a world once, then takes one input after another. The same targets
// run under the coverage-guided fuzzer (FuzzMain.cpp, a clang build with FENMOOR_FUZZ) and replay the
// kept inputs under corpus/<target>/ as ordinary tests (ReplayTest.cpp), with either compiler.
//
// An input that the game refuses is fine: a malformed message or file throws a fault that the handler
// reports. What counts as a finding is what the sanitizers catch, an escaping exception, a hang, or
// memory that grows without bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fm::fuzz {

struct Seed {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

struct Target {
    const char* name;
    /// Builds the world the inputs act on; runs once per process.
    void (*setUp)();
    /// Feeds one input; never throws.
    void (*feed)(const std::uint8_t* data, std::size_t size);
    /// After set-up: one input for each handler or file the target reaches, named for what it reaches.
    std::vector<Seed> (*seeds)();
};

const std::vector<Target>& targets();
const Target* findTarget(std::string_view name);

/// The targets, each in its own file.
Target hostMessagesTarget();
Target clientMessagesTarget();
Target saveFilesTarget();
Target saveRecordsTarget();

/// Reads a little-endian 32-bit number from the front of an input, consuming it; 0 when too short.
std::uint32_t takeU32(const std::uint8_t*& data, std::size_t& size);

} // namespace fm::fuzz

#include "IslandFixture.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <chrono>

namespace fm::test {
namespace {

TEST(Island, OverviewOfOneSeed) {
    FaultWatch faults;
    ensureIslandManagers();
    const auto start = std::chrono::steady_clock::now();
    generateIsland(12345);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("generated in %.3f s, checksum %llu\n", seconds, static_cast<unsigned long long>(layerChecksum()));
    writeOverviewPng(std::string(FENMOOR_SOURCE_DIR) + "/build/shots/island_overview.png");
}

} // namespace
} // namespace fm::test

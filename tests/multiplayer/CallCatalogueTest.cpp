// The world-sharing object's calls as peers must agree on them: every name declared once, each with
// its own identifier, split into calls to all peers and calls to one; and the range checks their
// bodies make before touching any table.
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace fm::test {
namespace {

TEST(CallCatalogue, NinetyTwoNamedCallsWithDistinctIdentifiers) {
    FaultWatch faults;
    NetworkMapSharer sharer;
    std::set<std::string> names;
    std::set<std::uint32_t> ids;
    int toAll = 0, toOne = 0;
    for (const RemoteMethod* call : sharer.remoteMethods()) {
        const std::string name(call->name());
        names.insert(name);
        ids.insert(call->id());
        if (name.rfind("Target", 0) == 0)
            ++toOne;
        else if (name.rfind("Rp", 0) == 0)
            ++toAll;
        else
            ADD_FAILURE() << name << " is neither a call to all nor to one";
    }
    EXPECT_EQ(sharer.remoteMethods().size(), 92u);
    EXPECT_EQ(names.size(), 92u);
    EXPECT_EQ(ids.size(), 92u);
    EXPECT_EQ(toAll, 68);
    EXPECT_EQ(toOne, 24);
    EXPECT_TRUE(names.count("RpChangeOnTileObjectNoDrop"));
    // Nineteen variables (the last the first arrival under way) and three lists, nothing else shared.
    EXPECT_EQ(sharer.syncFields().size(), 22u);
}

TEST(CallCatalogue, TilesHousesAndChunksAreCheckedBeforeUse) {
    FaultWatch faults;
    struct Case {
        const char* what;
        bool ok, expected;
    } cases[] = {
        {"island tile", callcheck::tile("c", 999, 0), true},
        {"tile past the edge", callcheck::tile("c", 1000, 5), false},
        {"negative tile", callcheck::tile("c", 3, -1), false},
        {"island as house", callcheck::houseTile("c", 400, 400, -1, -1), true},
        {"island tile off the map", callcheck::houseTile("c", 1200, 4, -1, -1), false},
        {"interior tile", callcheck::houseTile("c", 24, 0, 300, 300), true},
        {"interior tile past the walls", callcheck::houseTile("c", 25, 3, 300, 300), false},
        {"half a house", callcheck::houseTile("c", 3, 3, -1, 300), false},
        {"house off the map", callcheck::houseTile("c", 3, 3, 1000, 2), false},
        {"chunk corner", callcheck::chunk("c", 990, 0), true},
        {"corner off the grid of ten", callcheck::chunk("c", 995, 0), false},
        {"corner past the map", callcheck::chunk("c", 1000, 0), false},
        {"negative corner", callcheck::chunk("c", -10, 0), false},
        {"rotation", callcheck::rotation("c", 4), true},
        {"rotation too far", callcheck::rotation("c", 5), false},
        {"no object", callcheck::netId("c", 0), false},
        {"endless position", callcheck::finite("c", vec3(0, INFINITY, 0)), false},
        {"position", callcheck::finite("c", vec3(1, 2, 3)), true},
        {"broken rotation", callcheck::finite("c", quat(NAN, 0, 0, 1)), false},
        {"long array", callcheck::atMost("c", "list", 65, 64), false},
        {"short layer", callcheck::length("c", "layer", 99, 100), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.ok, c.expected) << c.what;
}

} // namespace
} // namespace fm::test

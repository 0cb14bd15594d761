// A host and a guest work on the landing crate at once, by real clicks, through a long random run:
// both reach for the same few slots, both have full pockets, shift clicks, splits and the quick-stack
// button are mixed in, and the guest drops its connection part way. Every item is counted before and
// after: the crate, the host's pockets and the guest's pockets together hold exactly what they held.
#include "ChestStage.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/ui/Rect.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ChestWindow.h"
#include "items/containers/ContainerManager.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

namespace fm::test {
namespace {

constexpr int kActions = 160;

// Fills every usable pocket slot: stacks of a few materials, so the pockets are full from the start.
void fillPockets(std::uint32_t seed) {
    Inventory& pockets = *Inventory::instance();
    const int kinds[] = {pockets.idOfKey("stone"), pockets.idOfKey("softLog"), pockets.idOfKey("resin"),
                         pockets.idOfKey("plantFibre")};
    std::mt19937 random(seed);
    for (InventorySlot& slot : pockets.invSlots) {
        if (!slot.slotUnlocked) continue;
        const int id = kinds[random() % 4];
        slot.updateSlotContentsAndRefresh(id, 1 + static_cast<int>(random() % 9));
    }
}

std::map<int, long long> parse(const std::string& totals) {
    std::map<int, long long> out;
    std::istringstream in(totals);
    std::string entry;
    while (in >> entry) {
        const auto colon = entry.find(':');
        out[std::stoi(entry.substr(0, colon))] += std::stoll(entry.substr(colon + 1));
    }
    return out;
}

std::map<int, long long> sum(const std::map<int, long long>& a, const std::map<int, long long>& b) {
    std::map<int, long long> out = a;
    for (const auto& [id, n] : b) out[id] += n;
    return out;
}

// The usable pocket slot views, quick bar first.
std::vector<Object*> pocketViews(Game& game) {
    std::vector<Object*> out;
    for (const char* parent : {"QuickBar", "Grid"})
        if (Object* p = game.find(parent))
            for (Object* child : p->children())
                if (child->activeInHierarchy() && child->name == "Slot") out.push_back(child);
    return out;
}

void moveMouseTo(Object& widget) {
    if (UiRect* rect = widget.get<UiRect>()) {
        auto c = rect->worldCorners();
        Input::simulateMouse((glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f);
    }
}

// One random move of a player at the open crate, made with the mouse and keys. Chest slots 0..5
// only, so the two players keep reaching for the same stacks.
void randomMove(ChestStage& stage, std::mt19937& random) {
    Game& game = stage.game();
    const std::vector<Object*> pockets = pocketViews(game);
    Object* chestSlot = game.find("ChestSlot" + std::to_string(random() % 6));
    Object* pocketSlot = pockets.empty() ? nullptr : pockets[random() % pockets.size()];
    if (!chestSlot || !pocketSlot) return stage.step();
    switch (random() % 7) {
    case 0:
    case 1:
        stage.tapObject(*chestSlot);
        break;
    case 2:
        stage.tapObject(*pocketSlot);
        break;
    case 3:
        game.hold("<Keyboard>/leftShift", true);
        stage.tapObject(*chestSlot);
        game.hold("<Keyboard>/leftShift", false);
        break;
    case 4:
        game.hold("<Keyboard>/leftShift", true);
        stage.tapObject(*pocketSlot);
        game.hold("<Keyboard>/leftShift", false);
        break;
    case 5:
        if (Object* button = game.find("QuickStack")) stage.tapObject(*button);
        break;
    default:
        moveMouseTo(*chestSlot);
        stage.step();
        game.hold("<Mouse>/rightButton", true);
        stage.step();
        game.hold("<Mouse>/rightButton", false);
        stage.step();
        break;
    }
}

bool openCrate(ChestStage& stage) {
    stage.standByCrate();
    stage.pressInteract();
    return stage.waitFor([] { return ChestWindow::chests->chestWindowOpen; }, 120);
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ChestStage stage(false, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));
    Inventory::instance()->playerName = "Moss";
    const bool joined = stage.join([&](const std::function<bool()>& done, int max) { return me.stepUntil(done, max); });
    if (!joined) {
        me.report("failed", "join");
        return me.finish();
    }
    stage.stepWith([&] { me.step(); });
    fillPockets(7);
    if (!openCrate(stage)) {
        auto* pu = stage.player()->object().get<CharPickUp>();
        const ivec2 a = pu ? pu->containerAhead() : ivec2(-9);
        const vec3 p = stage.player()->object().position();
        me.report("failed", "open " + std::to_string(a.x) + "," + std::to_string(a.y) + " crate " +
                                std::to_string(stage.crate().x) + "," + std::to_string(stage.crate().y) + " at " +
                                std::to_string(p.x) + "," + std::to_string(p.z) + " menu " +
                                std::to_string(Inventory::instance()->isMenuOpen()));
        return me.finish();
    }
    me.report("start", itemTotals(nullptr));
    std::mt19937 random(99);
    const int leaveAfter = kActions / 2;
    for (int i = 0; i < kActions; ++i) {
        randomMove(stage, random);
        if (i >= leaveAfter && !ChestWindow::chests->waitingForHost()) break;
    }
    // The guest's link drops with the crate still open, whatever the hand holds.
    me.stepUntil([] { return !ChestWindow::chests->waitingForHost(); }, 120);
    me.report("end", itemTotals(nullptr));
    Network::stop();
    me.finish();
}

TEST(ChestTogether, TwoPlayersRacingOverOneCrateNeitherMakeNorLoseAnItem) {
    if (!peerRole().empty()) return runGuest();
    FaultWatch faults;
    const int gamePort = freeLoopbackPort(), discoveryPort = freeLoopbackPort(true);
    ChestStage stage(false, gamePort, discoveryPort);
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    fillPockets(3);
    ASSERT_TRUE(openCrate(stage));
    Chest* crate = stage.crateRecord();
    ASSERT_NE(crate, nullptr);
    const auto hostStart = parse(itemTotals(crate));

    PeerGroup group([&] { stage.game().step(); });
    stage.stepWith([&] { group.round(); });
    group.setSetting("GAME_PORT", std::to_string(gamePort));
    group.setSetting("DISCOVERY_PORT", std::to_string(discoveryPort));
    group.start("guest");
    ASSERT_TRUE(
        group.runUntil([&] { return group.reported("guest", "start") || group.reported("guest", "failed"); }, 4000));
    ASSERT_FALSE(group.reported("guest", "failed")) << group.value("guest", "failed");
    EXPECT_EQ(crate->playingLookingInside, 2);
    const auto before = sum(hostStart, parse(group.value("guest", "start")));

    // The host plays its own random run while the guest plays; each round steps both peers.
    std::mt19937 random(5);
    for (int i = 0; i < kActions && !group.finished("guest"); ++i) randomMove(stage, random);
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 4000));
    ASSERT_TRUE(stage.waitFor([&] { return crate->playingLookingInside == 1; }, 300))
        << "the guest's leaving did not close its view of the crate: " << crate->playingLookingInside << " window "
        << ChestWindow::chests->chestWindowOpen << " guest " << group.value("guest", "end");
    for (int i = 0; i < 20; ++i) randomMove(stage, random);
    stage.waitFor([] { return !ChestWindow::chests->waitingForHost(); }, 120);
    EXPECT_EQ(group.wait("guest"), 0);

    EXPECT_NE(parse(itemTotals(crate)), hostStart) << "nothing moved between the crate and the host's pockets";
    EXPECT_NE(group.value("guest", "end"), group.value("guest", "start")) << "the guest moved nothing";
    const auto after = sum(parse(itemTotals(crate)), parse(group.value("guest", "end")));
    EXPECT_EQ(after, before) << "before: " << itemTotals(nullptr);
}

} // namespace
} // namespace fm::test

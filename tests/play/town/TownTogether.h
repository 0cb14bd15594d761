#pragma once
// The host's side of a scenario played with one guest on the host's town: the host's game on free
// loopback ports with the title's camera held still, and a guest started with the tiles it works from,
// whose reports the host then waits for round by round.
#include "../items/ChestStage.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace fm::test {

class TownTogether {
public:
    const int gamePort = freeLoopbackPort(), discoveryPort = freeLoopbackPort(true);
    ChestStage stage;

    /// The host's game draws its frames unless told not to (a scenario that looks at no picture).
    explicit TownTogether(bool drawing = true) : stage(drawing, gamePort, discoveryPort) {}

    /// Hosts the island; false (with the stage's failure) when it does not start.
    bool host(const std::string& name) {
        if (!stage.host(name)) return false;
        if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
        return true;
    }
    /// Starts the guest with the host's ports and the named tiles; from now on every frame is a round.
    void startGuest(std::initializer_list<std::pair<const char*, ivec2>> tiles) {
        group_ = std::make_unique<PeerGroup>([this] { stage.game().step(); });
        stage.stepWith([this] { group_->round(); });
        shareHostPorts(*group_, gamePort, discoveryPort);
        for (const auto& [name, tile] : tiles) shareTile(*group_, name, tile);
        group_->start("guest");
    }
    /// Waits for the guest's report `key`; false when the guest failed (see failure()) or never came.
    bool reached(const char* key, int maxRounds = 8000) { return guestReached(*group_, key, maxRounds); }
    std::string failure() const { return group_->value("guest", "failed"); }
    /// What the guest reported with `key`.
    std::string value(const char* key) const { return group_->value("guest", key); }
    /// The guest has finished and left cleanly.
    bool guestLeft() {
        return group_->runUntil([this] { return group_->finished("guest"); }, 600) && group_->wait("guest") == 0;
    }

private:
    std::unique_ptr<PeerGroup> group_;
};

/// The guest's side: its game joined to the host named by the settings, stepped as the child's frames.
class TownGuest {
public:
    PeerChild& me = PeerChild::get();
    ChestStage stage{false, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT"))};

    /// Joins; false (reported as the failure) when it does not.
    bool join() {
        if (!stage.join([this](const std::function<bool()>& done, int max) { return me.stepUntil(done, max); })) {
            fail("join");
            return false;
        }
        stage.stepWith([this] { me.step(); });
        if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
        return true;
    }
    /// Reports what went wrong and ends the guest's part.
    void fail(const std::string& what) {
        me.report("failed", what);
        me.finish();
    }
    /// The last step is reported: the guest leaves the game.
    void finishWith(const std::string& key) {
        me.report(key);
        leaveTogether(me);
    }
};

} // namespace fm::test

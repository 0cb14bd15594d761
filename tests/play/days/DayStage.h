#pragma once
// The stage of the day scenarios: the shipped game started on a new island through the title, this
// peer hosting, the local player standing on open land near the dock.
#include "engine/math/Vec.h"
#include "support/Game.h"

#include <memory>

namespace fm {
class CharMovement;
}

namespace fm::test {

class DayStage {
public:
    explicit DayStage(bool drawing = false);
    ~DayStage();

    Game& game() { return *game_; }
    CharMovement& player() { return *player_; }
    bool ready() const { return player_ != nullptr; }
    /// An open tile of level land with `room` open tiles all round it, near the dock; failing that,
    /// such land under small things, which are cleared away.
    ivec2 openLand(int room) const;
    /// Stands the player on the tile west of `tile`, facing it, and lets the body settle.
    bool standWestOf(ivec2 tile);
    /// Runs frames until `done` holds, without drawing; at most `frames`.
    bool waitFor(const std::function<bool()>& done, int frames = 3600) { return game_->waitForUnseen(done, frames); }

private:
    std::unique_ptr<Game> game_;
    CharMovement* player_ = nullptr;
};

} // namespace fm::test

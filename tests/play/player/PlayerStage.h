#pragma once
// A stage for player scenarios: the shipped main scene booted with a stepped clock, an island
// generated with the real generator, and this peer hosting so its player object spawns as the local
// player from the shipped template, standing on the ground by the dock.
#include "player/CharMovement.h"
#include "support/Game.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace fm::test {

class PlayerStage {
public:
    /// With `drawing` the stage opens a window (off screen) so that scenarios can take screenshots.
    /// A game of `frameSeconds` a frame: a long walk takes bigger frames, each several physics steps
    /// (as on a slow machine), so that it costs fewer frames of everything else. The game starts in
    /// `language`, as a player's saved preference starts it.
    explicit PlayerStage(std::int32_t seed = 2026, bool drawing = false, float frameSeconds = 1.0f / 60.0f,
                         const std::string& language = "en");
    ~PlayerStage();

    Game& game() { return *game_; }
    CharMovement& player() { return *player_; }
    bool ready() const { return player_ != nullptr; }
    /// Shares the world as the host of a new game does and puts the title menu away, so that the stage
    /// plays as a started game; then `frames` frames pass.
    void shareWorld(int frames = 0);
    /// Puts the player at a tile's centre on the ground and waits until the ground under it is solid.
    bool placeOnTile(ivec2 tile);
    /// Brings the camera rig, and the chunk views riding on it, onto the player at once, as walking
    /// there would have: what stands round the player is shown, and stays shown while it walks on.
    void viewOnPlayer();
    /// Puts the player on land near where it stands with `room` tiles of level ground all round, with
    /// whatever stood on them taken away; false when there is no such ground.
    bool placeInOpen(int room);
    /// The nearest tile whose square of `room` tiles all round fits (each tile is asked with the centre).
    static ivec2 nearestTile(ivec2 from, int room, const std::function<bool(ivec2 tile, ivec2 centre)>& fits);
    /// The nearest land tile with `room` tiles of open, level ground all round it.
    static ivec2 landNear(ivec2 tile, int room = 0);
    /// The ground height of the tile under a world position, or nothing off the map.
    static bool groundUnder(vec3 position, float& height, bool& water);

private:
    std::unique_ptr<Game> game_;
    CharMovement* player_ = nullptr;
};

} // namespace fm::test

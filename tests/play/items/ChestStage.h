#pragma once
// A stage for container scenarios: the shipped game booted to its title, then a new island hosted
// through the title's own buttons (or a host joined through them), with the local player standing
// by the supply crate at the landing.
#include "engine/math/Vec.h"
#include "support/Game.h"

#include <functional>
#include <memory>
#include <string>

namespace fm {
class CharMovement;
struct Chest;
} // namespace fm

namespace fm::test {

class ChestStage {
public:
    ChestStage(bool drawing, int gamePort, int discoveryPort);
    ~ChestStage();

    Game& game() { return *game_; }
    /// Frames go through `stepper` once set (a peer group's round, a child's step), else the game's own.
    void stepWith(std::function<void()> stepper) { stepper_ = std::move(stepper); }
    void step(int frames = 1);
    bool waitFor(const std::function<bool()>& done, int maxFrames);
    /// New island, with a character of that name: this peer hosts. False when it did not come up.
    bool host(const std::string& name);
    /// What kept the stage from coming up or hosting, or empty.
    const std::string& failure() const { return failure_; }
    /// Joins the host found on the discovery port; `step` runs the frames (a child's stepping).
    bool join(const std::function<bool(const std::function<bool()>&, int)>& stepUntil);
    CharMovement* player() const;
    /// The crate's tile by the landing, or (-1, -1).
    ivec2 crate() const;
    /// Stands the player on the landing beside the crate, facing it.
    void standByCrate();
    /// The record the chest window shows for the crate on this peer, or null.
    Chest* crateRecord() const;
    /// Holds the interact control (the right mouse button) until it fires, then lets it go.
    void pressInteract();
    bool shown(const char* name) const;
    /// Clicks the middle of an interface element.
    void tapObject(Object& widget);
    /// Clicks quick-bar slot i of the pockets.
    bool tapQuickBar(int i);
    /// Taps a widget until `done` holds.
    bool tapUntil(const char* widget, const std::function<bool()>& done, int tries = 30);

private:
    bool fail(std::string why);
    std::unique_ptr<Game> game_;
    std::function<void()> stepper_;
    std::string failure_;
};

/// Counts every item by id over the pockets, the hand and a container (money excluded).
std::string itemTotals(const Chest* chest);

} // namespace fm::test

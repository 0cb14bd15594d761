#pragma once
// A stage for the item windows: the shipped main scene with drawing on, this peer hosting so its
// player starts as the local player in play, and helpers that work slots with the real pointer.
#include "support/Game.h"
#include "support/TempFolder.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace fm {
class InventorySlot;
class SlotView;
} // namespace fm

namespace fm::test {

class WindowsStage {
public:
    /// With `cheats`, the device's preferences allow the developer item menu.
    explicit WindowsStage(bool cheats = false);
    ~WindowsStage();

    Game& game() { return *game_; }
    bool ready() const { return ready_; }

    /// The view that draws a slot, or none while it is hidden.
    static SlotView* viewOf(const InventorySlot& slot);
    static glm::vec2 centreOf(const InventorySlot& slot);
    /// Moves the pointer to a slot and clicks it with a mouse button (0 left, 1 right, 2 middle).
    bool click(const InventorySlot& slot, int button = 0);
    /// Presses on one slot, moves across in steps and lets go over another.
    bool drag(const InventorySlot& from, const InventorySlot& to);
    void pointAt(glm::vec2 point);
    /// Opens the pockets with the inventory key.
    bool openPockets();

private:
    TempFolder home_;
    std::unique_ptr<Game> game_;
    bool ready_ = false;
};

} // namespace fm::test

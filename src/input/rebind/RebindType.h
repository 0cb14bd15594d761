#pragma once
// The sixteen actions a player can rebind or see the key of in a prompt. Values are stored in
// authored rows and labels, so they never change.
#include <cstdint>

namespace fm {

enum class RebindType : std::int32_t {
    Movement = 0,
    Jump = 1,
    Use = 2,
    Interact = 3,
    Other = 4,
    Inventory = 5,
    Journal = 6,
    DropItem = 7,
    VehicleMovement = 8,
    VehicleUse = 9,
    VehicleInteract = 10,
    SwapCameraMode = 11,
    MoveCameraButton = 12,
    OpenMap = 13,
    OpenChat = 14,
    VoiceChat = 15,
};

/// Movement and VehicleMovement are rebound part by part: a row's index names a part, binding index + 2.
inline bool isComposite(RebindType t) { return t == RebindType::Movement || t == RebindType::VehicleMovement; }

} // namespace fm

#pragma once
// ToolDoesDamage: on a held tool, what a swing does to the tile in front when the body's swing
// animation reaches its hit frame: damage, refilling a watering can, the clang of a hard surface.
#include "engine/scene/Behaviour.h"

namespace fm {

struct InventoryItem;

class ToolDoesDamage : public Behaviour {
public:
    /// Item tags whose held object works in a way of its own.
    static constexpr const char* kMetalDetectorTag = "metal_detector";
    static constexpr const char* kTapeMeasureTag = "tape_measure";
    /// Gives a held tool the part that makes it work as its kind does (the detector, the tape).
    static void attachHeldParts(Object& held, const InventoryItem& item);

    void doDamageNow();
    void checkRefill();
    /// True when the tile in front is too hard for this tool.
    bool checkIfNeedClang();
    void playClangSound();
};

} // namespace fm

#pragma once
// ToolDoesDamage: on a held tool, what a swing does to the tile in front when the body's swing
// animation reaches its hit frame: damage, refilling a watering can, the clang of a hard surface.
#include "engine/scene/Behaviour.h"

namespace fm {

class ToolDoesDamage : public Behaviour {
public:
    void doDamageNow();
    void checkRefill();
    /// True when the tile in front is too hard for this tool.
    bool checkIfNeedClang();
    void playClangSound();
};

} // namespace fm

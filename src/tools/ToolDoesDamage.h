#pragma once
// ToolDoesDamage: on a held tool, what a swing does to the tile in front when the body's swing
// animation reaches its hit frame: damage, refilling a watering can, the clang of a hard surface.
// It also hands the events of the tool's own swing clip on to the tool's swing (MeleeAttacks).
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace fm {

class Animator;
class CharInteract;
struct InventoryItem;

class NPCDoesTasks;

class ToolDoesDamage : public Behaviour {
public:
    /// Item tags whose held object works in a way of its own.
    static constexpr const char* kMetalDetectorTag = "metal_detector";
    static constexpr const char* kTapeMeasureTag = "tape_measure";
    /// Frames after a hit in which a second hit event is dropped.
    static constexpr int kHitGapFrames = 2;
    /// Gives a held tool the parts that make it work as its kind does (the detector, the tape, the
    /// swing of a swung tool).
    static void attachHeldParts(Object& held, const InventoryItem& item);

    Ref<CharInteract> myCharInteract;
    /// Set when a resident holds the tool: its hit is the resident's, decided by the host.
    Ref<NPCDoesTasks> npcDoes;
    /// The held item's definition, fixed for the life of the held object.
    const InventoryItem* holding = nullptr;
    /// False during the frames just after a hit.
    bool canDamage = true;

    void doDamageNow();
    void checkRefill();
    /// True when the tile in front is too hard for this tool; shows the chips of the bounce.
    bool checkIfNeedClang();
    void playClangSound();
    /// Before the hit: the tool itself recoils when it is about to strike what it cannot work.
    void earlyMissCheck();

    void onCreate() override;
    bool onAnimationEvent(std::string_view name, int argument) override;

private:
    /// The tile this copy's holder works: its own selection on the holder's peer, the shared attacking
    /// position elsewhere.
    ivec2 targetTile() const;
    /// The tool's own animator when it has a "Clang" trigger.
    Animator* clangAnimator() const;
    Routine hitGap();
};

} // namespace fm

#pragma once
// TileHighlighter: the square that marks the tile the local player aims at. One per peer, detached
// from the local player when it starts. It glides toward the target the selection sets, shows a single
// square or a footprint with corner marks, and fades out while the aimed tile is far above or below
// the player (a cliff edge), fading back in when it is level again.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class TileHighlighter : public Behaviour {
public:
    static TileHighlighter* highlight;

    /// Children: the one-tile square, the footprint fill and the four corner marks.
    Ref<Object> mainHighlighter, centreFill, cornerTopR, cornerTopL, cornerBottomR, cornerBottomL;
    /// The part that is shown or hidden as the aimed tile comes level or goes far.
    Ref<Object> visibleContainer;
    FIELDS(mainHighlighter, centreFill, cornerTopR, cornerTopL, cornerBottomR, cornerBottomL, visibleContainer)

    /// The player it follows.
    Ref<Object> myChar;
    float highlighterStrength = 1;
    bool hidden = false;
    /// Set while the photo camera is open.
    bool off = false;
    /// Where the selection wants it; it glides there.
    vec3 target{0};

    /// Hidden with nothing in hand, with food and with items that hide it.
    void checkIfHidden(const struct InventoryItem* item);
    void ShowNormal();
    void ShowMultiTiled(int xSize, int ySize);
    /// Jumps when far, else closes 15 times the frame time of the gap.
    void lerpToTarget(float delta);

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void fadeWithHeight(float delta);
};

} // namespace fm

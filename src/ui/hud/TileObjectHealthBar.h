#pragma once
// TileObjectHealthBar: the small bar over whatever the player is hitting: a creature (which wins) or
// the tile object a tool is working. It follows its target on screen, eases its fill toward the
// health left, bounces as the fill lands, and lets go of a target that dies, hides or is left behind.
// Published in `tile`.
#include "animals/combat/Damageable.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/windows/WindowAnimator.h"
#include "world/objects/TileObjectView.h"

namespace fm {

class TileObjectHealthBar : public Behaviour {
public:
    static TileObjectHealthBar* tile;
    /// A hit creature is dropped beyond this distance from the camera rig (the second while aiming).
    static constexpr float dropDistance = 10, dropDistanceAiming = 50;

    Ref<UiImage> healthBar;
    Ref<Text> nameText;
    Ref<Object> toHide;
    Ref<WindowAnimator> win;
    FIELDS(healthBar, nameText, toHide, win)

    bool currentlyCanShow = true;
    Ref<TileObjectView> currentlyTracking;
    Ref<Damageable> currentlyHitting;
    float currentlyShowingHealth = 1;
    float lerpedHealth = 1;
    float speed = 0;

    void canBeShown(bool show);
    void setCurrentlyAttacking(TileObjectView* currentlyAttacking);
    void setCurrentlyHitting(Damageable* newCurrentlyHitting);

    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;

private:
    void followCreature();
    void followTileObject();
    /// Eases the shown fill toward the target; true on the frame it lands.
    bool easeFill();
    void placeOver(vec3 world);
    void showBar(bool on);
    static float fullHealthOf(const TileObjectView& view);
    Object* barObject() const;
};

} // namespace fm

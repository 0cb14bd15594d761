#pragma once
// Crossheir: the aiming mark in the middle of the HUD while a ranged tool or the kite looks down its
// sights. It shows the ammunition left and fades and shrinks as a shot charges, so a full draw reads
// as a small, faint mark.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class Text;
class UiImage;
class UiRect;

class Crossheir : public Behaviour {
public:
    static Crossheir* cross;

    Ref<UiImage> crossheirIcon;
    Ref<UiRect> crossheirRect;
    Ref<UiImage> ammoInvIcon;
    /// The mark's colour; its alpha is what charging and fading move.
    glm::vec4 crossheirColour{0.988f, 0.957f, 0.89f, 1};
    Ref<Text> ammoCounter;
    /// Counter and ammunition picture together, kept just off the mark's corner.
    Ref<UiRect> ammoCounterBox;
    FIELDS(crossheirIcon, crossheirRect, ammoInvIcon, crossheirColour, ammoCounter, ammoCounterBox)

    /// Where the counter box sits under the mark.
    static constexpr vec2 counterOffset{75, 75};

    void turnOnCrossheir();
    void turnOffCrossheir();
    /// Shows the ammunition picture and how many are left ("1,250").
    void setAmmo(const std::string& sprite, int amount);
    /// A shot charged to `current` of `max`: the mark fades and shrinks with the charge.
    void setPower(float current, float max);
    /// Eases the mark out after a shot.
    void fadeOut();

    void onCreate() override;
    void onDestroy() override;

private:
    /// The authored strength of the mark, which each new aim starts from again.
    float restAlpha_ = 1;
    void applyAlpha(float alpha);
    void placeCounterBox(float iconScale);
    Routine fading();
};

} // namespace fm

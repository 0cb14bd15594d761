#pragma once
// ShowObjectOnStatusChange: a placed object that shows its tile's status. A chest lifts its lid while
// open (status not 0) and creaks when that changes, though not when it is first shown; an object with
// parts named "show0", "show1", ... shows the part of its status (the first for -1) and hides the
// rest; one with a part named "grow" stands that part up by status / `fullSizeAtNumber`. The parts
// come from the object's model, spawned with its parts as objects.
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class Model;

class ShowObjectOnStatusChange : public Behaviour {
public:
    bool isChest = false;
    Ref<Object> lid;
    std::vector<Ref<Object>> objectsToShow;
    Ref<Object> toScale;
    int fullSizeAtNumber = 1;
    bool animatePopUpOnChange = true;
    /// The status last shown on the island; -2 before anything was.
    int lastShowing = -2;
    FIELDS(isChest, fullSizeAtNumber, animatePopUpOnChange, lastShowing)

    /// How far an open lid stands, in degrees of pitch about its back edge.
    static constexpr float kLidOpenPitch = 75;

    /// A model with any of the parts this look turns, so the view must spawn it with its parts.
    static bool wantsParts(const Model& model);
    /// Takes the parts this look turns from a view spawned with its parts.
    void fitTo(Object& shown, bool chest);
    /// Shows the status of island tile (x, y).
    void showGameObject(int xPos, int yPos);
    float lidPitch() const { return pitch_; }

    void onEnable() override;

private:
    Routine swingLid(float from, float to);
    Routine popUp(Ref<Object> part);
    void applyPitch(float pitch);
    float pitch_ = 0;
};

} // namespace fm

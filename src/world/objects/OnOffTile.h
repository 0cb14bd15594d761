#pragma once
// OnOffTile: the open or closed pose of a gate, door or feeder, read from its tile's status (0 closed,
// any other value open). The leaf of a gate swings on its hinge: a model with a part named "leaf" is
// spawned with its parts as objects, and that part turns. The first showing after the view is taken
// from the pool snaps to the pose; later changes swing, and a player's change also creaks. A resident
// passing through a closed gate opens it for a moment without touching the status (`fakeOpen`).
// A gate that needs a key hangs a padlock (a part named "padlock") on its leaf while shut; the key's
// use takes it off, so an unlocked gate stands open with nothing on it. A shut gate stops a walker; an
// open one, or one a resident holds open, lets them through.
#include "engine/scene/Behaviour.h"

namespace fm {

class Object;

class OnOffTile : public Behaviour {
public:
    /// Residents may pass it, and the navigation area treats it as blocked while shut.
    bool isGate = false;
    /// What the view shows now.
    bool isOpen = false;
    /// True when created and each time the view is shown again.
    bool firstRefresh = true;
    /// The turning part, or none (a feeder shows its state by other means).
    Ref<Object> leaf;
    /// The padlock of a locked gate, shown only while it is shut; or none.
    Ref<Object> padlock;
    /// The solid box across a gate's opening, there only while the gate is shut; or none.
    Ref<Object> shut;
    FIELDS(isGate, isOpen, firstRefresh)

    /// How far the leaf stands open, in degrees of yaw about its hinge.
    static constexpr float kOpenYaw = -100;
    /// How long a swing takes.
    static constexpr float kSwingSeconds = 0.45f;

    /// Shows the status of island tile (x, y); a player's change plays the gate's sound.
    void setOnOff(int xPos, int yPos, bool changedByPlayer);
    /// The tile's status is not 0.
    static bool getIfOpen(int xPos, int yPos);
    /// The open or shut pose without a status change, while a resident walks through.
    void fakeOpen();
    void fakeClose();
    /// The leaf's current yaw, for tests and the preview.
    float leafYaw() const { return yaw_; }
    /// The padlock hangs on the leaf now.
    bool padlockShown() const { return padlockShown_; }
    /// The gate stops a walker now.
    bool barsTheWay() const;

    void onEnable() override;

private:
    void swingTo(bool open);
    void snapTo(bool open);
    void applyYaw(float yaw);
    void showPadlock(bool shown);
    void bar(bool shutNow);
    Routine swing(float from, float to);
    float yaw_ = 0;
    bool padlockShown_ = false;
};

} // namespace fm

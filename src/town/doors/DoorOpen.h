#pragma once
// DoorOpen: the leaf of a building's door, which swings open as a player or resident steps up to it
// and shut behind them. A shop's leaf stays shut while its keeper is away and shows the "closed"
// board instead; at closing time it shuts even with a customer standing in it. A leaf that sounds
// itself (`closeOnly`) also rings the shop's bell each time it opens.
#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class Collider;
class EntryExit;

class DoorOpen : public Behaviour {
public:
    /// The leaf plays its own sounds and is not re-opened while someone stands in it.
    bool closeOnly = false;
    /// Played with each opening besides the door's own sound (a shop's bell), by sound name.
    std::string playOtherSoundToo;
    /// Sounds in place of the sound manager's door sounds, by name ("" for the defaults).
    std::string altOpenSound, altCloseSound;
    /// Takes the triggers "Open" and "Close", when the leaf is animated.
    Ref<Animator> doorAnim;
    /// The leaf itself, swung about its hinge when there is no animation to do it.
    Ref<Object> leafToSwing;
    Ref<EntryExit> connectedToEntryExit;
    /// Shown while the connected door cannot be entered.
    Ref<Object> signToShowOnClose;
    bool isOpen = false;
    int openOnlyOnNPCId = -1;
    FIELDS(closeOnly, playOtherSoundToo, altOpenSound, altCloseSound, doorAnim, leafToSwing, connectedToEntryExit,
           signToShowOnClose, isOpen, openOnlyOnNPCId)

    /// How far the leaf swings open, and how long the swing takes.
    static constexpr float kOpenDegrees = 100.0f, kSwingSeconds = 0.25f;

    void openDoor();
    void closeDoor();
    void playOpenSound();
    void playCloseSound();
    /// Shows the closed board as the connected door allows, and shuts a door that may not be entered.
    void checkStillOpen(bool reopen);

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    static bool isCharacter(const Collider& other);
    bool mayEnter() const;
    void swingTo(bool open);
    Routine swing(float fromDegrees, float toDegrees);
    float swungDegrees_ = 0;
};

} // namespace fm

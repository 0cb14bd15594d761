#pragma once
// MeleeAttacks: on a held weapon or swung tool, the attack that the body's swing animation starts:
// locking the facing and position for a few frames, hitting what is in reach, the swoosh and trail.
#include "engine/scene/Behaviour.h"

namespace fm {

class MeleeAttacks : public Behaviour {
public:
    void turnOnLookLockForFramesWithoutUsing(int frames);
    void attack();
    void lockPosForFrames(int frames);
    void toolDoesDamageToolPosNo(int noToUse);
    void playSwordSwingSound();
    void playSwingPartsForFrames();
};

} // namespace fm

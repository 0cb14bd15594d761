#pragma once
// UseTeleCaller: on a held teleport caller. At its use moment on the holder's own peer the map opens
// ready for one jump: the first marker pressed there takes the player straight to it (a beacon that
// works, a marker the player set, a landmark), and the map goes back to its usual ways once it closes.
#include "engine/scene/Behaviour.h"

namespace fm {

class CharMovement;

class UseTeleCaller : public Behaviour {
public:
    Ref<CharMovement> isChar;

    /// True when more than one of the five teleport destinations (four beacons and the private one) works.
    static bool moreThanOneTeleOn();
    /// The use moment.
    void doDamageNow();

    void onCreate() override;
};

/// Rides on the map screen while a jump is armed: once the map closes, the jump and the map's teleport
/// mode end, whether or not a marker was pressed. The held caller itself is put away while the map is
/// open, so this lives with the map.
class TeleCallerJump : public Behaviour {
public:
    void onFrame() override;

private:
    static constexpr int kOpenWithin = 30;
    bool seenOpen_ = false;
    int framesWaited_ = 0;
};

} // namespace fm

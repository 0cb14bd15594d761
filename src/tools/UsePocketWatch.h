#pragma once
// UsePocketWatch: on a held pocket watch. A use clicks the watch (every peer hears it); on the holder's
// own peer it shows the time and asks the host to change how fast the island's day runs for everyone:
// from the usual pace to the watch's own (slow for a dawdling watch, very fast for a hurrying one), and
// back to the usual pace at the next use.
#include "engine/scene/Behaviour.h"
#include "tools/HeldItemUse.h"

namespace fm {

class ASound;

class UsePocketWatch : public Behaviour {
public:
    /// Real seconds per game minute: the usual pace and the two watches' own.
    static constexpr float kUsualPace = 2, kSlowPace = 4, kFastPace = 0.05f;

    Ref<ASound> soundOnUse;
    bool slowsTime = true;
    Ref<CharMovement> myChar;

    /// The pace the next use asks for, from the pace the clock runs at now.
    float nextPace(float current) const;
    void usePocketWatch();

    void onCreate() override;
    void onFrame() override;

private:
    HeldUseButton use_;
};

} // namespace fm

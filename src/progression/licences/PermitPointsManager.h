#pragma once
// PermitPointsManager: the local player's permit points, the second currency, earned by daily tasks,
// milestones and requests and spent on licences. It holds the balance and the figure the HUD's points
// box shows, which counts toward the balance with a soft tick. Each peer holds only its own player's
// balance; it is saved with the licences. Published in `manage`.
#include "engine/scene/Behaviour.h"

namespace fm {

class AudioSource;

class PermitPointsManager : public Behaviour {
public:
    static PermitPointsManager* manage;
    /// Seconds the shown figure takes to settle on a new balance.
    static constexpr float smoothTime = 0.45f;

    int permitPoints = 0;
    float showingPoints = 0;
    float velocity = 0;
    RoutineHandle fillingPoints;
    /// The counter's own tick source.
    Ref<AudioSource> myAudio;

    static void addPoints(int add);
    /// Takes points away without testing the balance; callers ask `checkIfCanAfford` first.
    static void spendPoints(int spend);
    static bool checkIfCanAfford(int amount);
    static int getCurrentPoints();
    /// The balance, for the HUD (0 before the manager exists).
    static int points() { return getCurrentPoints(); }
    /// The figure the HUD shows now.
    static int shownPoints();
    /// A loaded balance shows at once, without counting.
    static void loadFromSave(int loadPoints);
    void updateText();
    bool isPointTotalShown() const;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    int shownFigure_ = 0;
    Routine countToBalance();
    void playTick();
};

} // namespace fm

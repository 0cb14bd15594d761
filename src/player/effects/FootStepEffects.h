#pragma once
// FootStepEffects: the sound and look of a walker's feet on every peer: footsteps chosen by what it
// stands on, dust from the feet on tiles, splashes and wakes in water, and the ladder, wing and
// water-treading sounds. The walker's clips call it through animation events; only the wake runs by
// itself. It sits on players, residents and animals alike, and sends nothing over the network.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace fm {

class ASound;
class CharMovement;

class FootStepEffects : public Behaviour {
public:
    /// What counts as ground, when the walker has no movement component of its own.
    unsigned jumpLayers = 1;
    /// Tile layers; "Tiles" is always added at start.
    unsigned tileOnlyMask = 0;
    Ref<Object> leftFoot, rightFoot;
    /// Played by a wing flap, when set: the name of a sound of the sound table.
    std::string wingSound;
    float smallStepVolume = 0.5f, smallStepPitch = 6;
    FIELDS(jumpLayers, tileOnlyMask, leftFoot, rightFoot, wingSound, smallStepVolume, smallStepPitch)

    vec3 oldPosition{0};
    vec3 lastPassengerPos{0};
    Ref<CharMovement> hasCharMovement;
    bool hasFeet = false;

    void onStart() override;
    void onEnable() override;
    bool onAnimationEvent(std::string_view name, int argument) override;

    void takeAStep(int foot);
    void makeSmallFootStep();
    void LadderSound();
    void flapWing();
    void treadWater();
    void enterDeepWater();
    void bigSplashDelay();
    void jumpNoise() {}

    /// The footstep sound of the surface under the walker, by the tag of what it stands on.
    ASound* getFootStepSoundForSurface() const;
    void makeFootStepNoiseType(vec3 position, bool isOnATile);

private:
    Routine waterWake();
    bool farFromCamera(float distance) const;
    bool ridingVehicle() const;
    /// The ground type's own footstep sound, or the dirt footstep.
    static ASound* groundSound(int x, int y);
    bool onTiles() const;
};

} // namespace fm

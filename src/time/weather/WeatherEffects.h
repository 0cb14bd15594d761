#pragma once
// The seven effects of the weather. Each is switched on or off when a pattern is applied; what it shows
// and plays runs on every peer for its own view (only the storm's strikes are chosen by the host).
#include "engine/math/Vec.h"
#include "engine/scene/Routine.h"

#include <string>
#include <vector>

namespace fm {

class WeatherManager;
class AudioSource;
class ParticleSystem;
class Light;

class WeatherBase {
public:
    virtual ~WeatherBase() = default;
    virtual void SetUp(WeatherManager& owner);
    /// Shows the effect when it was off and is now on, hides it in the opposite case; the same value
    /// again changes nothing.
    virtual void SetActive(bool active);
    virtual void Show() {}
    virtual void Hide() {}
    bool IsActive() const { return active_; }

protected:
    WeatherManager* weatherMgr = nullptr;
    bool active_ = false;
};

/// Cloud cover: the sky and the clouds darken (the lighting reads it), the camera redoes its fog.
class Overcast : public WeatherBase {
public:
    void Show() override;
    void Hide() override;
};

/// Fog: the transition rolls the fog in; nothing of its own.
class Fog : public WeatherBase {};

/// Heat: the picture's colour warms over a second, and cools again when it ends.
class HeatWave : public WeatherBase {
public:
    void Show() override;
    void Hide() override;
    /// How far the full heat warms the picture's colour; the lighting adds it in.
    float heatShift = 0.5f;
    float amount = 0;

private:
    Routine fade(float to);
};

class Rain : public WeatherBase {
public:
    void SetUp(WeatherManager& owner) override;
    void SetActive(bool active) override;
    void Show() override;
    void Hide() override;
    /// Shows, mutes or hides the rain for where the local player is: outdoors, indoors, in the mine.
    void UpdateRain();
    void DisableRain();
    /// Keeps the rain's boxes over the camera.
    void follow(vec3 camera);

    static constexpr float collidingRate = 600, farRate = 2500;
    float desiredRainVolume = 0.6f;
    float rainVolumeFadeMultiplier = 0;
    AudioSource* rainSoundSource = nullptr;
    bool particlesShown = false;

private:
    void recomputeVolume();
    ParticleSystem& drops();
    ParticleSystem& farDrops();
    Routine fadeIn();
    Routine fadeOut();
    float rate_ = 0, farRate_ = 0;
};

/// The rainbow left by rain that ends in the morning or early afternoon.
class Rainbow {
public:
    void SetDefaultColour() { alpha = 0; }
    void switchOn();
    void switchOff();
    /// 0..0.45: how strongly the arc shows.
    float alpha = 0;
    bool on = false;
    float yaw = 0;
    Routine show();
};

class Storm : public WeatherBase {
public:
    void SetUp(WeatherManager& owner) override;
    void SetActive(bool active) override;
    void Hide() override;
    void AdjustSoundVolumeToInsideEnvironments();
    void AdjustSoundVolumeToOutsideEnvironments();
    /// A strike at a ground position (x, z): sound, flash, bolt, hit and scorch on every peer.
    void StrikeThunder(vec2 lightningPos);
    /// Distant thunder only: a strike far off the map.
    void PlayThunderSound();

    AudioSource* stormSoundSource = nullptr;
    Light* weatherLight = nullptr;
    static constexpr float minTimeBetweenThunderStrikes = 3.5f;
    static constexpr float nearDistance = 150;

private:
    Routine HandleStorm();
    Routine strike(vec2 at);
    int routines_ = 0;
};

class Wind : public WeatherBase {
public:
    void SetActive(bool active) override;
    void Hide() override;
    void SetWindParticlesShowing(bool value);
    void SetWindDirectionToAllWindParts(float min, float max);
    void StartStormyWind();
    void StopStormyWind();
    void SetMaterialsToDefault();
    void SetMaterialsToWindy();
    void SetWindSpeedToMaterials(float speed);
    /// Keeps the wind streaks around the camera.
    void follow(vec3 camera);

    vec3 WindDirection{0};
    vec3 TomorrowsWindDrirection{0};
    float CurrentWindSpeed = 0;
    bool IsWindBlowing = false;
    AudioSource* windSoundSource = nullptr;
    std::vector<std::string> windSoundClips{"sounds/wind_gust.json", "sounds/wind_gust_low.json"};

private:
    Routine gusts();
    bool hasRoutine_ = false;
    int generation_ = 0;
};

/// Shooting stars over an evening sky; on the host, one meteor falls at a random hour of the night and
/// leaves a glowing rock to carry off.
class MeteorShower : public WeatherBase {
public:
    /// The shared template of the falling meteor.
    std::string fallingMeteorObject = "FallingMeteor";
    /// The host's drop routine is waiting for its hour.
    bool dropingMeteor = false;

    void Show() override;
    void Hide() override;
    /// The hour the meteor falls: one to five hours after sunset, never past 23.
    static int drawDropHour(int sunsetHour);

private:
    Routine shootingStars();
    Routine dropRoutine();
};

} // namespace fm

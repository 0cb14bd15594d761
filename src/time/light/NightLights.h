#pragma once
// Lamps and lit things that follow the night. A LightTurnsOnAtNight switches its lights on at dusk and off
// at dawn, each lamp a moment after the others, and swaps the glowing parts between their day and night
// looks; lights switched on in the sunset hour brighten with its minutes. A few small companions: a light
// that goes out inside building interiors, a light pair handed to a material, and the slow pulse of
// glowing creatures. Lamps placed on tiles are fitted here from their object row (`fitLamp`).
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "time/light/LightBudget.h"

#include <memory>
#include <vector>

namespace fm {

struct LampRules;

class LightTurnsOnAtNight : public Behaviour {
public:
    std::vector<Ref<Light>> lightsToChange;
    std::vector<float> originalInt;
    std::vector<Ref<StopLightStack>> lightStacks;
    std::vector<Ref<MeshRenderer>> materialToChange;
    std::shared_ptr<Material> nightTimeMat, dayTimeMat;
    bool useMaterialNo = false;
    int materialNo = 0;
    /// An interior window seen from outside: lit by day, dark by night, and its lights always off.
    bool interiorOposite = false;
    FIELDS(lightsToChange, materialToChange, useMaterialNo, materialNo, interiorOposite)

    /// Listener of the night's beginning and end: switches now or after a short random delay.
    void turnOnLight();
    /// Applies day or night at once.
    void turnOnLightsNoDelay();
    /// The budgeted intensity of a light, or the intensity it had at set-up when it has no budget.
    float getDesiredInt(int lightId) const;
    /// True once the lamp has subscribed to the clock.
    bool isSetUp() const { return subscription_ != 0; }

    /// Gives a tile object's shown form its lamp: the glowing part, the light and its budget.
    static void fitLamp(Object& shown, const LampRules& rules);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    Routine setUpLater();
    Routine fadeIn(int i);
    Routine switchAfter(float delay);
    void showRenderers(bool shown);
    std::uint64_t subscription_ = 0;
    bool facingCheck_ = false;
    bool hidden_ = false;
};

/// Switches its light off while the object stands at or below height -5, where building interiors are.
class TurnOffLightInside : public Behaviour {
public:
    Ref<Light> myLight;
    FIELDS(myLight)
    void onStart() override;
    void onFrame() override;

private:
    bool started_ = false;
};

/// Hands the direction and colour of up to two lights to the material of the renderer on this object.
class SynchronizeLights : public Behaviour {
public:
    Ref<Light> light0, light1;
    FIELDS(light0, light1)
    void onLateFrame() override;
};

/// The slow rise and fall of a glowing creature's light.
class GlowBugLight : public Behaviour {
public:
    Ref<Light> myLight;
    float minLight = 0, maxLight = 4;
    FIELDS(myLight, minLight, maxLight)
    void onEnable() override;
    void onFrame() override;

private:
    bool rising_ = true;
    int hold_ = 0;
};

} // namespace fm

#pragma once
// CloudParticleController: the fair-weather clouds that drift round the player's view whatever the
// weather. It keeps a handful of clouds; when it starts and every 20 seconds after, each cloud that has
// drifted out of its life is set down again at a random bearing 250-300 units out, 0-100 above the
// cloud base, and starts a new crossing: it swells, drifts slowly across the island and melts away.
// Clouds are faceted puffs like the rest of the island, lit by the sun and coloured by the hour's
// cloud colour; from the player's view, high above, they are seen by the shadows they sweep over the
// ground. Each peer's clouds are its own.
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace fm {

class Material;

class CloudParticleController : public Behaviour {
public:
    /// The models a cloud is drawn from, one picked per cloud.
    std::vector<std::string> cloudModels{"models/cloud_heap.json", "models/cloud_long.json", "models/cloud_tuft.json"};
    int cloudCount = 7;
    /// A crossing's length in seconds, and its drift speed in units a second.
    float lifeMin = 150, lifeMax = 220, speedMin = 2.5f, speedMax = 4.5f;
    /// The height the drawn 0-100 is counted from: clouds float above the hill tops and the camera,
    /// seen by the shadows they sweep over the ground.
    float cloudBase = 25;
    /// The seconds a cloud takes to swell at its birth and melt at its end.
    float swellSeconds = 12;
    FIELDS(cloudModels, cloudCount, lifeMin, lifeMax, speedMin, speedMax, cloudBase, swellSeconds)

    /// One cloud: its object, how long it has been drifting and for how long it will.
    struct Cloud {
        Ref<Object> body;
        vec3 velocity{0};
        float age = 0, life = 0, size = 1;
        /// Whether the cloud is still on its crossing (a "live particle").
        bool live() const { return age < life; }
    };
    const std::vector<Cloud>& clouds() const { return clouds_; }
    std::vector<Cloud>& clouds() { return clouds_; }

    /// Sets down every cloud that is not live: the controller's position plus a bearing and a distance,
    /// at its height; a live cloud is never moved.
    void moveSpentClouds();
    /// Where a cloud is set down for a bearing (degrees), a distance and a height around `centre`.
    static vec3 placeFor(vec3 centre, float angleDegrees, float distance, float height);
    /// How large a cloud shows at an age through a life: it swells in and melts out over `swell` seconds.
    static float swellAt(float age, float life, float swell);

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    Routine resetEvery20Seconds();
    void drift(Cloud& cloud, float dt);
    RandomSource random_{0x5eed};
    std::vector<Cloud> clouds_;
    std::shared_ptr<Material> tint_;
};

} // namespace fm

/*
 * Keeps a pool of cloud objects and reuses them for crossing after crossing around the camera.
 * onStart spawns the pool hidden and starts a routine that, every 20 seconds, gives each spent
 * cloud a fresh place, velocity and life. onFrame moves the controller under the camera, then
 * ages, moves and tints the live clouds. Both sides meet in age and life: drift lets age reach
 * life, and moveSpentClouds sets it back to zero.
 */
#include "time/sky/CloudParticleController.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "presentation/camera/CameraController.h"

#include <cmath>

namespace fm {

namespace {
constexpr float kResetSeconds = 20;
constexpr float kPi = 3.14159265f;
} // namespace

// Bearing 0 lies along +x and 90 along +z, and the height is absolute: centre.y is ignored. Around
// (10, 0, 20), bearing 90, distance 250 and height 40 give about (10, 40, 270).
vec3 CloudParticleController::placeFor(vec3 centre, float angleDegrees, float distance, float height) {
    const float a = angleDegrees * kPi / 180.0f;
    return {centre.x + distance * std::cos(a), height, centre.z + distance * std::sin(a)};
}

// The nearer end of the life sets the size. With life 150 and swell 12, age 6 gives 0.5, age 75
// gives 1 and age 147 gives 0.25. A life shorter than twice the swell peaks below 1.
float CloudParticleController::swellAt(float age, float life, float swell) {
    if (age < 0 || age >= life) return 0;
    if (swell <= 0) return 1;
    return math::clamp01(std::min(age, life - age) / swell);
}

void CloudParticleController::onStart() {
    // The empty test also keeps the modulo below from dividing by zero.
    for (int i = 0; i < cloudCount && !cloudModels.empty(); ++i) {
        const std::string& address = cloudModels[static_cast<std::size_t>(i) % cloudModels.size()];
        Object* body = Model::load(address)->spawn();
        body->name = "Cloud";
        // All clouds share one tinted copy of the look, so the hour's cloud colour is set once a frame.
        if (auto* renderer = body->get<MeshRenderer>()) {
            if (!tint_ && !renderer->sharedMaterials.empty()) tint_ = renderer->sharedMaterials.front()->instance();
            if (tint_) renderer->setAllMaterials(tint_);
        }
        body->setActive(false);
        // Age and life both begin at 0, which counts as spent, so the routine's first pass sets
        // the cloud down.
        clouds_.push_back({Ref<Object>(body)});
    }
    startRoutine(resetEvery20Seconds(), "clouds");
}

void CloudParticleController::onDestroy() {
    for (Cloud& cloud : clouds_)
        if (cloud.body) cloud.body->destroy();
    clouds_.clear();
}

Routine CloudParticleController::resetEvery20Seconds() {
    for (;;) {
        moveSpentClouds();
        co_await seconds(kResetSeconds);
    }
}

void CloudParticleController::moveSpentClouds() {
    for (Cloud& cloud : clouds_) {
        if (cloud.live() || !cloud.body) continue;
        const float angle = random_.range(0.0f, 360.0f);
        const float distance = random_.range(250.0f, 300.0f);
        const float height = random_.range(0.0f, 100.0f);
        cloud.body->setPosition(placeFor(object().position(), angle, distance, cloudBase + height));
        // The crossing heads back past the view, a little to one side, so a cloud is seen to pass.
        const float across = random_.range(-35.0f, 35.0f);
        // Adding 180 degrees points the cloud at the centre, and the sideways turn makes it pass
        // beside it. With the default ranges even the slowest, shortest crossing covers 2.5 * 150
        // = 375 units, more than the 300 it may start from.
        const float heading = angle + 180.0f + across;
        const float speed = random_.range(speedMin, speedMax);
        cloud.velocity = vec3(std::cos(heading * kPi / 180.0f), 0, std::sin(heading * kPi / 180.0f)) * speed;
        cloud.life = random_.range(lifeMin, lifeMax);
        cloud.size = random_.range(0.8f, 1.35f);
        cloud.age = 0;
        cloud.body->setLocalEulerAngles({0, random_.range(0.0f, 360.0f), 0});
        cloud.body->setLocalScale(vec3(0.01f));
        cloud.body->setActive(true);
    }
}

void CloudParticleController::drift(Cloud& cloud, float dt) {
    if (!cloud.body || !cloud.live()) return;
    cloud.age += dt;
    // This second test catches the cloud whose life runs out in this very step; it stays hidden
    // until the next reset pass.
    if (!cloud.live()) {
        cloud.body->setActive(false);
        return;
    }
    cloud.body->setPosition(cloud.body->position() + cloud.velocity * dt);
    cloud.body->setLocalScale(vec3(std::max(0.01f, cloud.size * swellAt(cloud.age, cloud.life, swellSeconds))));
}

void CloudParticleController::onFrame() {
    // The clouds gather round the player's view, wherever the camera has gone.
    if (CameraController* rig = CameraController::control) {
        const vec3 at = rig->object().position();
        object().setPosition({at.x, 0, at.z});
    }
    const float dt = Time::delta();
    for (Cloud& cloud : clouds_) drift(cloud, dt);
    if (tint_) {
        const vec3 c = Environment::current().cloudColour;
        // The hour's cloud colour, never so dark that a cloud turns into a hole in the night sky.
        tint_->setMainColour({std::max(c.x, 0.18f), std::max(c.y, 0.2f), std::max(c.z, 0.26f), 1});
    }
}

REGISTER_BEHAVIOUR(CloudParticleController)

} // namespace fm

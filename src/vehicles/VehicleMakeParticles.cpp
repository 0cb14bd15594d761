#include "vehicles/VehicleMakeParticles.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "vehicles/ControlVehicle.h"
#include "vehicles/Vehicle.h"

#include <algorithm>

namespace fm {

bool VehicleMakeParticles::getGrounded() const {
    const ControlVehicle* control = const_cast<Object&>(object()).get<ControlVehicle>();
    return !control || control->isGrounded();
}

void VehicleMakeParticles::onCreate() { lastPosition_ = object().position(); }

void VehicleMakeParticles::onFrame() {
    const float dt = Time::delta();
    const vec3 now = object().position();
    if (dt > 0 && seen_) {
        const vec3 moved = now - lastPosition_;
        const float speed = glm::length(vec2(moved.x, moved.z)) / dt;
        shownSpeed = math::lerp(shownSpeed, speed, std::clamp(dt * 8, 0.0f, 1.0f));
    }
    seen_ = true;
    lastPosition_ = now;
    const Vehicle* vehicle = object().get<Vehicle>();
    const ControlVehicle* control = object().get<ControlVehicle>();
    const bool driven = vehicle && vehicle->hasDriver();
    const bool grounded = !control || control->isGrounded();
    const float k = std::clamp(shownSpeed / std::max(topSpeed, 0.1f), 0.0f, 1.0f);
    if (engineSource) {
        if (driven && !engineSource->isPlaying()) engineSource->play();
        if (!driven && engineSource->isPlaying()) engineSource->stop();
        const float global = SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1;
        engineSource->pitch = math::lerp(idlePitch, topPitch, k);
        engineSource->volume = math::lerp(idleVolume, topVolume, k) * global;
    }
    if (vehicleAnimator) {
        vehicleAnimator->setFloat("MoveSpeed", shownSpeed);
        vehicleAnimator->setBool("Grounded", grounded);
    }
    dustTimer_ -= dt;
    if (!grounded || shownSpeed < 2 || dustTimer_ > 0 || !ParticleManager::manage) return;
    dustTimer_ = dustEverySeconds;
    for (const Ref<Object>& point : dustPoints)
        if (point) ParticleManager::manage->emitFeetDust(0, point->position(), object().rotation());
}

REGISTER_BEHAVIOUR(VehicleMakeParticles)

} // namespace fm

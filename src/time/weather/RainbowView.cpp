#include "time/weather/RainbowView.h"

#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/SeeThrough.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "time/weather/WeatherManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

void RainbowView::onStart() {
    auto shape = Model::load(model);
    if (!shape) return;
    arc_ = shape->spawn(&object());
    arc_->name = "Rainbow arc";
    look_ = seeThroughMaterial("Rainbow", {1, 1, 1, 0});
    if (auto* r = arc_->get<MeshRenderer>()) r->setAllMaterials(look_);
    arc_->setActive(false);
}

void RainbowView::onLateFrame() {
    if (!arc_) return;
    const WeatherManager* weather = WeatherManager::Instance;
    const float alpha = weather && weather->rainbow.on ? weather->rainbow.alpha : 0;
    const Camera* camera = Camera::main();
    const bool shown = alpha > 0.005f && camera;
    if (shown != arc_->activeSelf()) arc_->setActive(shown);
    shownAlpha_ = shown ? alpha : 0;
    if (!shown) return;
    if (look_->mainColour().w != alpha) look_->setMainColour({1, 1, 1, alpha});
    // The island is seen from above, so the arc stands on the ground some way out along the rainbow's
    // yaw, leaning back by the camera's own pitch: seen from the camera it spans the far half of the view.
    const float yaw = weather->rainbow.yaw;
    const vec3 out{std::sin(yaw * math::kDeg2Rad), 0, std::cos(yaw * math::kDeg2Rad)};
    const vec3 eye = camera->object().position();
    const vec3 look = camera->object().forward();
    const float pitch = std::asin(std::clamp(-look.y, -1.0f, 1.0f)) / math::kDeg2Rad;
    arc_->setPosition(vec3(eye.x, eye.y - height, eye.z) + out * distance);
    arc_->setEulerAngles({-pitch, yaw, 0});
    arc_->setLocalScale(vec3(scale));
}

REGISTER_BEHAVIOUR(RainbowView)

} // namespace fm

#pragma once
// RainbowView: shows the weather's rainbow over the island. The arc stands out along the rainbow's yaw,
// leaning back to face the camera; its bands show as strongly as the rainbow's alpha, and the object is
// off while the rainbow is.
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace fm {

class RainbowView : public Behaviour {
public:
    std::string model = "models/sky/rainbow.json";
    /// How far out from the camera the arc stands, how far below it, and its size (the model's radius is 10).
    float distance = 22;
    float height = 16;
    float scale = 2.2f;
    FIELDS(model, distance, height, scale)

    /// The alpha the arc shows now (0 while hidden).
    float shownAlpha() const { return shownAlpha_; }

    void onStart() override;
    void onLateFrame() override;

private:
    Object* arc_ = nullptr;
    std::shared_ptr<Material> look_;
    float shownAlpha_ = 0;
};

} // namespace fm

#pragma once
// DetailGroup: a one-level detail group. When the box around its renderers covers less than `cullBelow`
// of the screen's height (1 % by default), the renderers are skipped for that camera: small far things
// (flowers, pebbles, crops) stop costing draws.
#include "engine/render/MeshRenderer.h"

namespace fm {

class Camera;

class DetailGroup : public Behaviour {
public:
    std::vector<Ref<MeshRenderer>> renderers;
    float cullBelow = 0.01f;
    FIELDS(renderers, cullBelow)

    /// Fills `renderers` with every renderer at and below this object.
    void collectChildren();
    /// The fraction of the camera's picture height the group covers.
    float screenHeight(const Camera& camera) const;
    /// Sets each renderer's detailHidden for this camera.
    void apply(const Camera& camera);
    static const std::vector<DetailGroup*>& all();

    ~DetailGroup() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace fm

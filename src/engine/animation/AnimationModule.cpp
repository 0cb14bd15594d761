// The animation part of the engine loop: after the frame callbacks every enabled animator advances
// (firing its clip events, drawn or not); after the IK callbacks the goals and spring bones apply.
#include "engine/animation/Animator.h"
#include "engine/animation/SpringBone.h"
#include "engine/core/Fault.h"
#include "engine/core/Module.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace fm {

namespace {
/// Whether a camera would draw the figure: its renderer's bounds, widened for limbs that leave the
/// rest pose, inside some camera's view.
bool seenByAnyCamera(const Animator& animator) {
    auto* renderer = animator.getInChildren<MeshRenderer>();
    if (!renderer || !renderer->isActiveAndEnabled()) return false;
    Bounds b = renderer->worldBounds();
    if (b.empty()) return false;
    b.min -= vec3(0.5f);
    b.max += vec3(0.5f);
    unsigned layerBit = 1u << renderer->object().layer();
    for (Camera* camera : Camera::all())
        if (camera->isActiveAndEnabled() && (camera->cullingMask & layerBit) && camera->sees(b)) return true;
    return false;
}

template <class T> std::vector<Ref<T>> snapshot(const std::vector<T*>& list) {
    return std::vector<Ref<T>>(list.begin(), list.end());
}
} // namespace

class AnimationModule : public EngineModule {
public:
    std::string_view name() const override { return "animation"; }
    int order() const override { return 40; }

    void afterFrame() override {
        float dt = Time::delta();
        for (auto& ref : snapshot(Animator::running()))
            if (Animator* a = ref.get(); a && a->isActiveAndEnabled())
                guarded("Animator", [&] {
                    // Only figures that may skip their pose need to know; the rest always animate.
                    if (!a->animateWhenUnseen) a->setSeen(seenByAnyCamera(*a));
                    a->advance(dt);
                });
    }

    void beforeRender() override {
        for (auto& ref : snapshot(Animator::running()))
            if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) guarded("Animator IK", [&] { a->applyIK(); });
        float dt = Time::delta();
        for (auto& ref : snapshot(SpringBone::running()))
            if (SpringBone* s = ref.get(); s && s->isActiveAndEnabled())
                guarded("SpringBone", [&] { s->simulate(dt); });
    }
};

REGISTER_ENGINE_MODULE(AnimationModule)

} // namespace fm

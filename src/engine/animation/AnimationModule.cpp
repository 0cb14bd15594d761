// The animation part of the engine loop: after the frame callbacks every enabled animator advances
// (firing its clip events, drawn or not); after the IK callbacks the goals and spring bones apply.
#include "engine/animation/Animator.h"
#include "engine/animation/SpringBone.h"
#include "engine/core/Fault.h"
#include "engine/core/Module.h"
#include "engine/core/Time.h"

namespace fm {

namespace {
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
            if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) guarded("Animator", [&] { a->advance(dt); });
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

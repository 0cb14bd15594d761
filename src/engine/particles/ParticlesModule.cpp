// The particle part of the engine loop: every running system ages, moves and emits after the frame
// callbacks; when the game draws, the systems join the transparent stage.
#include "engine/core/Engine.h"
#include "engine/core/Fault.h"
#include "engine/core/Module.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleDrawing.h"
#include "engine/particles/ParticleSystem.h"

namespace fm {

class ParticlesModule : public EngineModule {
public:
    std::string_view name() const override { return "particles"; }
    int order() const override { return 45; }

    bool init(const EngineConfig& config) override {
        if (config.drawing) ParticleDrawing::install();
        return true;
    }
    void shutdown() override { ParticleDrawing::uninstall(); }

    void afterFrame() override {
        float dt = Time::delta();
        std::vector<Ref<ParticleSystem>> systems(ParticleSystem::running().begin(), ParticleSystem::running().end());
        for (auto& ref : systems)
            if (ParticleSystem* s = ref.get(); s && s->isActiveAndEnabled())
                guarded("ParticleSystem", [&] { s->simulate(dt); });
    }
};

REGISTER_ENGINE_MODULE(ParticlesModule)

} // namespace fm

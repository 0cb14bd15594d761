#pragma once
// EngineModule: a part of the engine (window, input, physics, drawing, sound, network...) that the loop
// drives. Each registers itself with one line in its own file; the loop calls them in `order`.
#include <memory>
#include <string_view>
#include <vector>

namespace fm {

struct EngineConfig;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual std::string_view name() const = 0;
    /// Lower runs first in every hook (and shuts down last).
    virtual int order() const { return 0; }
    /// Returns false when the module cannot run; the engine reports it and refuses to start.
    virtual bool init(const EngineConfig& config) { return true; }
    virtual void shutdown() {}
    /// Start of the frame: events, input, received messages.
    virtual void beginFrame() {}
    /// Around each fixed physics step (the scene's physics callbacks run between the two).
    virtual void beforePhysicsStep() {}
    virtual void physicsStep() {}
    /// After the frame callbacks: animation, particles.
    virtual void afterFrame() {}
    /// After late frame and IK.
    virtual void beforeRender() {}
    virtual void render() {}
    /// In place of render, in a frame that draws nothing: keeps what the next frame reads of the picture
    /// it would have drawn (the view that labels over the world follow).
    virtual void skipRender() {}
    /// After the scene's destroys: sending, sound mixing.
    virtual void endFrame() {}
    /// The scene is about to be replaced (managers are rebuilt).
    virtual void sceneCleared() {}
};

class Modules {
public:
    static void add(std::unique_ptr<EngineModule> module);
    /// All modules in order.
    static const std::vector<EngineModule*>& all();
    template <class T> static T* find() {
        for (auto* m : all())
            if (auto* t = dynamic_cast<T*>(m)) return t;
        return nullptr;
    }
};

} // namespace fm

#define REGISTER_ENGINE_MODULE(Type)                                                                                   \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool registeredModule_##Type = (::fm::Modules::add(std::make_unique<Type>()), true);        \
    }

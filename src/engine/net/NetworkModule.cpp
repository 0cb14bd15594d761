// Joins the network layer to the engine loop: messages are received and handled at the start of
// each frame, on the main thread, and everything queued is sent at its end.
#include "engine/core/Module.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"

namespace fm {
namespace {

class NetworkModule final : public EngineModule {
public:
    std::string_view name() const override { return "network"; }
    int order() const override { return 50; }
    void shutdown() override {
        Network::stop();
        Discovery::stop();
    }
    void beginFrame() override {
        Discovery::poll();
        Network::poll();
    }
    void endFrame() override { Network::flush(); }
    void sceneCleared() override { Network::sceneCleared(); }
};
REGISTER_ENGINE_MODULE(NetworkModule)

} // namespace
} // namespace fm

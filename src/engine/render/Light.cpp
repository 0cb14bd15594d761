#include "engine/render/Light.h"

#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {
namespace {
std::vector<Light*>& enabledLights() {
    static std::vector<Light*> list;
    return list;
}
} // namespace

const std::vector<Light*>& Light::all() { return enabledLights(); }
Light::~Light() { std::erase(enabledLights(), this); }
void Light::onEnable() {
    if (std::find(enabledLights().begin(), enabledLights().end(), this) == enabledLights().end())
        enabledLights().push_back(this);
}
void Light::onDisable() { std::erase(enabledLights(), this); }

REGISTER_BEHAVIOUR(Light)

} // namespace fm

/*
 * Keeps the shared list of enabled lights in step with each light's life, so a destroyed light
 * leaves it too.
 */
#include "engine/render/Light.h"

#include "engine/scene/EnabledList.h"
#include "engine/scene/Registry.h"

namespace fm {
const std::vector<Light*>& Light::all() { return EnabledList<Light>::all(); }
Light::~Light() { EnabledList<Light>::remove(this); }
void Light::onEnable() { EnabledList<Light>::add(this); }
void Light::onDisable() { EnabledList<Light>::remove(this); }

REGISTER_BEHAVIOUR(Light)

} // namespace fm

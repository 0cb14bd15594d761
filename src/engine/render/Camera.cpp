/*
 * Turns an object's position and rotation into view and projection matrices, and converts points
 * between world, viewport and screen with them. Both directions go through viewProjection(), which
 * is worked out afresh on each call, so a moved object or resized picture counts at once. Enabling
 * and disabling keep the shared camera list that main() searches.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Window.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/EnabledList.h"
#include "engine/scene/Registry.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fm {
const std::vector<Camera*>& Camera::all() { return EnabledList<Camera>::all(); }

Camera* Camera::main() {
    Camera* best = nullptr;
    // The comparison is strict, so among equal depths the camera earlier in the list wins.
    for (auto* c : EnabledList<Camera>::all())
        if (!c->target && c->isActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
    return best;
}

Camera::~Camera() { EnabledList<Camera>::remove(this); }
void Camera::onEnable() { EnabledList<Camera>::add(this); }
void Camera::onDisable() { EnabledList<Camera>::remove(this); }

glm::ivec2 Camera::pixelSize() const { return target ? target->size() : Window::size(); }

float Camera::aspect() const {
    auto s = pixelSize();
    // A picture of no height would divide by zero; 1 keeps the projection finite.
    return s.y > 0 ? float(s.x) / float(s.y) : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // GL looks down -z; our cameras look down +z. Flipping z mirrors the world, which is what puts +x on
    // the right; the renderer turns its front-face winding round to match.
    glm::mat4 flip = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
    Object& o = object();
    // Scale is left out on purpose of position and rotation alone: a scaled object does not
    // stretch the view.
    glm::mat4 world = glm::translate(glm::mat4(1), o.position()) * glm::mat4_cast(o.rotation());
    return flip * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

glm::vec3 Camera::worldToViewport(glm::vec3 world) const {
    glm::vec4 clip = viewProjection() * glm::vec4(world, 1);
    float ahead = glm::dot(world - object().position(), object().forward());
    // In the plane through the eye w is near 0 and dividing would blow up, so the centre is
    // returned. Behind the eye w is negative and x and y come out mirrored; callers must check z
    // before using them.
    if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, ahead};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, ahead};
}

glm::vec3 Camera::worldToScreen(glm::vec3 world) const {
    glm::vec3 v = worldToViewport(world);
    auto s = glm::vec2(pixelSize());
    return {v.x * s.x, v.y * s.y, v.z};
}

Ray Camera::viewportToRay(glm::vec2 viewport) const {
    glm::mat4 inv = glm::inverse(viewProjection());
    glm::vec2 ndc = viewport * 2.0f - 1.0f;
    // Undoes the projection for the same spot on the near (-1) and far (1) planes. The ray
    // therefore starts on the near plane, not at the eye.
    glm::vec4 a = inv * glm::vec4(ndc, -1, 1), b = inv * glm::vec4(ndc, 1, 1);
    glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
    return {pa, glm::normalize(pb - pa)};
}

Ray Camera::screenToRay(glm::vec2 screen) const { return viewportToRay(screen / glm::vec2(pixelSize())); }

glm::vec3 Camera::screenToWorld(glm::vec3 screen) const {
    Ray r = screenToRay(glm::vec2(screen));
    float along = glm::dot(r.direction, object().forward());
    return r.at(std::abs(along) > 1e-6f ? screen.z / along : screen.z);
}

bool Camera::sees(const Bounds& world) const { return Frustum(viewProjection()).intersects(world); }

void Camera::render() { Renderer::renderCamera(*this); }

REGISTER_BEHAVIOUR(Camera)

} // namespace fm

/*
 * Draws the live particles of the running systems as instanced quads during the transparent stage.
 * For each visible system, draw() has the particles ordered and packed into a staging array,
 * uploads it to one shared instance buffer and issues a single draw call. The vertex shader turns
 * each instance into a quad according to the effect's look, and the fragment shader computes the
 * material's shape without textures. GPU objects are made on the first draw, not at install, and
 * live in one file-wide record until uninstall.
 */
#include "engine/particles/ParticleDrawing.h"

#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleMaterials.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace fm {

namespace {
// The branches on `look` follow the order of ParticleLook: 0 faces the camera, 1 stretches along
// the axis, anything else lies flat in the xz plane, raised by 0.02. A stretched quad is as long
// as its size plus the axis length: size 0.2 at speed 10 with stretch 0.05 gives 0.2 + 0.5 = 0.7.
// The length tests avoid normalising a zero vector when a particle stands still or moves straight
// along the line of sight.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 corner;
layout(location = 1) in vec4 centreSize;
layout(location = 2) in vec4 colour;
layout(location = 3) in vec4 axisAngle;
uniform mat4 viewProjection;
uniform vec3 cameraRight, cameraUp, cameraPosition;
uniform int look;
uniform float aspect;
out vec2 uv;
out vec4 tint;
void main() {
    vec3 c = centreSize.xyz;
    float s = centreSize.w;
    float r = axisAngle.w;
    vec3 p;
    if (look == 0) {
        vec2 q = vec2(cos(r) * corner.x - sin(r) * corner.y, sin(r) * corner.x + cos(r) * corner.y) * s;
        p = c + cameraRight * q.x + cameraUp * q.y;
    } else if (look == 1) {
        float len = length(axisAngle.xyz);
        vec3 along = len > 1e-5 ? axisAngle.xyz / len : cameraUp;
        vec3 side = cross(along, c - cameraPosition);
        side = dot(side, side) > 1e-8 ? normalize(side) : cameraRight;
        p = c + side * corner.x * s + along * corner.y * (s + len);
    } else {
        vec3 ahead = vec3(sin(r), 0.0, cos(r));
        vec3 across = vec3(cos(r), 0.0, -sin(r));
        p = c + across * corner.x * s + ahead * corner.y * s * aspect + vec3(0.0, 0.02, 0.0);
    }
    uv = corner + 0.5;
    tint = colour;
    gl_Position = viewProjection * vec4(p, 1.0);
}
)";

// Each material is a small shape drawn from the quad's coordinates, so particles need no textures.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 uv;
in vec4 tint;
uniform int shape;
out vec4 outColour;
void main() {
    vec2 q = uv * 2.0 - 1.0;
    float d = length(q);
    float a = 0.0;
    float shade = 1.0;
    if (shape == 0) { a = smoothstep(1.0, 0.25, d); shade = 1.0 - 0.15 * q.y; }
    else if (shape == 1) { a = 0.7 * pow(max(0.0, 1.0 - d * d), 1.6); }
    else if (shape == 2) { a = clamp(0.05 / (abs(q.x * q.y) + 0.03) * (1.0 - d) + smoothstep(0.5, 0.0, d), 0.0, 1.0); }
    else if (shape == 3) {
        float w = (1.0 - q.y * q.y) * 0.55;
        a = smoothstep(w, w - 0.08, abs(q.x + 0.1 * q.y * q.y));
        shade = mix(0.75, 1.1, smoothstep(0.0, 0.12, abs(q.x))) ;
    }
    else if (shape == 4) {
        float k = length(max(abs(q) - vec2(0.45), 0.0));
        a = smoothstep(0.5, 0.4, k);
        shade = q.x + q.y > 0.0 ? 1.1 : 0.8;
    }
    else if (shape == 5) { a = smoothstep(1.0, 0.8, length(vec2(q.x * 1.6, q.y))); shade = 0.9 + 0.3 * smoothstep(0.2, 0.0, length(q - vec2(-0.2, 0.3))); }
    else if (shape == 6) { a = smoothstep(0.25, 0.0, abs(d - 0.75)); }
    else if (shape == 7) { a = smoothstep(1.0, 0.55, abs(q.x)) * smoothstep(1.0, 0.7, abs(q.y)); }
    else { a = smoothstep(1.0, 0.92, d); }
    a *= tint.a;
    if (a < 0.01) discard;
    outColour = vec4(tint.rgb * shade, a);
}
)";

// A program of 0 means nothing has been created yet; draw() and uninstall() both test for it. The
// staging array is kept between draws so its memory is reused.
struct Gpu {
    GLuint program = 0, vao = 0, corners = 0, instances = 0;
    GLint viewProjection = -1, right = -1, up = -1, camera = -1, look = -1, aspect = -1, shape = -1;
    std::vector<float> staging;
};
Gpu gpu;
Subscription hook = 0;
// Set once setup has failed, so the error is thrown for one frame and later draws return at once
// instead of compiling the shaders again.
bool gpuFailed = false;

void createGpu() {
    gpu.program = linkProgram("particles", kVertexShader, kFragmentShader);
    for (auto [slot, name] :
         {std::pair{&gpu.viewProjection, "viewProjection"}, std::pair{&gpu.right, "cameraRight"},
          std::pair{&gpu.up, "cameraUp"}, std::pair{&gpu.camera, "cameraPosition"}, std::pair{&gpu.look, "look"},
          std::pair{&gpu.aspect, "aspect"}, std::pair{&gpu.shape, "shape"}})
        *slot = glGetUniformLocation(gpu.program, name);

    // Ordered for a triangle strip: two lower corners, then two upper. They span -0.5 to 0.5, so a
    // particle's size is its full width, and adding 0.5 gives uv from 0 to 1.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.corners);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &gpu.instances);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.instances);
    // Each instance is 12 floats, 48 bytes, with the three vec4s at offsets 0, 16 and 32. This
    // must match the order in which stage() packs them. The divisor of 1 advances them once per
    // particle, while the corners advance per vertex.
    for (GLuint i = 1; i <= 3; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                              reinterpret_cast<void*>(static_cast<std::uintptr_t>((i - 1) * 4 * sizeof(float))));
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
}

/// A value of a piecewise-linear table at life `t`.
template <class Keys, class Get> auto overLife(const Keys& keys, float t, Get get) -> decltype(get(keys[0])) {
    // Keys must be non-empty and sorted by x. Life before the first key or after the last takes
    // that key's value unchanged. With keys (0, 1), (0.5, 2) and (1, 0), a life of 0.75 lies
    // halfway through the last span and gives 2 + (0 - 2) * 0.5 = 1.
    if (keys.size() == 1 || t <= keys.front().x) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].x) {
            // The lower bound keeps the division finite when two keys lie almost on top of each
            // other.
            float f = (t - keys[i - 1].x) / std::max(keys[i].x - keys[i - 1].x, 1e-6f);
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    return get(keys.back());
}

/// The order to draw particles in: far to near for blended looks, so nearer puffs cover farther ones;
/// as they are for light that adds up.
const std::vector<std::uint32_t>& drawOrder(const ParticleSystem& system, bool additive, const FrameView& view) {
    // Both arrays are static to reuse their memory, so the returned order holds only until the
    // next call. It also lets the sort's lambda read `depth` without a capture.
    static std::vector<std::uint32_t> order;
    static std::vector<float> depth;
    const auto& particles = system.particles();
    order.resize(particles.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // Adding light gives the same sum in any order, so the sort can be skipped.
    if (additive) return order;
    // Depth is measured along the camera's forward direction, not as straight-line distance.
    // Indices are sorted instead of particles, which leaves the system itself untouched.
    depth.resize(particles.size());
    for (std::size_t i = 0; i < particles.size(); ++i)
        depth[i] = glm::dot(particles[i].position - view.cameraPosition, view.cameraForward);
    std::sort(order.begin(), order.end(), [](std::uint32_t a, std::uint32_t b) { return depth[a] > depth[b]; });
    return order;
}

/// Packs a system's particles as instances: centre and size, colour, stretch axis and angle.
void stage(const ParticleSystem& system, bool additive, const FrameView& view) {
    const Effect& e = system.settings();
    std::vector<vec2> sizes = e.sizeOverLife;
    // An empty table becomes one key with factor 1, since overLife() can't take an empty one.
    // Colours get the same treatment below with opaque white.
    std::vector<vec2> none{{0, 1}};
    if (sizes.empty()) sizes = none;
    // Gives colour keys the `x` member that overLife() reads, so one template serves both tables.
    struct Key {
        float x;
        vec4 c;
    };
    std::vector<Key> colours;
    for (const auto& k : e.colourOverLife) colours.push_back({k.at, k.colour});
    if (colours.empty()) colours.push_back({0, vec4(1)});
    gpu.staging.clear();
    for (std::uint32_t index : drawOrder(system, additive, view)) {
        const Particle& p = system.particles()[index];
        float t = p.age / p.life;
        float size = p.size * overLife(sizes, t, [](const vec2& k) { return k.y; });
        vec4 colour = p.tint * overLife(colours, t, [](const Key& k) { return k.c; });
        // Velocity is scaled here, so the shader needs no stretch uniform. The other looks ignore
        // the axis and get zero.
        vec3 axis = e.look == ParticleLook::Stretched ? p.velocity * e.stretch : vec3(0);
        gpu.staging.insert(gpu.staging.end(), {p.position.x, p.position.y, p.position.z, size, colour.x, colour.y,
                                               colour.z, colour.w, axis.x, axis.y, axis.z, p.rotation});
    }
}

void drawSystem(const ParticleSystem& system, const FrameView& view) {
    const Effect& e = system.settings();
    const ParticleMaterial* look = findParticleMaterial(e.material);
    // An effect's material can be changed at run time, so an unknown name falls back to "puff"
    // here instead of ending the frame with an error.
    if (!look) look = findParticleMaterial("puff");
    stage(system, look->additive, view);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.instances);
    // Replacing the whole store for each system leaves earlier draws with the data they were
    // given, though they all use the same buffer name.
    glBufferData(GL_ARRAY_BUFFER, gpu.staging.size() * sizeof(float), gpu.staging.data(), GL_STREAM_DRAW);
    // Additive materials add to what is behind them; the others cover it in proportion to their
    // alpha.
    glBlendFunc(GL_SRC_ALPHA, look->additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(gpu.look, static_cast<int>(e.look));
    glUniform1f(gpu.aspect, e.aspect);
    glUniform1i(gpu.shape, look->shape);
    // Four strip corners make two triangles per particle, so 100 particles count as one draw call
    // and 200 triangles.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, system.liveCount());
    Renderer::counters().drawCalls += 1;
    Renderer::counters().triangles += 2 * static_cast<std::size_t>(system.liveCount());
}
} // namespace

void ParticleDrawing::install() {
    // The test on `hook` keeps a second install from drawing every particle twice.
    if (!hook) hook = RenderHooks::add(RenderStage::Transparent, 50, [](const FrameView& v) { draw(v); });
}

void ParticleDrawing::uninstall() {
    if (hook) RenderHooks::remove(hook);
    hook = 0;
    // GL names are released only if they were created, which needs the GL context to be current.
    // Resetting the record afterwards lets a later draw build everything again.
    if (gpu.program) {
        glDeleteProgram(gpu.program);
        glDeleteBuffers(1, &gpu.corners);
        glDeleteBuffers(1, &gpu.instances);
        glDeleteVertexArrays(1, &gpu.vao);
    }
    gpu = Gpu{};
}

void ParticleDrawing::draw(const FrameView& view) {
    if (gpuFailed) return;
    if (!gpu.program) {
        try {
            createGpu();
        } catch (const Fault& f) {
            gpuFailed = true;
            throw;
        }
    }
    glUseProgram(gpu.program);
    glUniformMatrix4fv(gpu.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    // glm stores columns first, so view[0][0], view[1][0], view[2][0] is the first row of the view
    // matrix: the camera's right in world space. The second row is its up.
    vec3 right{view.view[0][0], view.view[1][0], view.view[2][0]},
        up{view.view[0][1], view.view[1][1], view.view[2][1]};
    glUniform3fv(gpu.right, 1, &right[0]);
    glUniform3fv(gpu.up, 1, &up[0]);
    glUniform3fv(gpu.camera, 1, &view.cameraPosition[0]);
    glBindVertexArray(gpu.vao);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written: solid things still hide particles, while overlapping quads
    // don't cut holes in one another. Culling is off because flat and stretched quads can show the
    // camera either side.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The mask holds one bit per layer: an object on layer 3 is drawn when bit 3 is set, as in 8
    // >> 3 & 1 = 1. Systems without live particles are skipped before any upload.
    for (const ParticleSystem* s : ParticleSystem::running())
        if (s->visible && s->liveCount() > 0 && (view.cullingMask >> s->object().layer() & 1u)) drawSystem(*s, view);
    // Depth writes must come back on, or later solid drawing and even a depth clear would leave
    // the depth buffer unchanged.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace fm

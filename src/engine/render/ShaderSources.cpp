#include "engine/render/ShaderSources.h"

namespace fm::shader {
namespace {
const char* kHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

/// Light, shadow and fog, shared by every lit fragment stage.
const char* kLighting = R"(
uniform vec3 u_sunDir;
uniform vec3 u_sunColour;
uniform vec3 u_moonDir;
uniform vec3 u_moonColour;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform highp sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
uniform float u_shadowTexel;
uniform float u_shadowsOn;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColour;
uniform vec3 u_fog; // start, end, strength
uniform float u_time;

const vec2 kDisc[8] = vec2[](vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
    vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893));

float sunShadow(vec4 shadowPos, vec3 normal) {
    if (u_shadowsOn < 0.5) return 1.0;
    vec3 p = shadowPos.xyz / shadowPos.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float facing = max(dot(normal, u_sunDir), 0.0);
    p.z -= u_shadowTexel * (1.5 + 2.5 * (1.0 - facing));
    // Rotating the disc per pixel turns banding into fine grain: soft edges at eight filtered taps.
    float a = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) * 6.2831;
    mat2 r = mat2(cos(a), sin(a), -sin(a), cos(a));
    float lit = 0.0;
    for (int i = 0; i < 8; ++i) lit += texture(u_shadowMap, vec3(p.xy + r * kDisc[i] * u_shadowTexel * 2.2, p.z));
    lit /= 8.0;
    return mix(1.0, lit, u_shadowStrength);
}

vec3 ambient(vec3 n) {
    float up = n.y * 0.5 + 0.5;
    return mix(u_groundAmbient, u_skyAmbient, up);
}

vec3 applyFog(vec3 colour, vec3 world) {
    float d = distance(world, u_cameraPos);
    float f = smoothstep(u_fog.x, u_fog.y, d) * u_fog.z;
    return mix(colour, u_fogColour, f);
}

vec4 encodeOut(vec3 linear, float alpha) {
    return vec4(pow(max(linear, vec3(0.0)), vec3(1.0 / 2.2)), alpha);
}
)";
} // namespace

std::string surfaceVertex(bool skinned, bool depthOnly) {
    std::string s = kHeader;
    if (skinned) s += "#define SKINNED 1\n";
    if (depthOnly) s += "#define DEPTH_ONLY 1\n";
    s += R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv0;
layout(location = 3) in vec2 a_uv1;
layout(location = 4) in vec4 a_colour;
layout(location = 5) in vec4 a_bones;
layout(location = 6) in vec4 a_weights;
layout(location = 8) in mat4 a_model;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
uniform vec4 u_mainST;
uniform float u_sway;
uniform vec4 u_wind; // direction x, z, strength, speed
uniform float u_time;
uniform int u_pointCount;
uniform vec4 u_pointPos[8];
uniform vec4 u_pointColour[8];
#ifdef SKINNED
uniform mat4 u_bones[48];
#endif
out vec3 v_world;
out vec3 v_normal;
out vec4 v_colour;
out vec2 v_uv;
out vec2 v_uv1;
out vec4 v_shadowPos;
out vec3 v_pointLight;

void main() {
    vec4 local = vec4(a_position, 1.0);
    vec3 n = a_normal;
#ifdef SKINNED
    mat4 skin = u_bones[int(a_bones.x)] * a_weights.x + u_bones[int(a_bones.y)] * a_weights.y +
                u_bones[int(a_bones.z)] * a_weights.z + u_bones[int(a_bones.w)] * a_weights.w;
    local = skin * local;
    n = mat3(skin) * n;
#endif
    vec4 world = a_model * local;
    float sway = (1.0 - a_colour.a) * u_sway * u_wind.z;
    if (sway > 0.0) {
        float phase = u_time * u_wind.w + dot(world.xz, vec2(0.37, 0.23)) + a_model[3].x * 0.7;
        float gust = sin(phase) * 0.6 + sin(phase * 2.31 + 1.3) * 0.25 + 0.3;
        // Sway is in tenths of a unit at the top of a shape: enough to read as wind, never to tear a model.
        world.xz += u_wind.xy * gust * sway * 0.2;
        world.y -= abs(gust) * sway * 0.03;
    }
    v_world = world.xyz;
    v_normal = normalize(mat3(a_model) * n);
    v_colour = vec4(a_colour.rgb, 1.0);
    v_uv = a_uv0 * u_mainST.xy + u_mainST.zw;
    v_uv1 = a_uv1;
    v_shadowPos = u_lightViewProj * world;
    vec3 point = vec3(0.0);
    for (int i = 0; i < u_pointCount; ++i) {
        vec3 d = u_pointPos[i].xyz - world.xyz;
        float dist = length(d);
        float fall = clamp(1.0 - dist / u_pointPos[i].w, 0.0, 1.0);
        point += u_pointColour[i].rgb * fall * fall * (0.35 + 0.65 * max(dot(v_normal, d / max(dist, 1e-4)), 0.0));
    }
    v_pointLight = point;
#ifdef DEPTH_ONLY
    gl_Position = u_lightViewProj * world;
#else
    gl_Position = u_viewProj * world;
#endif
}
)";
    return s;
}

std::string litFragment() {
    return std::string(kHeader) + kLighting + R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_colour;
in vec2 v_uv;
in vec4 v_shadowPos;
in vec3 v_pointLight;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform float u_rimPower;
out vec4 fragColour;

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec4 tex = texture(u_mainTex, v_uv);
    if (tex.a < 0.02) discard;
    vec3 albedo = v_colour.rgb * u_color.rgb * tex.rgb;
    // Wrapped diffuse keeps the dark side readable, as the look wants soft, friendly forms.
    float diffuse = clamp(dot(n, u_sunDir) * 0.8 + 0.2, 0.0, 1.0);
    vec3 light = u_sunColour * diffuse * sunShadow(v_shadowPos, n);
    light += u_moonColour * clamp(dot(n, u_moonDir) * 0.7 + 0.3, 0.0, 1.0);
    light += ambient(n) + v_pointLight;
    vec3 colour = albedo * light + u_emission;
    vec3 view = normalize(u_cameraPos - v_world);
    if (u_rimPower > 0.0) colour += pow(1.0 - max(dot(view, n), 0.0), u_rimPower) * u_skyAmbient * 0.6;
    fragColour = encodeOut(applyFog(colour, v_world), u_color.a * tex.a);
}
)";
}

std::string unlitFragment() {
    return std::string(kHeader) + kLighting + R"(
in vec3 v_world;
in vec4 v_colour;
in vec2 v_uv;
in vec2 v_uv1;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
uniform vec3 u_emission;
out vec4 fragColour;

void main() {
    vec4 tex = texture(u_mainTex, v_uv);
    // Sprites and lines carry their own alpha in the second UV set's x (1 when absent).
    float alpha = tex.a * u_color.a * (v_uv1.x > 0.0 ? v_uv1.x : 1.0);
    if (alpha < 0.01) discard;
    vec3 colour = v_colour.rgb * u_color.rgb * tex.rgb + u_emission;
    fragColour = encodeOut(applyFog(colour, v_world), alpha);
}
)";
}

std::string waterFragment() {
    return std::string(kHeader) + kLighting + R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_shadowPos;
uniform highp sampler2D u_sceneDepth;
uniform vec2 u_viewport;
uniform vec2 u_clip; // near, far
uniform vec4 u_shallow;
uniform vec4 u_deep;
uniform vec4 u_foam;
uniform float u_darkness;
out vec4 fragColour;

float linearDepth(float d) {
    float z = d * 2.0 - 1.0;
    return 2.0 * u_clip.x * u_clip.y / (u_clip.y + u_clip.x - z * (u_clip.y - u_clip.x));
}

float wave(vec2 p) {
    return sin(p.x * 1.3 + u_time * 1.1) * 0.5 + sin(p.y * 1.7 - u_time * 0.9 + p.x * 0.4) * 0.35 +
           sin((p.x + p.y) * 3.1 + u_time * 2.3) * 0.15;
}

void main() {
    vec2 screen = gl_FragCoord.xy / u_viewport;
    float ground = linearDepth(texture(u_sceneDepth, screen).r);
    float surface = linearDepth(gl_FragCoord.z);
    vec3 toEye = u_cameraPos - v_world;
    float viewDist = length(toEye);
    vec3 view = toEye / viewDist;
    // Depth below the surface along the view ray, turned into an approximate vertical depth.
    float depth = max(ground - surface, 0.0) * (viewDist / max(surface, 1e-3)) * max(view.y, 0.15);

    vec2 p = v_world.xz;
    vec3 n = normalize(vec3(wave(p + vec2(0.05, 0.0)) - wave(p), 8.0, wave(p + vec2(0.0, 0.05)) - wave(p)));
    float deepness = 1.0 - exp(-depth * 0.9);
    vec3 body = mix(u_shallow.rgb, u_deep.rgb, deepness) * (1.0 - u_darkness * 0.6);
    float shade = sunShadow(v_shadowPos, vec3(0, 1, 0));
    vec3 light = u_sunColour * (0.55 + 0.45 * shade) + ambient(vec3(0, 1, 0)) + u_moonColour;
    vec3 colour = body * light;

    // Sun glints on the ripples, broken into short streaks.
    vec3 h = normalize(u_sunDir + view);
    float glint = pow(max(dot(n, h), 0.0), 180.0) * shade;
    // Short white dashes drifting on the swell, sparse and irregular.
    float dash = sin(p.x * 0.9 + sin(p.y * 0.37 + u_time * 0.2) * 3.0 + u_time * 0.5) *
                 sin(p.y * 3.1 + sin(p.x * 0.23) * 4.0 - u_time * 0.3) * sin(p.x * 0.31 - p.y * 0.17);
    float streak = smoothstep(0.55, 0.8, dash);
    colour += u_sunColour * (glint * 1.5 + streak * 0.35 * (1.0 - deepness * 0.4));

    // Foam: a thin ragged line where the water meets the ground, breathing in and out, and a faint
    // lace over the shallows.
    float edge = 0.06 + 0.03 * sin(u_time * 1.4 + p.x * 0.9 + p.y * 0.6) + 0.02 * wave(p * 2.0);
    float foam = 1.0 - smoothstep(edge * 0.3, edge, depth);
    float lace = smoothstep(0.6, 0.9, sin(p.x * 4.1 + u_time) * sin(p.y * 3.7 - u_time * 0.8)) * (1.0 - deepness);
    foam = clamp(foam + lace * 0.35 * smoothstep(0.3, 0.05, depth), 0.0, 1.0);
    colour = mix(colour, u_foam.rgb * light, foam * u_foam.a);

    float fresnel = pow(1.0 - max(view.y, 0.0), 3.0);
    colour = mix(colour, u_fogColour, fresnel * 0.35);
    float alpha = clamp(mix(u_shallow.a, u_deep.a, deepness) + foam * 0.6 + fresnel * 0.2, 0.0, 1.0);
    fragColour = encodeOut(applyFog(colour, v_world), alpha);
}
)";
}

std::string depthFragment() {
    return std::string(kHeader) + R"(
in vec2 v_uv;
uniform sampler2D u_mainTex;
void main() {
    if (texture(u_mainTex, v_uv).a < 0.3) discard;
}
)";
}

std::string fullscreenVertex() {
    return std::string(kHeader) + R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";
}

std::string skyFragment() {
    return std::string(kHeader) + R"(
in vec2 v_uv;
uniform mat4 u_inverseViewProj;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sunDir;
uniform vec3 u_sunColour;
uniform float u_thickness;
out vec4 fragColour;
void main() {
    vec4 far = u_inverseViewProj * vec4(v_uv * 2.0 - 1.0, 1.0, 1.0);
    vec4 near = u_inverseViewProj * vec4(v_uv * 2.0 - 1.0, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = dir.y;
    vec3 sky = mix(u_horizon, u_zenith, pow(clamp(up, 0.0, 1.0), 0.45 / max(u_thickness, 0.05)));
    vec3 below = mix(u_horizon, u_ground, clamp(-up * 4.0, 0.0, 1.0));
    vec3 colour = up >= 0.0 ? sky : below;
    float sun = max(dot(dir, u_sunDir), 0.0);
    colour += u_sunColour * (pow(sun, 600.0) * 4.0 + pow(sun, 12.0) * 0.15);
    fragColour = vec4(pow(max(colour, vec3(0.0)), vec3(1.0 / 2.2)), 1.0);
}
)";
}

std::string postFragment() {
    return std::string(kHeader) + R"(
in vec2 v_uv;
uniform sampler2D u_colour;
uniform highp sampler2D u_depth;
uniform vec2 u_texel;
uniform vec2 u_clip;       // near, far
uniform vec4 u_dof;        // focus distance, focus range, far blur radius (pixels), on
uniform float u_nearBlur;  // blur radius in pixels in front of the focus
uniform vec3 u_grade;      // white balance multipliers from the colour temperature
uniform float u_saturation;
uniform float u_vignette;
uniform float u_exposure;
uniform vec4 u_overlay;
uniform float u_fisheye;
out vec4 fragColour;

float linearDepth(float d) {
    float z = d * 2.0 - 1.0;
    return 2.0 * u_clip.x * u_clip.y / (u_clip.y + u_clip.x - z * (u_clip.y - u_clip.x));
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    vec2 uv = v_uv;
    if (u_fisheye > 0.0) {
        vec2 d = uv - 0.5;
        uv = 0.5 + d * (1.0 - u_fisheye + u_fisheye * dot(d, d) * 2.0); // corners stay, the middle swells
    }
    vec3 c = texture(u_colour, uv).rgb;
    // Edge smoothing: where the neighbours disagree strongly, lean toward their mean along the edge.
    vec3 n = texture(u_colour, uv + vec2(0.0, u_texel.y)).rgb;
    vec3 s = texture(u_colour, uv - vec2(0.0, u_texel.y)).rgb;
    vec3 e = texture(u_colour, uv + vec2(u_texel.x, 0.0)).rgb;
    vec3 w = texture(u_colour, uv - vec2(u_texel.x, 0.0)).rgb;
    float lc = luma(c);
    float range = max(max(luma(n), luma(s)), max(luma(e), luma(w))) - min(min(luma(n), luma(s)), min(luma(e), luma(w)));
    if (range > 0.08) c = mix(c, (n + s + e + w + c) * 0.2, clamp(range * 2.0, 0.0, 0.6));

    if (u_dof.w > 0.5) {
        float d = linearDepth(texture(u_depth, uv).r);
        float far = clamp((d - u_dof.x) / max(u_dof.y, 1e-3), 0.0, 1.0) * u_dof.z;
        float near = clamp((u_dof.x - d) / max(u_dof.y, 1e-3), 0.0, 1.0) * u_nearBlur;
        float radius = max(far, near);
        if (radius > 0.5) {
            vec3 sum = c;
            for (int i = 0; i < 8; ++i) {
                float a = float(i) * 0.7854 + 0.3;
                sum += texture(u_colour, uv + vec2(cos(a), sin(a)) * radius * u_texel).rgb;
                sum += texture(u_colour, uv + vec2(cos(a + 0.39), sin(a + 0.39)) * radius * 0.5 * u_texel).rgb;
            }
            c = sum / 17.0;
        }
    }
    c *= u_grade * u_exposure;
    float l = luma(c);
    c = mix(vec3(l), c, u_saturation);
    float r = length((v_uv - 0.5) * vec2(1.2, 1.0));
    c *= 1.0 - u_vignette * smoothstep(0.35, 0.85, r);
    c = mix(c, u_overlay.rgb, clamp(u_overlay.a, 0.0, 1.0));
    fragColour = vec4(clamp(c, 0.0, 1.0), texture(u_colour, uv).a);
}
)";
}

} // namespace fm::shader

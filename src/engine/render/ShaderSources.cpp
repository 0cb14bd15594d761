/*
 * Assembles the GLSL text of the surface and shadow-depth stages by joining strings. The order is
 * fixed: the header first, then the #define lines a variant needs, then shared functions, then the
 * stage's own body, because a define acts only on text that follows it. Fragment stages read what
 * surfaceVertex writes, so a v_ variable must keep the same name and type on both sides.
 */
#include "engine/render/ShaderSources.h"

namespace fm::shader {
namespace {
// GLSL ES wants the version directive before anything else, so nothing may be put in front of this
// text. Fragment stages have no default precision for float, which is why one is set here.
const char* const kHeaderText = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

/// Light, shadow and fog, shared by every lit fragment stage.
const char* const kLightingText = R"(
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
const vec2 kCorners[4] = vec2[](vec2(-0.5, -0.5), vec2(0.5, -0.5), vec2(-0.5, 0.5), vec2(0.5, 0.5));

float sunShadow(vec4 shadowPos, vec3 normal) {
    if (u_shadowsOn < 0.5) return 1.0;
    vec3 p = shadowPos.xyz / shadowPos.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float facing = max(dot(normal, u_sunDir), 0.0);
    p.z -= u_shadowTexel * (1.5 + 2.5 * (1.0 - facing));
#ifdef FEW_SHADOW_TAPS
    // Drawn by the processor: four filtered taps a texel apart give a soft edge at half the cost.
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) lit += texture(u_shadowMap, vec3(p.xy + kCorners[i] * u_shadowTexel, p.z));
    lit *= 0.25;
#else
    // Rotating the disc per pixel turns banding into fine grain: soft edges at eight filtered taps.
    float a = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) * 6.2831;
    mat2 r = mat2(cos(a), sin(a), -sin(a), cos(a));
    float lit = 0.0;
    for (int i = 0; i < 8; ++i) lit += texture(u_shadowMap, vec3(p.xy + r * kDisc[i] * u_shadowTexel * 2.2, p.z));
    lit /= 8.0;
#endif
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

const char* header() { return kHeaderText; }
// sunShadow treats points outside the map as lit, so geometry beyond its reach does not turn dark.
// Its depth bias grows from 1.5 texels on a surface facing the sun to 4 on one edge-on to it,
// where self-shadowing is worst. applyFog needs a start below its end, since smoothstep is
// undefined otherwise. It works on linear colour and so must run before encodeOut, which applies
// the 2.2 gamma and first clamps negatives that pow cannot take.
const char* lighting() { return kLightingText; }

// Undoes a perspective projection, giving distance along the view axis. With near 0.1 and far 100,
// a stored 0 gives 0.1 and 1 gives 100, but 0.5 gives only about 0.2, so raw depths cannot be
// subtracted to get distances.
const char* depthHelpers() {
    return R"(
uniform vec2 u_clip; // near, far
float linearDepth(float d) {
    float z = d * 2.0 - 1.0;
    return 2.0 * u_clip.x * u_clip.y / (u_clip.y + u_clip.x - z * (u_clip.y - u_clip.x));
}
)";
}

// Both outputs share the skinning and sway code and differ only in the final matrix, so a shadow
// moves with its swaying or animated caster. A change to the motion must stay outside the
// DEPTH_ONLY branch.
std::string surfaceVertex(bool skinned, bool depthOnly) {
    std::string s = header();
    if (skinned) s += "#define SKINNED 1\n";
    if (depthOnly) s += "#define DEPTH_ONLY 1\n";
    // The attribute locations repeat the numbers in ShaderLocations.h and must change together
    // with them. Bone indices must lie in 0 to 47, with weights adding up to 1. Vertex alpha is a
    // stiffness: 1 holds still and 0 sways fully, so v_colour passes on an alpha of 1 instead. At
    // most eight point lights fit, with the reach in w: at half the reach the falloff is 0.5
    // squared, 0.25, and a vertex facing away still gets 35 percent of that.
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

// Shadow dims the sunlight alone; moon, ambient and point light are added in full. The wrapped sun
// term gives 1 facing the sun, 0.2 edge-on and 0 from a cosine of -0.25 down. The season tint
// grows with how far green leads the other channels: albedo (0.2, 0.5, 0.1) leads by 0.3, times 5
// is clamped to 1, while a grey gets 0 and is returned unchanged. Normals are flipped on back
// faces so that double-sided surfaces are lit from the side being seen.
std::string litFragment(bool alphaClip, bool fewShadowTaps) {
    std::string s = header();
    if (alphaClip) s += "#define ALPHA_CLIP 1\n";
    if (fewShadowTaps) s += "#define FEW_SHADOW_TAPS 1\n";
    return s + lighting() + R"(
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
uniform vec4 u_season;
uniform float u_seasonHold;
out vec4 fragColour;

// Greens (grass, leaves) turn toward the season's colour, keeping their brightness. A material that
// already carries its season's colours (the ground) opts out with a hold of 0.
vec3 seasonal(vec3 albedo) {
    float green = clamp((albedo.g - max(albedo.r, albedo.b)) * 5.0, 0.0, 1.0) * u_season.a * u_seasonHold;
    if (green <= 0.0) return albedo;
    float lum = dot(albedo, vec3(0.3, 0.59, 0.11));
    vec3 target = u_season.rgb * (lum / max(dot(u_season.rgb, vec3(0.3, 0.59, 0.11)), 0.01));
    return mix(albedo, target, green);
}

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
#ifdef ALPHA_CLIP
    vec4 tex = texture(u_mainTex, v_uv);
    if (tex.a < 0.02) discard;
#else
    // The plain program draws untextured materials only: their texture would be plain white.
    vec4 tex = vec4(1.0);
#endif
    vec3 albedo = seasonal(v_colour.rgb * u_color.rgb * tex.rgb);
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

// From lighting() this uses only the fog and the output encoding. A second-UV x of exactly 0
// counts as absent and gives full alpha, so a sprite's own alpha has to stay above 0 to have an
// effect.
std::string unlitFragment() {
    return std::string(header()) + lighting() + R"(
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

std::string depthFragment(bool alphaClip) {
    // Without a cut-out the stage does nothing, so the depth test can run before it.
    if (!alphaClip) return std::string(header()) + "void main() {}\n";
    // The cut at 0.3 is higher than the 0.02 of the textured lit stage: a texel with alpha 0.1 is
    // still drawn there but leaves no depth here, so faint fringes cast no shadow.
    return std::string(header()) + R"(
in vec2 v_uv;
uniform sampler2D u_mainTex;
void main() {
    if (texture(u_mainTex, v_uv).a < 0.3) discard;
}
)";
}

} // namespace fm::shader

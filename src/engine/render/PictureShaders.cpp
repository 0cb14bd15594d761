// The full-picture passes: the procedural sky behind everything and the picture pass after it.
#include "engine/render/ShaderSources.h"

namespace fm::shader {

// The corners come from gl_VertexID alone, so no vertex attributes are needed. IDs 0, 1 and 2 land
// at (-1,-1), (3,-1) and (-1,3): the triangle overhangs the screen, and v_uv runs from 0 to 1 over
// the visible part. With z equal to w the depth is 1, so drawSky needs GL_LEQUAL to pass where the
// buffer still holds 1.
std::string fullscreenVertex() {
    return std::string(header()) + R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";
}

// Each pixel is unprojected at the near and far planes, and the difference of the two points gives
// its view direction without the eye position. The exponent 0.45 / u_thickness shapes the climb
// from horizon to zenith: at thickness 1 and up = 0.5 the zenith's share is about 0.73, and more
// thickness raises it. The floor of 0.05 keeps a zero thickness from dividing by zero.
std::string skyFragment() {
    // u_sunDir and u_moonDir must be unit vectors, since their dot products are raised to high
    // powers. The moon's edge, a cosine near 0.9992, lies about 0.04 radians from its centre,
    // hence the division by 0.04 that makes the rim length 1 in onDisc. A u_moonShadow longer than
    // about 2.08 leaves the disc fully lit.
    return std::string(header()) + R"(
in vec2 v_uv;
uniform mat4 u_inverseViewProj;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sunDir;
uniform vec3 u_sunColour;
uniform float u_thickness;
uniform float u_stars;
uniform vec3 u_moonDir;
uniform vec2 u_moonShadow;
out vec4 fragColour;
// Stars: one in a few cells of a grid over the sky's directions, each twinkling a little.
float starAt(vec3 dir) {
    vec3 cell = floor(dir * 90.0);
    float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
    if (h < 0.965) return 0.0;
    vec3 centre = (cell + 0.5) / 90.0;
    float d = length(dir - normalize(centre)) * 90.0;
    return smoothstep(0.55, 0.0, d) * (h - 0.965) * 28.0;
}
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
    if (u_stars > 0.0 && up > 0.0) {
        colour += vec3(0.9, 0.92, 1.0) * starAt(dir) * u_stars * clamp(up * 3.0, 0.0, 1.0);
        // The moon: a pale disc with a soft halo, opposite its light.
        float m = max(dot(dir, u_moonDir), 0.0);
        // The phase: a shadow disc laid over the moon's, in disc radii on the sky's plane there.
        vec3 across = normalize(cross(u_moonDir, abs(u_moonDir.y) > 0.99 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0)));
        vec3 upward = cross(across, u_moonDir);
        vec2 onDisc = vec2(dot(dir, across), dot(dir, upward)) / 0.04;
        float lit = mix(0.06, 1.0, smoothstep(0.92, 1.08, length(onDisc - u_moonShadow)));
        colour += vec3(0.85, 0.9, 1.0) * u_stars * (smoothstep(0.9990, 0.9994, m) * 1.6 * lit + pow(m, 60.0) * 0.12 * (0.3 + 0.7 * lit));
    }
    fragColour = vec4(pow(max(colour, vec3(0.0)), vec3(1.0 / 2.2)), 1.0);
}
)";
}

// The taps are all taken before the colour steps, so grade, saturation, vignette and overlay act
// on the blurred colour. Blur grows with distance from the focus: with focus 10 and range 5, a
// depth of 12.5 gets half the far radius, and radii up to half a pixel are skipped. The vignette
// uses v_uv, not the bent uv, so it stays fixed to the screen. Alpha passes through unblurred,
// which keeps an icon's background transparent.
std::string postFragment(bool fewBlurTaps) {
    std::string s = header();
    // GLSL wants any version line first, so the define follows the header. Each divisor counts the
    // centre too: 6 + 1 taps or 16 + 1.
    if (fewBlurTaps) s += "#define FEW_BLUR_TAPS 1\n";
    return s + depthHelpers() + R"(
in vec2 v_uv;
uniform sampler2D u_colour;
uniform highp sampler2D u_depth;
uniform vec2 u_texel;
uniform vec4 u_dof;        // focus distance, focus range, far blur radius (pixels), on
uniform float u_nearBlur;  // blur radius in pixels in front of the focus
uniform vec3 u_grade;      // white balance multipliers from the colour temperature
uniform float u_saturation;
uniform float u_vignette;
uniform float u_exposure;
uniform vec4 u_overlay;
uniform float u_fisheye;
out vec4 fragColour;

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
#ifdef FEW_BLUR_TAPS
            // Drawn by the processor: one ring of six taps, turned by half a step on alternate pixels.
            float turn = mod(gl_FragCoord.x + gl_FragCoord.y, 2.0) * 0.52;
            for (int i = 0; i < 6; ++i) {
                float a = float(i) * 1.0472 + turn;
                sum += texture(u_colour, uv + vec2(cos(a), sin(a)) * radius * 0.75 * u_texel).rgb;
            }
            c = sum / 7.0;
#else
            for (int i = 0; i < 8; ++i) {
                float a = float(i) * 0.7854 + 0.3;
                sum += texture(u_colour, uv + vec2(cos(a), sin(a)) * radius * u_texel).rgb;
                sum += texture(u_colour, uv + vec2(cos(a + 0.39), sin(a + 0.39)) * radius * 0.5 * u_texel).rgb;
            }
            c = sum / 17.0;
#endif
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

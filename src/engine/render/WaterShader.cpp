// The water surface: clear turquoise over the shallows to deep blue, a foam line at the shore, glints.
#include "engine/render/ShaderSources.h"

namespace fm::shader {

// The stage takes its time, camera, sun and fog uniforms from lighting() and its clip planes from
// depthHelpers(), so both must come before the body. It also needs the solid world's depth already
// copied into u_sceneDepth, and u_viewport in pixels of the picture being drawn, or the lookup
// lands on the wrong spot.
std::string waterFragment(bool fewShadowTaps) {
    std::string s = header();
    if (fewShadowTaps) s += "#define FEW_SHADOW_TAPS 1\n";
    // Water depth is the gap between ground and surface, stretched from the view axis to the
    // slanted ray, then scaled by the ray's steepness. A gap of 2 with a stretch of 1 and view.y
    // of 0.5 gives depth 1, and a deepness of 1 - exp(-0.9), about 0.59. waveNormal holds wave's
    // derivatives by hand, such as 0.5 * 1.3 = 0.65, so the two must be edited together. The foam
    // edge swings between 0.01 and 0.11; it has to stay positive for its smoothstep to be defined.
    return s + lighting() + depthHelpers() + R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_shadowPos;
uniform highp sampler2D u_sceneDepth;
uniform vec2 u_viewport;
uniform vec4 u_shallow;
uniform vec4 u_deep;
uniform vec4 u_foam;
uniform float u_darkness;
out vec4 fragColour;


float wave(vec2 p) {
    return sin(p.x * 1.3 + u_time * 1.1) * 0.5 + sin(p.y * 1.7 - u_time * 0.9 + p.x * 0.4) * 0.35 +
           sin((p.x + p.y) * 3.1 + u_time * 2.3) * 0.15;
}

// The swell's slope from its derivative: three cosines where differences would take nine sines.
vec3 waveNormal(vec2 p) {
    float a = cos(p.x * 1.3 + u_time * 1.1);
    float b = cos(p.y * 1.7 - u_time * 0.9 + p.x * 0.4);
    float c = cos((p.x + p.y) * 3.1 + u_time * 2.3);
    float dx = a * 0.65 + b * 0.14 + c * 0.465;
    float dy = b * 0.595 + c * 0.465;
    return normalize(vec3(dx * 0.05, 8.0, dy * 0.05));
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
    vec3 n = waveNormal(p);
    float deepness = 1.0 - exp(-depth * 0.9);
    vec3 body = mix(u_shallow.rgb, u_deep.rgb, deepness) * (1.0 - u_darkness * 0.6);
    float shade = sunShadow(v_shadowPos, vec3(0, 1, 0));
    vec3 light = u_sunColour * (0.55 + 0.45 * shade) + ambient(vec3(0, 1, 0)) + u_moonColour;
    vec3 colour = body * light;

    // The sun's own small mirror image. The swell is nearly flat, so a soft lobe here would spread into a
    // broad white blot across the near water; it is kept tight and faint, and the dashes below carry the sparkle.
    vec3 h = normalize(u_sunDir + view);
    float glint = pow(max(dot(n, h), 0.0), 4000.0) * 0.5 * shade;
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

} // namespace fm::shader

#pragma once
// Engine-internal: the interface shader. One program draws every quad: it takes coverage from the
// texture (red for glyphs, alpha for pictures), rounds and softens the rectangle by a signed distance
// (panels, shadows, round masks), and cuts partial fills. In mask mode it only marks covered texels.
namespace fm::uirender::shaders {

inline constexpr const char* vertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vShape;
out vec4 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalf = aHalf;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* fragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in vec4 vShape;
in vec4 vFill;
uniform sampler2D uTex;
uniform float uMaskWrite;
out vec4 outColor;

float roundBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

bool outsideFill(vec2 uv) {
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    if (method == 1) return origin == 0 ? uv.x > amount : uv.x < 1.0 - amount;
    if (method == 2) return origin == 0 ? uv.y > amount : uv.y < 1.0 - amount;
    if (method == 3) {
        if (amount >= 1.0) return false;
        vec2 d = uv - 0.5;
        float start = origin == 0 ? -1.5707963 : origin == 1 ? 3.1415927 : origin == 2 ? 1.5707963 : 0.0;
        float a = atan(d.y, d.x) - start;
        if (vFill.w > 0.5) a = -a;
        float turn = fract(a / 6.2831853 + 1.0);
        return turn > amount;
    }
    return false;
}

void main() {
    vec4 t = texture(uTex, vUv);
    vec4 c = vColor * (vShape.z > 0.5 ? vec4(1.0, 1.0, 1.0, t.r) : t);
    float radius = vShape.x;
    float soft = vShape.y;
    if (radius > 0.0 || soft > 0.0) {
        float s = max(soft, 0.0001);
        float d = roundBox(vLocal, vHalf - soft, radius);
        c.a *= 1.0 - smoothstep(-s, s, d);
    }
    vec2 uv01 = vLocal / max(vHalf * 2.0, vec2(0.0001)) + 0.5;
    if (outsideFill(uv01)) discard;
    if (uMaskWrite > 0.5 && c.a < 0.5) discard;
    outColor = c;
}
)";

} // namespace fm::uirender::shaders

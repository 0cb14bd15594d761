#pragma once
// Environment: the scene-wide look that is not owned by any one light or camera: ambient sky and ground
// colours, the procedural sky, fog, wind, the water's darkness, and the camera-wide grading (colour
// temperature, saturation, vignette, depth of field by view distance). Colours are linear. Day and night
// code changes these every frame; the renderer reads them when it draws.
#include <glm/glm.hpp>

namespace fm {

struct Environment {
    glm::vec3 skyAmbient{0.42f, 0.50f, 0.64f};
    glm::vec3 groundAmbient{0.36f, 0.31f, 0.27f};
    float ambientIntensity = 1;

    // Procedural sky: zenith tint fading to the horizon; the ground colour below it.
    glm::vec3 skyTint{0.23f, 0.48f, 0.82f};
    glm::vec3 horizon{0.72f, 0.83f, 0.92f};
    glm::vec3 groundColour{0.45f, 0.52f, 0.45f};
    /// Thicker skies keep the pale horizon higher up.
    float skyThickness = 1;
    /// Night sky: how strongly the stars show (0..1); the moon's disc sits along the moon light.
    float starAlpha = 0;
    /// The shadow over the moon's disc, its centre in disc radii from the disc's: (0, 0) hides the
    /// whole moon, 2 or more apart leaves it full, and between the two a crescent or a gibbous moon.
    glm::vec2 moonShadow{3, 0};
    /// Colour of the clouds and of the moon's disc glow, lit.
    glm::vec3 cloudColour{1};

    bool fog = true;
    /// Distance where fog begins and where it is at full strength; strength 0..1.
    float fogStart = 40;
    float fogEnd = 160;
    float fogStrength = 0.85f;
    /// Fog takes the horizon's colour unless this is set (x >= 0).
    glm::vec3 fogColour{-1};
    /// Set while a scene holds its own mist (the intro's grey haze): the per-frame fog writers (the
    /// camera rig's view distance, the sky's fog tint) leave fog, its distances and its colour alone.
    bool fogHeld = false;

    /// The season's hold on green things: greens lean toward rgb by the amount in a (0 keeps them).
    glm::vec4 seasonTint{0};

    /// Wind blowing along xz; sway strength and speed.
    glm::vec2 windDirection{0.8f, 0.6f};
    float windStrength = 1;
    float windSpeed = 1.6f;
    /// 0 bright day water .. 1 night water.
    float waterDarkness = 0;

    /// -1 cool (blue) .. 0 neutral .. +1 warm (amber).
    float colourTemperature = 0.15f;
    float saturation = 1.08f;
    float vignette = 0.22f;
    float exposure = 1;
    /// A colour laid over the whole picture, alpha its strength: under water, screen fog, fades.
    glm::vec4 overlay{0};
    /// Barrel distortion of the picture (0 none, 0.3 strong), for the fish-eye lens.
    float fisheye = 0;
    /// Depth of field by view distance: sharp up to focus, blurred to farBlur pixels beyond focus + range.
    bool depthOfField = true;
    float focusDistance = 45;
    float focusRange = 60;
    float farBlur = 2.5f;
    float nearBlur = 0;

    /// Samples per pixel for smooth edges (0, 2 or 4): the quality level's biggest lever. Below 0 chooses by
    /// the machine: 4 on a graphics chip; none when drawing falls back to software, where the picture pass's
    /// edge smoothing alone costs far less and looks nearly the same.
    int antialiasing = -1;
    /// Shadow map side in texels and how far from the camera shadows reach.
    int shadowMapSize = 2048;
    float shadowDistance = 70;

    glm::vec3 effectiveFogColour() const { return fogColour.x >= 0 ? fogColour : horizon; }
    /// The one environment of the running game.
    static Environment& current();
};

} // namespace fm

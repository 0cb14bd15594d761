#pragma once
// A row of creatures stood beside the player for a picture: the row runs across the camera's view on
// the ground in front, ending beside the player, who gives the scale, and a portrait camera is set low
// and near in front of it, as a player crouching to look would see them.
#include "PlayerStage.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "player/CharMovement.h"

#include <cstddef>

namespace fm::test {

struct PortraitRow {
    /// `count` places `spacing` apart, `ahead` of the player along the view, the row's near end `gap`
    /// to the player's side.
    PortraitRow(const CharMovement& player, std::size_t count, float spacing, float ahead, float gap)
        : count_(count), spacing_(spacing) {
        vec3 forward = Camera::main()->object().forward();
        forward.y = 0;
        forward_ = glm::normalize(forward);
        across_ = glm::normalize(glm::cross(forward_, vec3(0, 1, 0)));
        half_ = (static_cast<float>(count) - 1) * 0.5f;
        centre = player.object().position() + forward_ * ahead + across_ * -(half_ * spacing + gap);
    }

    /// The `i`th place of the row, on the ground.
    vec3 place(std::size_t i) const {
        vec3 at = centre + across_ * ((static_cast<float>(i) - half_) * spacing_);
        float height = at.y;
        bool water = false;
        if (PlayerStage::groundUnder(at, height, water)) at.y = height;
        return at;
    }
    /// The camera's direction of view along the ground.
    vec3 ahead() const { return forward_; }

    /// Sets the camera back from the row's centre by `back` per place and `backExtra` more, raised by
    /// `rise` of that distance and `lift` more, looking at `look` above the centre. The rig takes the
    /// camera back at the next frame.
    void portraitCamera(float back, float backExtra, float rise, float lift, float look) const {
        Object& eye = Camera::main()->object();
        const float distance = spacing_ * static_cast<float>(count_) * back + backExtra;
        eye.setPosition(centre - forward_ * distance + vec3(0, distance * rise + lift, 0));
        eye.lookAt(centre + vec3(0, look, 0));
    }

    vec3 centre{0};

private:
    std::size_t count_;
    float spacing_, half_ = 0;
    vec3 forward_{0, 0, 1}, across_{1, 0, 0};
};

} // namespace fm::test

#pragma once
// HairDresserSeat: the salon's chair. One player at a time: while the host's occupied flag is set,
// the chair's seat point is hidden on every peer, so nobody else can sit down. A step in the haircut
// window spins it round for everyone, with a quick start and an easy stop.
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class HairDresserSeat : public Behaviour {
public:
    static HairDresserSeat* seat;

    /// The point a sitter is drawn onto; the turning part of the chair.
    Ref<Object> seatPoint, turningPart;
    /// The hairdresser's question once someone is seated.
    std::string hairDresserConvo = "SalonChairSeated";
    FIELDS(seatPoint, turningPart, hairDresserConvo)

    /// One spin: a full turn in this many seconds.
    static constexpr float spinSeconds = 0.6f;
    /// How far round a spin is, 0 to 1 (0 at rest).
    float spinT = 1;
    bool occupied = false;

    void updateTheSeat(bool isSeatFull);
    void spinChair();
    /// The angle of the turning part at a point of a spin: fast at first, slowing into its stop,
    /// with a little overshoot that settles back.
    static float spinAngle(float t);

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
};

} // namespace fm

#pragma once
// ActivateTeleporter: the pad of a working teleport tower. A player who steps onto it, once the pad
// has stood a second, gets the map to choose where to go when more than one tower is working; with
// only this one, the pad's sign reads to them after a moment instead. The pad glows while anyone
// stands on it. Every peer runs it for what its own player does; nothing is sent.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace fm {

class CharMovement;
class Object;

class ActivateTeleporter : public Behaviour {
public:
    /// The sign beside the pad, shown while the local player stands there, and the glow of the pad.
    Ref<Object> signObject, pad;
    /// What the pad's sign says when there is nowhere else to go.
    std::string signConversation = "TeleportPadAlone";
    FIELDS(signObject, pad, signConversation)

    /// Players standing on the pad now.
    std::vector<Ref<CharMovement>> charsInCol;
    /// The pad answers only once it has stood a second.
    bool activationTimerComplete = false;

    /// How long a pad stands before it answers, and before its sign reads to a lone visitor.
    static constexpr float kWakeSeconds = 1.0f, kSignDelay = 1.0f;

    /// The view of a working tower gets its pad, its trigger and the pillar's solid.
    static void fitTo(Object& view, std::string_view key);
    /// More than one tower can be travelled to (the four compass towers and a player's own).
    static bool moreThanOneTeleOn();
    bool holds(const CharMovement& player) const;

    void onEnable() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void checkPad();
    void checkSign();
    Routine activateTimer();
    Routine readSignDelay();
    Routine centreOnPad(Ref<CharMovement> player);
};

} // namespace fm

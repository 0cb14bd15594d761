#pragma once
// What the museum's scenarios share: where the museum stands beside an open tile, walking in through
// its door, standing before a piece of its halls, reading a talk to its end and a pocket slot's view.
#include "../town/DoorWalk.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "items/window/SlotView.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "residents/ConversationManager.h"
#include "support/SlotViews.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

namespace fm::test {

inline ivec2 museumFor(ivec2 open) { return buildingFor(open); }

/// An open tile near the hosting stage's crate and the museum raised beside it, shown at once.
inline BuildingSite raiseMuseum(ChestStage& stage) { return buildBesideLanding(stage, "museum"); }

/// Reads the running talk to its end, taking option `choice` by the arrow keys and Enter.
inline void readAndChoose(ChestStage& stage, int choice) {
    ConversationManager& runner = *ConversationManager::manage;
    const auto press = [&](const std::string& key) {
        Input::simulate(key, 1);
        stage.step(2);
        Input::simulate(key, 0);
        stage.step(12);
    };
    bool chose = false;
    for (int f = 0; f < 3000 && ConversationManager::IsConversationActive(); ++f) {
        if (!chose && runner.inOptionScreen && !runner.optionButtons.empty()) {
            stage.step(12);
            for (int k = 0; k < choice; ++k) press("<Keyboard>/downArrow");
            press("<Keyboard>/enter");
            chose = true;
            continue;
        }
        if (runner.conversationText && !runner.conversationText->text.empty() && runner.nextArrowBounce &&
            runner.nextArrowBounce->activeInHierarchy()) {
            press("<Mouse>/leftButton");
            continue;
        }
        stage.step();
    }
}

/// Stands the player a step in front of a piece of the halls, facing it.
inline void standBefore(ChestStage& stage, const Object& piece, float away) {
    CharMovement* player = stage.player();
    vec3 front = piece.forward();
    front.y = 0;
    const vec3 at = piece.position() - glm::normalize(front) * away + vec3(0, 0.2f, 0);
    player->object().setPosition(at);
    if (auto* body = player->MyRigidBody.get()) body->teleport(at);
    player->object().setEulerAngles({0, piece.eulerAngles().y, 0});
    stage.step(10);
}

/// From above the open tile, walks north through the museum's door; false when it took no one in.
inline bool walkIntoMuseum(ChestStage& stage, ivec2 open) {
    standFacingNorth(stage, open);
    return walk(
        stage, "<Keyboard>/w", [&] { return inside(stage); }, 0);
}

} // namespace fm::test

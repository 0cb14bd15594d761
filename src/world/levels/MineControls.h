#pragma once
// MineControls: the panel of a lift or of the airship. Interact on it opens a short conversation
// spoken by the sign: the ride (or flight) may be confirmed, a pass is missing, or, on a guest, only
// the host works it. The mine lift's panel on the island also lets the day's mine be chosen as the
// underground forest for four ruby shards, before anyone has been down that day. The panel sits on
// the same tile object view as its lift or airship.
#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>

namespace fm {

class ConversationObject;
class Object;

class MineControls : public Behaviour {
public:
    /// The island lift's panel (asks for a mine pass); also the mine level selector when `forLevelSelect`.
    bool forEntrance = false;
    bool forLevelSelect = false;
    bool forAirShip = false;
    FIELDS(forEntrance, forLevelSelect, forAirShip)

    /// Ruby shards that open the underground forest.
    static constexpr int kShardsForForest = 4;

    /// The conversation of each situation, by its authored name.
    std::string useControlConversationSO = "LiftReady", noMinePassConversationSO = "LiftNeedsPass",
                nonLocalConversationSO = "LiftHostOnly", normalMinesAlreadyGeneratedSO = "MineIsCaves",
                forestMinesAlreadyGeneratedSO = "MineIsForest", notEnoughRubySO = "MineForestNeedsShards",
                enoughRubySO = "MineForestOffer", startFlyingWithBoardingPass = "AirshipReady",
                startFlyingNoBoardingPass = "AirshipNeedsPass";

    /// Interact reached the panel: picks the conversation and lets the sign speak it.
    void useControls();
    /// The name of the conversation `useControls` would open now.
    std::string conversationNow() const;

    /// The panel in front of the player or under its feet, or null.
    static MineControls* ahead(const Object& player);
    /// Uses the panel ahead; true when there was one.
    static bool useAhead(const Object& player);
    /// Gives a freshly made view of a lift or an airship stand its lift (or stand) and its panel.
    static void fitTo(Object& view, std::string_view tileObjectKey);
    /// The thing of this key is a lift or an airship stand: a place stood in and ridden from.
    static bool standsIn(std::string_view tileObjectKey);
    /// An authored conversation of the lifts and the airship.
    static const ConversationObject* conversation(std::string_view name);
};

} // namespace fm

#pragma once
// HouseConversation: what the town hall says about the player's house, by conversation name: how to
// start the talk (the tent or a house), and the answer to asking for the next stage, which depends on
// the stage, whether it is already growing or being moved, and the wallet. Only the island's founder
// builds: a guest hears that it is not a local.
namespace fm {

class ConversationObject;

struct HouseConversation {
    static constexpr const char* startingConversation = "HouseTalkStart";
    static constexpr const char* startingConversationTent = "HouseTalkStartTent";
    static constexpr const char* upgradeVersionTent = "HouseTalkUpgradeTent";
    static constexpr const char* upgradeVersionNotEnoughMoneyTent = "HouseTalkUpgradeTentNoMoney";
    static constexpr const char* houseAlreadyBeingUpgradedTent = "HouseTalkTentGrowing";
    static constexpr const char* noHouseVersion = "HouseTalkNoHouse";
    static constexpr const char* upgradeVersion = "HouseTalkUpgrade";
    static constexpr const char* upgradeVersionNotEnoughMoney = "HouseTalkUpgradeNoMoney";
    static constexpr const char* houseAtMax = "HouseTalkAtMax";
    static constexpr const char* houseAlreadyBeingUpgraded = "HouseTalkGrowing";
    static constexpr const char* houseIsBeingMoved = "HouseTalkBeingMoved";
    static constexpr const char* notALocal = "HouseTalkNotLocal";

    /// The talk's opening: about the tent, or about the house.
    static const ConversationObject* GetStartingConversation();
    /// The answer to asking for the next stage of the house.
    static const ConversationObject* GetConversation();
    /// The name of that answer, worked out from the house's stage and state and the wallet.
    static const char* upgradeAnswer(bool host, int stage, int stages, bool growing, bool moving, long long wallet,
                                     long long nextCost);
};

} // namespace fm

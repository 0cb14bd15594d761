#pragma once
// The town's talks, by conversation name, that the conversation runner continues with when a chosen
// option asks about the town: TownConversation, the town hall's talk about deeds (the deed window
// reads its confirm and close conversations from here); HouseConversation, the guide's talk about the
// player's own house.
#include <string>

namespace fm {

class ConversationObject;

struct TownConversation {
    static constexpr const char* openingConversation = "TownHallOpening";
    static constexpr const char* noDeedsAvalible = "TownHallNoDeeds";
    static constexpr const char* payOffTownDebtFirst = "TownHallPayDebtFirst";
    static constexpr const char* openDeedConvo = "TownHallOpenDeeds";
    static constexpr const char* noRoomForDeeds = "TownHallNoRoom";
    static constexpr const char* confirmDeedConvo = "TownHallConfirmDeed";
    static constexpr const char* closeDeedWindowConvo = "TownHallCloseDeeds";
    static constexpr const char* notALocalConvo = "TownHallNotLocal";

    /// What the town hall says to a question about deeds: only the host takes deeds, a debt must be
    /// paid first, and a deed needs a free pocket.
    static const ConversationObject* AskAboutDeeds();
};

/// A first home (the tent) for a player without one, then each upgrade with its price, and why not
/// when the house is already being built up or moved. Only the island's founder (the host) is
/// answered; a guest hears that the house talk is the founder's.
struct HouseConversation {
    /// The opening of the house talk (the action that asks about the house in general).
    static const ConversationObject* GetStartingConversation();
    /// The answer to asking for an upgrade.
    static const ConversationObject* GetConversation();
};

} // namespace fm

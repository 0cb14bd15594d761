#pragma once
// TownConversation: the town hall's talk about deeds, by conversation name. The conversation runner
// continues a talk with it when a chosen option asks about the town or its deeds; the deed window
// reads the confirm and close conversations from here.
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

} // namespace fm

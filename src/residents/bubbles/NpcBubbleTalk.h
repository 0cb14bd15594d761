#pragma once
// NpcBubbleTalk: the little exchanges a resident has with another resident while they sit together,
// said line by line in speech bubbles, the starter first, then by turns. The first five residents
// have exchanges of their own for each listener up to number 12; everyone has fallbacks for the
// morning, the day, the night and rainy weather. One sits beside each resident's definition (and is
// found by resident number). Lines are English in data and translated as they are said.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Listed.h"

#include <array>
#include <string>
#include <vector>

namespace fm {

class NPCAI;

/// One exchange: the starter's line first, then the listener's, and so on by turns.
struct NpcBackAndForth {
    std::vector<std::string> backAndForthText;
    FIELDS(backAndForthText)
};

class NpcBubbleTalk : public Behaviour, public Listed<NpcBubbleTalk> {
public:
    /// Listeners 0..12 may have exchanges of their own; starters 0..4 may use them.
    static constexpr int personalListeners = 13, personalStarters = 5;
    /// Seconds each line is shown, and between the starts of two lines.
    static constexpr float lineSeconds = 2.5f, lineGap = 2.7f;

    /// The resident these exchanges belong to.
    int npcNo = -1;
    std::vector<NpcBackAndForth> npc0Convo, npc1Convo, npc2Convo, npc3Convo, npc4Convo, npc5Convo, npc6Convo, npc7Convo,
        npc8Convo, npc9Convo, npc10Convo, npc11Convo, npc12Convo;
    std::vector<NpcBackAndForth> morningFallbacks, dayFallbacks, nightFallbacks, rainingFallbacks;
    FIELDS(npcNo, npc0Convo, npc1Convo, npc2Convo, npc3Convo, npc4Convo, npc5Convo, npc6Convo, npc7Convo, npc8Convo,
           npc9Convo, npc10Convo, npc11Convo, npc12Convo, morningFallbacks, dayFallbacks, nightFallbacks,
           rainingFallbacks)

    /// The exchanges of resident `npcNo`, or null when it has none.
    static NpcBubbleTalk* forResident(int npcNo);

    /// Plays a chosen exchange between two residents, line by line.
    Routine startRandomConvo(NPCAI* starter, NPCAI* listener);
    /// Chooses an exchange for the pair; null when the chosen list is empty.
    const NpcBackAndForth* getAConvoToSay(const NPCAI* starter, const NPCAI* listener) const;
    /// The list chosen for a starter and listener by number, with a personal draw of 0..19, the hour,
    /// the sunset hour and the rain (for tests and for the choice above).
    const std::vector<NpcBackAndForth>& chooseList(int starterNo, int listenerNo, int personalDraw, int hour,
                                                   int sunset, bool raining) const;
    /// The personal list for listener 0..12.
    const std::vector<NpcBackAndForth>& personalList(int listenerNo) const;
    /// Fills the player's name, the island's name, the city and the money's name into a line.
    static std::string convertSpecialNames(std::string text);
};

} // namespace fm

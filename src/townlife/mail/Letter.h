#pragma once
// Letter: one letter of a player's mail, saved whole. It names its sender (a resident number, or one of
// the special senders below 0), the month it was sent, its kind, and what it carries: an item with an
// amount (money as the money item with the sum as its amount), or nothing once taken.
#include "engine/core/Fields.h"

#include <cstdint>

namespace fm {

struct LetterTemplate;

struct Letter {
    /// The kinds of letter. Values are stored in saves; never renumber.
    enum LetterType : std::int32_t {
        randomLetter = 0,
        thankYouLetter = 1,
        moveInLetter = 2,
        fullInvLetter = 3,
        AnimalResearchLetter = 4,
        AnimalTrapReturn = 5,
        DevLetter = 6,
        CatalogueOrder = 7,
        CraftsmanClosedLetter = 8,
        FishingTips = 9,
        BugTips = 10,
        LicenceUnlock = 11,
        ChrissyTrapDelivered = 12,
        BugCompWin = 13,
        SoldAnimalLetter = 14,
        FishingCompWin = 15,
        SpecialItemTrapDelivery = 16,
    };
    static constexpr int letterTypeCount = 17;

    /// Which template of the kind's list the letter reads; for prize letters the place won. Random and
    /// thank-you letters keep 0 until a template is drawn for them.
    std::int32_t letterTemplateNo = 0;
    std::int32_t sentById = 0;
    std::int32_t seasonSent = 1;
    /// The item still attached; -1 when nothing is, or it has been taken.
    std::int32_t itemAttached = -1;
    std::int32_t stackOfItemAttached = 1;
    /// What the letter is about, kept after the attachment is taken; -1 none.
    std::int32_t itemOriginallAttached = -1;
    std::int32_t myType = randomLetter;
    bool hasBeenRead = false;
    bool saved = false;
    FIELDS(letterTemplateNo, sentById, seasonSent, itemAttached, stackOfItemAttached, itemOriginallAttached, myType,
           hasBeenRead, saved)

    Letter() = default;
    /// A letter whose gift comes from its kind's template (a random letter draws its template first).
    Letter(int npcFrom, LetterType type);
    /// A letter from a sender carrying an item and its amount, dated this month.
    Letter(int npcFrom, LetterType type, int rewardId, int rewardStack);
    /// A letter about something (a fish or bug for tips, a licence for licence news) that carries nothing.
    static Letter about(int npcFrom, LetterType type, int itemSubject);

    /// The template the letter is written from, or none for a kind without one.
    const LetterTemplate* getMyTemplate();
    /// Attaches the template's gift, when it has one.
    void getRewardFromTemplate();
};

} // namespace fm

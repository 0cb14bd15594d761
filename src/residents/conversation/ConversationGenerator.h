#pragma once
// ConversationGenerator: the pools of conversations all residents share (greetings by event, weather,
// hour and friendship, chats, comments, request talk, hang-out answers), from which a resident with
// nothing particular to say draws, preferring its own pool of the same kind where it has one.
//
// Pools are authored by name in data/conversations: a shared pool is every conversation named after
// it with a number ("greetingsMorning_1", "greetingsMorning_2", ...); a resident's own pool carries
// the resident's key in front ("gardener_morningGreetings_1"). Gossip and town mentions are indexed:
// "gardener_gossip_6" is what the gardener says about resident 6, "gardener_townMention_2" what it
// says of a town of five or six residents; so are the festival greetings ("skyFestGreetingNoon_4" is
// resident 4's).
#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class ConversationObject;

class ConversationGenerator {
public:
    using Pool = std::vector<const ConversationObject*>;

    /// The shared pool of that name (empty when none is authored).
    static Pool pool(const std::string& name);
    /// Resident npcNo's own pool of that kind (empty when it has none).
    static Pool ownPool(int npcNo, const std::string& kind);
    /// One indexed conversation: a resident's ("gossip", 6) or a shared one ("skyFestGreetingNoon", 4).
    static const ConversationObject* ownIndexed(int npcNo, const std::string& kind, int index);
    static const ConversationObject* indexed(const std::string& poolName, int index);
    /// A single authored conversation of the generator ("islandDayGeneric", "offeringBalloon").
    static const ConversationObject* single(const std::string& name);

    /// A greeting for the resident by the day's event, weather, hour and friendship; null when none.
    static const ConversationObject* GetRandomGreeting(int npcNo);
    static const ConversationObject* GetIslandDayConvo(int npcNo);
    static const ConversationObject* GetSkyFestConvo(int npcNo);
    /// A uniform draw; null for an empty pool.
    static const ConversationObject* GetRandomConversationFromGroup(const Pool& group);
    /// A resident telling its request of the day, by the request's kind.
    static const ConversationObject* GetRandomRequestConversation(int npcNo);
    static const ConversationObject* GetAskToHangOutConversation(int npcNo);
    /// A comment on the player or the town.
    static const ConversationObject* GetRandomComment();
    /// The name of something the local player wears; a neutral word when nothing is worn.
    static std::string GetRandomClothingName();
    static bool IsMyCharacterWearingNothing();
    static const ConversationObject* GetRandomRequestItemAcceptedConversation();
    static const ConversationObject* GetRandomBirthdayConversation();
    static const ConversationObject* GetRandomCommentOnPlayerBeingOnFire();
    static const ConversationObject* GetRandomNoRquestConversation();

    /// The shared pools every resident may draw from, with the least number of entries each needs;
    /// the content check holds the authored data to it.
    struct PoolNeed {
        const char* name;
        int least;
    };
    static const std::vector<PoolNeed>& sharedPools();
    /// The pools each resident has of its own, with the least number each needs.
    static const std::vector<PoolNeed>& residentPools();
};

} // namespace fm

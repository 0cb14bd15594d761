#pragma once
// CatchingCompetitionManager: the town's bug-catching and fishing competitions: the day they are
// held, signing up, the log book and the scores. Until this part of the game is built, its
// operations only say so.
#include <string>

namespace fm {

class ConversationObject;

class CatchingCompetitionManager {
public:
    /// The local player signed up for today's competition.
    static bool inCompetition;
    static bool IsBugCompToday();
    static bool IsFishCompToday();
    /// The points a catch earns in today's competition; 0 when it does not count.
    static float getScoreForFish(int itemId);
    static float getScoreForBug(int itemId);
    /// Host: ranks every player's logged score with the residents' and names the leaders.
    static void updateCurrentLeader();
    static bool competitionActive();
    /// Whether the bug-catching or the fishing competition is held on that day of this month.
    static bool isBugCompDay(int dayOfMonth);
    static bool isFishCompDay(int dayOfMonth);
    /// The fish today's fishing competition is about, or -1.
    static int desiredFishItem();
    /// The competition log book's talk as it stands now.
    static const ConversationObject* currentBookConversation();
    /// Puts the local player's name down for today's competition.
    static void signUpForComp();
    /// The book's answers when a score is logged: in time, or after the competition closed.
    static const ConversationObject* loggedScoreInBookConvo();
    static const ConversationObject* loggedScoreTooLateConvo();
};

} // namespace fm

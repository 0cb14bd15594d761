#pragma once
// CatchingCompetitionManager: the town's bug-catching and fishing competitions. A bug competition is
// held on calendar day 14 of months 2 and 4, a fishing competition on day 22 of months 1 and 3, each
// from 9:00 to 16:00, once resident 9 has moved in. Players sign up in the log book, catch during the
// hours and log their running score there; residents who are out and about compete too, scored by
// the host every hour. At the end of the day the host ranks everybody and sends the three best
// players a prize letter with a trophy. The host ranks and publishes the leader text; each peer runs
// its own player's sign-up, running score and banners. Nothing is saved. Published in `manage`.
#include "engine/core/Fields.h"
#include "engine/net/SyncVar.h"
#include "engine/scene/Routine.h"

#include <array>
#include <string>
#include <vector>

namespace fm {

class ConversationObject;
class EquipItemToChar;

/// One competitor: a resident (its number) or a player (id -1, with name and network id).
struct CompPlayerScore {
    int id = -1;
    std::string playerName;
    float score = 0;
    unsigned playerNetId = 0;
    /// After ranking: 0 first, 1 second, 2 third, 5 unplaced.
    int currentPlace = 5;

    static CompPlayerScore resident(int npcNo) {
        CompPlayerScore s;
        s.id = npcNo;
        return s;
    }
    void addToScore(float addAmount) { score += addAmount; }
};

class CatchingCompetitionManager : public NetworkBehaviour {
public:
    static CatchingCompetitionManager* manage;
    /// The place of a competitor outside the first three.
    static constexpr int kUnplaced = 5;

    // --- Authored
    int bugCompDay = 14, fishCompDay = 22;
    int compStartTime = 9, compEndTime = 16;
    /// The prizes for first, second and third (item keys), and the one fish that scores.
    std::vector<std::string> bugCompTrophies, fishCompTrophies;
    std::string desiredFish;
    /// The log book's replies to a score logged in time and too late, and its words on a day
    /// without a competition.
    std::string loggedScoreInBook = "CompBookLogged", loggedScoreTooLate = "CompBookTooLate",
                noCompetitionBook = "CompBookNoComp";
    /// For each competition, in this order: the keeper's talk to one not signed up and to one signed
    /// up, the book's sign-up offer, its thanks once signed, its closed page, its page before the
    /// start, the keeper's talk after the end and before the start for one signed up.
    std::vector<std::string> bugConvos, fishConvos;
    std::string compWhistleSound = "compWhistle", compEndsWhistleSound = "compEndWhistle";
    FIELDS(bugCompDay, fishCompDay, compStartTime, compEndTime, bugCompTrophies, fishCompTrophies, desiredFish,
           loggedScoreInBook, loggedScoreTooLate, noCompetitionBook, bugConvos, fishConvos, compWhistleSound,
           compEndsWhistleSound)

    /// Competitions take place: set by the host once resident 9 has moved in, never cleared.
    SyncVar<bool> compPossible{this, false};
    /// The leader text of the running competition.
    SyncVar<std::string> currentHighScoreHolders{this, std::string()};
    /// Host: one entry per resident number.
    std::vector<CompPlayerScore> npcScores;
    int currentHourScoring = 0;
    bool compFinished = false;

    /// The local player signed up for today's competition.
    static bool inCompetition;

    // --- Dates and hours
    static bool IsBugCompToday();
    static bool IsFishCompToday();
    static bool isBugCompDay(int checkDay, int checkWeek, int checkMonth);
    static bool isFishCompDay(int checkDay, int checkWeek, int checkMonth);
    /// The calendar's marks: whether that day of the current month holds a competition.
    static bool isBugCompDay(int dayOfMonth);
    static bool isFishCompDay(int dayOfMonth);
    static bool competitionActive();
    static std::string getStartTime();
    static std::string getEndTime();

    // --- Scoring
    static float getScoreForBug(int bugInvId);
    static float getScoreForFish(int fishInvId);
    /// The fish today's fishing competition is about, or -1.
    static int desiredFishItem();
    /// A bug a resident might catch: one of the bugs of a land drawn among the five surface lands.
    static int getARandomBugForVillager();

    // --- Taking part
    static void signUpForComp();
    /// The log book's log action: during the hours the local player's running score goes to the host
    /// and the book thanks them; after them nothing is sent. Returns the book's reply.
    static const ConversationObject* logScore();
    /// The daily reset, on every peer at its start and after each day change.
    static void UpdateCompDetails();
    /// Host: ranks everybody and publishes the leader text.
    static void updateCurrentLeader();
    /// Host, in the day change while the date is still the competition's: closes the day's
    /// competition and sends the prizes.
    static void FinishComp();
    static std::string getHighestScores();
    /// The local player's running score as the book reads it out.
    static std::string localScoreText();
    /// The prize for a place, or -1 for a place outside the first three.
    static int trophyFor(bool bugComp, int position);

    // --- Conversations
    static const ConversationObject* currentBookConversation();
    static const ConversationObject* loggedScoreInBookConvo();
    static const ConversationObject* loggedScoreTooLateConvo();
    /// The talk of the competition's keeper now (resident 13 the bugs', 14 the fishing's).
    static const ConversationObject* GetBugKeeperConversation();
    static const ConversationObject* GetFishKeeperConversation();
    /// Gives the two keepers the talk that fits the competition now; on other days their own.
    static void SetCorrectConversation();

    // --- Ranking, shared with the leader text and the prizes
    /// Sorts highest first and gives places: equal scores share one, at most three distinct scores
    /// above 0 are placed.
    static void giveCompetitorsTheirPlace(std::vector<CompPlayerScore>& all);
    /// The leader text for ranked competitors; player names and resident names already tagged.
    static std::string leaderText(const std::vector<CompPlayerScore>& ranked, const std::vector<std::string>& names);
    /// Host: a resident's points for an hour it was free.
    void scoreResidentsForHour(int hour);

    void onCreate() override;
    void onDestroy() override;
    void onStartServer() override;
    void onStartClient() override;

private:
    enum Convo { NotIn = 0, In, BookSignUp, BookSigned, BookClosed, BookNotStarted, Ended, InNotStarted };
    static const ConversationObject* convo(bool bugComp, Convo which);
    std::vector<CompPlayerScore> competitors() const;
    /// The keepers' own talk, given back when no competition is on.
    std::string bugKeeperOwnConvo_, fishKeeperOwnConvo_;
    bool keepersRemembered_ = false;
    Routine localTimer();
    Routine residentsCompete();
};

} // namespace fm

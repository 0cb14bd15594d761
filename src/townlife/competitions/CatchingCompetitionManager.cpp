#include "townlife/competitions/CatchingCompetitionManager.h"

#include "engine/core/Fault.h"

namespace fm {

bool CatchingCompetitionManager::isBugCompDay(int) {
    notBuiltYet("tell whether the bug-catching competition is held on a day");
    return false;
}

bool CatchingCompetitionManager::isFishCompDay(int) {
    notBuiltYet("tell whether the fishing competition is held on a day");
    return false;
}

bool CatchingCompetitionManager::inCompetition = false;

bool CatchingCompetitionManager::IsFishCompToday() {
    notBuiltYet("tell whether the fishing competition is held today");
    return false;
}

int CatchingCompetitionManager::desiredFishItem() {
    notBuiltYet("name the fish of today's fishing competition");
    return -1;
}

float CatchingCompetitionManager::getScoreForFish(int) {
    notBuiltYet("score a fish in today's competition");
    return 0;
}

float CatchingCompetitionManager::getScoreForBug(int) {
    notBuiltYet("score a bug in today's competition");
    return 0;
}

void CatchingCompetitionManager::updateCurrentLeader() {
    notBuiltYet("rank the competition's scores and name the leaders");
}

bool CatchingCompetitionManager::IsBugCompToday() {
    notBuiltYet("tell whether the bug-catching competition is held today");
    return false;
}

bool CatchingCompetitionManager::competitionActive() {
    notBuiltYet("tell whether a catching competition is running");
    return false;
}

void CatchingCompetitionManager::signUpForComp() { notBuiltYet("sign the local player up for today's competition"); }

const ConversationObject* CatchingCompetitionManager::loggedScoreInBookConvo() {
    notBuiltYet("the log book's thanks for a score logged in time");
    return nullptr;
}

const ConversationObject* CatchingCompetitionManager::loggedScoreTooLateConvo() {
    notBuiltYet("the log book's word that the competition has closed");
    return nullptr;
}

const ConversationObject* CatchingCompetitionManager::currentBookConversation() {
    notBuiltYet("the competition log book's talk");
    return nullptr;
}

} // namespace fm

#include "residents/NPCManager.h"

#include "engine/core/Fault.h"
#include "residents/NPCAI.h"

namespace fm {

Ref<NPCAI> NPCManager::sign;

void NPCManager::fillVillagerDetails(std::uint32_t netId, int npcId, bool gen, int nameId, int skinId, int hairId,
                                     int hairColourId, int eyeId, int eyeColourId, int shirtId, int pantsId,
                                     int shoesId) {
    notBuiltYet("fill in a resident's looks on its character");
}
bool NPCManager::shouldAskToMoveIn(int) {
    notBuiltYet("tell whether a resident asks to move in");
    return false;
}

const ConversationObject* NPCManager::moveInRequestConversation(int) {
    notBuiltYet("give a resident's move-in request and unlock its deed");
    return nullptr;
}

const ConversationObject* NPCManager::meetForTheFirstTime(int) {
    notBuiltYet("give a resident's introduction on first meeting");
    return nullptr;
}

std::string NPCManager::residentName(int) {
    notBuiltYet("give a resident's name");
    return {};
}

glm::vec4 NPCManager::residentColour(int) {
    notBuiltYet("give a resident's colour");
    return glm::vec4(1);
}

ASound* NPCManager::residentVoice(int) {
    notBuiltYet("give a resident's voice");
    return nullptr;
}

int NPCManager::relationshipLevel(int) {
    notBuiltYet("give the relationship with a resident");
    return 0;
}

bool NPCManager::hasAcceptedRequest(int) {
    notBuiltYet("tell whether a resident's request was accepted");
    return false;
}

void NPCManager::requestVillagerInventories() { notBuiltYet("ask the host for every villager's looks"); }

void NPCManager::startNPCs() { notBuiltYet("start the residents walking the island"); }

void NPCManager::giveSchedulesForDate(int, int, int) { notBuiltYet("give the residents their schedules for a date"); }

bool NPCManager::hasMovedIn(int) {
    notBuiltYet("residents moving in");
    return false;
}

int NPCManager::movedInCount() {
    notBuiltYet("residents moving in");
    return 0;
}

bool NPCManager::isDayOff(int, int) {
    notBuiltYet("residents' days off");
    return false;
}

} // namespace fm

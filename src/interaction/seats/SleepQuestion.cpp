/*
 * Picks the bedtime conversation the world names and has the sign character speak it to the local
 * player.
 */
#include "interaction/seats/SleepQuestion.h"

#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "world/grid/WorldManager.h"

namespace fm {

void SleepQuestion::ask() {
    ConversationManager* runner = ConversationManager::manage;
    const ConversationObject* question = ConversationAssets::get(WorldManager::GetSleepText());
    // Without a runner, a question or the sign, nothing is asked.
    if (!runner || !question || !NPCManager::sign) return;
    runner->TalkToNPC(NPCManager::sign.get(), question, false, true);
}

} // namespace fm

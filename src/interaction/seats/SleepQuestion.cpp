#include "interaction/seats/SleepQuestion.h"

#include "interaction/CharPickUp.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/ConversationManager.h"

namespace fm {

void SleepQuestion::ask() { ConversationManager::readSign(conversationName); }

void SleepQuestion::confirmed() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    CharMovement* me = sharer ? sharer->localChar.get() : nullptr;
    if (CharPickUp* pickUp = me ? me->get<CharPickUp>() : nullptr) pickUp->confirmSleep();
}

} // namespace fm

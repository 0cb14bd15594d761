/*
 * Starts a conversation in the shared runner with the sign character as speaker. The member
 * readSign gathers this sign's own parts and passes them to the static one, which offers each talk
 * that applies, in order of priority. Nothing happens while the runner or the sign character is
 * absent.
 */
#include "residents/signs/ReadableSign.h"

#include "engine/scene/Registry.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "town/deeds/ConstructionBoxInput.h"
#include "townlife/competitions/CatchingCompetitionManager.h"
#include "townlife/competitions/DonateSwapConvo.h"

namespace fm {

void ReadableSign::onStart() { donate = Ref<DonateSwapConvo>(get<DonateSwapConvo>()); }

void ReadableSign::readSign() const {
    readSign(signConvo.empty() ? nullptr : ConversationAssets::get(signConvo), isCompBook,
             ivec2(constructX, constructY), donate.get());
}

void ReadableSign::readSign(const ConversationObject* signConvo, bool isCompBook, ivec2 construct,
                            const DonateSwapConvo* donate) {
    ConversationManager* runner = ConversationManager::manage;
    NPCAI* sign = NPCManager::sign.get();
    if (!runner || !sign) return;
    // Each start is ignored while a talk shows and the first shows at once, so the first that applies
    // is the one read.
    if (isCompBook) runner->TalkToNPC(sign, CatchingCompetitionManager::currentBookConversation(), false, false);
    // The default of -1 skips this block, while tile (0, 0) still counts as a site. The target
    // tile is stored before the conversation for it is built.
    if (construct.x >= 0 && construct.y >= 0) {
        ConstructionBoxInput::donatingToX = construct.x;
        ConstructionBoxInput::donatingToY = construct.y;
        runner->TalkToNPC(sign, ConstructionBoxInput::getConversation(construct.x, construct.y), false, false);
    }
    runner->TalkToNPC(sign, donate ? donate->getConversation() : signConvo, false, false);
}

REGISTER_BEHAVIOUR(ReadableSign)

} // namespace fm

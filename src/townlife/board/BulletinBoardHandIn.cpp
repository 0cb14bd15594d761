// Handing a request in: the poster greets a player whose request is ready with the template's
// conversation, and its reward action takes what was asked for, pays the reward, and asks the host to
// complete the post on every peer. The player gets permit points and the poster grows fonder of them.
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "residents/conversation/ConversationAssets.h"
#include "townlife/board/BulletinBoard.h"
#include "trade/received/GiftedItemWindow.h"

namespace fm {

namespace {

/// The first pocket item that a trade would take: of the reward's kind and not the reward itself.
int tradeOffer(const PostOnBoard& post) {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return -1;
    for (const InventorySlot& slot : pockets->invSlots)
        if (!slot.isEmpty() && post.checkIfTradeItemIsDifferent(slot.itemNo) && post.checkIfTradeItemIsOk(slot.itemNo))
            return slot.itemNo;
    return -1;
}

} // namespace

const ConversationObject* BulletinBoard::handInConversationFor(int npcId) {
    postBeingHandedIn = -1;
    PostOnBoard* post = npcId >= 0 ? checkMissionsCompletedForNPC(npcId) : nullptr;
    if (!post) return nullptr;
    const int index = post->getPostIdOnBoard();
    const BullitenBoardPost* from = getPostPostsById(index);
    if (!from || from->onCompleteConvo.empty()) return nullptr;
    if (post->isTrade && tradeOffer(*post) < 0)
        return from->onGivenWrongTypeForTradeConvo.empty()
                   ? nullptr
                   : ConversationAssets::get(from->onGivenWrongTypeForTradeConvo);
    postBeingHandedIn = index;
    return ConversationAssets::get(from->onCompleteConvo);
}

void BulletinBoard::rewardForPostBeingHandedIn() {
    const int index = postBeingHandedIn;
    postBeingHandedIn = -1;
    Inventory* pockets = Inventory::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    CharMovement* local = sharer ? sharer->localChar.get() : nullptr;
    if (index < 0 || index >= static_cast<int>(attachedPosts.size()) || !pockets || !local) return;
    PostOnBoard& post = attachedPosts[static_cast<std::size_t>(index)];
    // The request must still be ready: the pockets may have changed while the poster was talking.
    if (post.completed || post.checkIfExpired()) return;
    if (post.requiredItem >= 0) {
        post.checkIfHasEnoughItems();
        if (!post.readyForNPC) return;
        pockets->removeAmountOfItem(post.requiredItem, post.requireItemAmount);
    } else if (post.isTrade) {
        const int offer = tradeOffer(post);
        if (offer < 0) return;
        pockets->removeAmountOfItem(offer, 1);
    } else if (!post.readyForNPC) {
        return;
    }
    if (post.rewardId >= 0)
        if (GiftedItemWindow* window = GiftedItemWindow::gifted) {
            window->addToListToBeGiven(post.rewardId, post.rewardAmount);
            window->openWindowAndGiveItems(0.5f, false);
        }
    local->CmdCompleteBulletinBoardPost(index);
    DailyTaskGenerator::doATask(completeRequestTask, 1);
    PermitPointsManager::addPoints(permitPointsForRequest);
    if (NPCStatus* poster = NPCManager::status(post.postedByNpcId)) poster->addToRelationshipLevel(Random::range(4, 7));
}

} // namespace fm

// Handing a request in: the poster greets a player whose request is ready with the template's
// conversation, and its reward action asks the host to complete the post on every peer. Only when the
// host completes it for this player is what was asked for taken and the reward paid: the player gets
// permit points and the poster grows fonder of them.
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

/// The pocket item that a trade would take: the one chosen in the give window, else the first of the
/// reward's kind that is not the reward itself.
int tradeOffer(const PostOnBoard& post) {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return -1;
    if (const int chosen = BulletinBoard::board ? BulletinBoard::board->tradeItemOffered : -1; chosen >= 0)
        return pockets->getAmountOfItemInAllSlots(chosen) > 0 && post.checkIfTradeItemIsDifferent(chosen) &&
                       post.checkIfTradeItemIsOk(chosen)
                   ? chosen
                   : -1;
    for (const InventorySlot& slot : pockets->invSlots)
        if (!slot.isEmpty() && post.checkIfTradeItemIsDifferent(slot.itemNo) && post.checkIfTradeItemIsOk(slot.itemNo))
            return slot.itemNo;
    return -1;
}

} // namespace

void BulletinBoard::handInWithOffer(int postId, int tradeItem) {
    postBeingHandedIn = postId;
    tradeItemOffered = tradeItem;
}

const ConversationObject* BulletinBoard::handInConversationFor(int npcId) {
    postBeingHandedIn = -1;
    tradeItemOffered = -1;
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
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    CharMovement* local = sharer ? sharer->localChar.get() : nullptr;
    if (index < 0 || index >= static_cast<int>(attachedPosts.size()) || !local) return;
    const PostOnBoard& post = attachedPosts[static_cast<std::size_t>(index)];
    // The request must still be ready: the pockets may have changed while the poster was talking.
    if (post.completed || post.checkIfExpired() || !takeWhatWasAsked(post, false)) return;
    // Nothing is taken or paid yet: the host may refuse, as when another player handed it in first.
    handInAwaitingHost = index;
    local->CmdCompleteBulletinBoardPost(index);
}

bool BulletinBoard::takeWhatWasAsked(const PostOnBoard& post, bool take) {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return false;
    if (post.requiredItem >= 0) {
        if (!post.readyForNPC) return false;
        if (take) pockets->removeAmountOfItem(post.requiredItem, post.requireItemAmount);
        return true;
    }
    if (post.isTrade) {
        const int offer = tradeOffer(post);
        if (offer < 0) return false;
        if (take) pockets->removeAmountOfItem(offer, 1);
        return true;
    }
    return post.readyForNPC;
}

void BulletinBoard::payHandIn(int id) {
    handInAwaitingHost = -1;
    const PostOnBoard& post = attachedPosts[static_cast<std::size_t>(id)];
    // What was asked for is taken now; pockets emptied meanwhile earn nothing.
    const bool taken = takeWhatWasAsked(post, true);
    tradeItemOffered = -1;
    if (!taken) return;
    if (post.rewardId >= 0)
        if (GiftedItemWindow* window = GiftedItemWindow::gifted) {
            window->addToListToBeGiven(post.rewardId, post.rewardAmount);
            window->openWindowAndGiveItems(0.5f, false);
        }
    DailyTaskGenerator::doATask(completeRequestTask, 1);
    PermitPointsManager::addPoints(permitPointsForRequest);
    if (NPCStatus* poster = NPCManager::status(post.postedByNpcId)) poster->addToRelationshipLevel(Random::range(4, 7));
}

} // namespace fm

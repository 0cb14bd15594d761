/*
 * Keeps the list of pinned requests in step between the host, the clients and the save. A post is
 * known everywhere by its index in attachedPosts, and randomPosts holds its text template at the
 * same index, so both lists must grow and shrink together through appendPost and removePostAt. The
 * host draws new posts at the day change and decides whether a post may be taken or completed;
 * acceptPost and completePostBy then apply the result on a peer. A client's indices count only
 * once syncPosts has copied the host's list, which clientLoaded records.
 */
#include "townlife/board/BulletinBoard.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/channel/ChannelChecks.h"
#include "presentation/map/RenderMap.h"
#include "presentation/photos/PhotoManager.h"
#include "progression/quests/QuestTracker.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "save/SaveRecordRegistry.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(BulletinBoard)

BulletinBoard* BulletinBoard::board = nullptr;

namespace {

// A game without an active network counts as its own host, so host-only steps also run in solo
// play.
bool isHost() { return !Network::isActive() || Network::isHost(); }

void tasksChanged() {
    if (QuestTracker* tracker = QuestTracker::track) tracker->updateTasksEvent.raise();
}

// Guards each index that comes from outside, negative ones included, before it is cast to an
// unsigned size.
bool inList(const std::vector<PostOnBoard>& posts, int id) { return id >= 0 && id < static_cast<int>(posts.size()); }

} // namespace

// --- Life and save

void BulletinBoard::onCreate() {
    // The save callbacks below go through this static pointer instead of capturing the object, so
    // they do nothing once the board is destroyed.
    board = this;
    channel::ChannelTables::current().boardPosts = mostPosts;
    loadTemplates();
    SaveRecordRegistry::add<BulletinBoardSave>(
        "bboard", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
        [](BulletinBoardSave& record) {
            if (board) record.allPosts = board->attachedPosts;
        },
        [](const BulletinBoardSave& record) {
            if (board) board->applySave(record);
        });
}

void BulletinBoard::onDestroy() {
    // Clears the pointer only when it still names this object, so a board created later stays
    // registered.
    if (board == this) board = nullptr;
}

// A missing asset leaves the templates as they are; appendPost then still adds a blank or default
// entry for the post.
void BulletinBoard::loadTemplates() {
    if (!Assets::exists(templatesAsset)) return;
    const Json json = Json::parse(Assets::readText(templatesAsset), templatesAsset);
    fromJson(json, templates, templatesAsset, "board templates", JsonReadOptions{.strict = true});
}

// Rebuilds both lists from the record in three steps: drop unsound posts, trim to mostPinned, then
// append. Each post comes back unread, so the new-message checks count it again.
void BulletinBoard::applySave(const BulletinBoardSave& record) {
    attachedPosts.clear();
    randomPosts.clear();
    std::vector<PostOnBoard> kept;
    for (const PostOnBoard& post : record.allPosts) {
        if (post.isSound())
            kept.push_back(post);
        else
            log::warn("A saved board post names something this island does not have; it is left off the board");
    }
    // More than the board holds after a day: only the newest stay, newest first.
    if (kept.size() > static_cast<std::size_t>(mostPinned)) {
        // The end of the list holds the latest additions. With room for three, saved posts a, b,
        // c, d, e become c, d, e and are then turned round to e, d, c; a list that fits keeps its
        // saved order.
        std::vector<PostOnBoard> newest(kept.end() - mostPinned, kept.end());
        std::reverse(newest.begin(), newest.end());
        kept = std::move(newest);
    }
    for (PostOnBoard post : kept) {
        post.hasBeenRead = false;
        appendPost(post);
    }
    // Icons are made in a second pass from the stored entries, once the list has stopped growing,
    // because push_back can move elements already in it.
    for (PostOnBoard& post : attachedPosts)
        if (post.accepted && !post.checkIfExpired() && !post.completed) RenderMap::CreateTaskIcon(post);
}

// --- The posts

std::optional<BullitenBoardPost> BulletinBoard::templateCopyFor(const PostOnBoard& post) const {
    const BoardTemplates& t = templates;
    if (post.postTypeId == Announcement)
        return t.announcementPosts.empty() ? std::nullopt : std::optional(t.announcementPosts[0]);
    // The order of this table is the meaning of templateType: 0 picks hunting, 3 photo and 10
    // present, while 11 gives nothing. Posts store that number, so reordering the entries would
    // give existing posts another kind's text.
    const BullitenBoardPost* kinds[] = {&t.huntingTemplate,         &t.captureTemplate,  &t.tradeTemplate,
                                        &t.photoTemplate,           &t.cookingTemplate,  &t.smeltingTemplate,
                                        &t.compostTemplate,         &t.sateliteTemplate, &t.craftingTemplate,
                                        &t.shippingRequestTemplate, &t.presentTemplate};
    if (post.templateType < 0 || post.templateType >= static_cast<int>(std::size(kinds))) return std::nullopt;
    return *kinds[post.templateType];
}

// Quest posts read their own copy in randomPosts, while announcements and reminders look up
// postTextId in the shared templates. The result is null for a bad index or type, and it points
// into a vector, so it must not be kept across a change to the posts.
const BullitenBoardPost* BulletinBoard::getPostPostsById(int postId) const {
    if (!inList(attachedPosts, postId)) return nullptr;
    const PostOnBoard& post = attachedPosts[static_cast<std::size_t>(postId)];
    const auto pick = [&post](const std::vector<BullitenBoardPost>& list) -> const BullitenBoardPost* {
        return post.postTextId >= 0 && post.postTextId < static_cast<int>(list.size())
                   ? &list[static_cast<std::size_t>(post.postTextId)]
                   : nullptr;
    };
    switch (post.postTypeId) {
    case Quest:
        return randomPosts.empty() ? nullptr : &randomPosts[static_cast<std::size_t>(postId)];
    case Announcement:
        return pick(templates.announcementPosts);
    case Reminder:
        return pick(templates.reminderPosts);
    default:
        return nullptr;
    }
}

void BulletinBoard::appendPost(const PostOnBoard& post) {
    attachedPosts.push_back(post);
    // A post without a template still gets a blank entry; skipping it would shift the text of each
    // later post by one.
    randomPosts.push_back(templateCopyFor(post).value_or(BullitenBoardPost{}));
}

// Erases the same index from both lists, which moves each later post down by one. Any index held
// elsewhere, for example post 4 after post 2 is removed, then names a different post.
void BulletinBoard::removePostAt(int index) {
    if (!inList(attachedPosts, index)) return;
    attachedPosts.erase(attachedPosts.begin() + index);
    randomPosts.erase(randomPosts.begin() + index);
    // A hand-in still waiting for the host would otherwise be paid against whichever post moved up.
    handInAwaitingHost = -1;
}

// Forgets the posts, the loaded mark and any waiting hand-in together, as they all refer to the
// same list of indices.
void BulletinBoard::onLocalConnect() {
    attachedPosts.clear();
    randomPosts.clear();
    clientLoaded = false;
    handInAwaitingHost = -1;
}

// Acts only on the host and only on an empty board, so posts already restored from a save are not
// joined by the announcement.
void BulletinBoard::pinFirstAnnouncement() {
    if (!attachedPosts.empty() || !isHost()) return;
    appendPost(PostOnBoard::make(0, researchCentre, Announcement));
}

// --- The day change

void BulletinBoard::selectRandomPost(int) {
    // Each attempt may fail independently: the board can be full, the chance draw can miss, nobody
    // can post, or buildRequest can give nothing. An empty board skips the chance draw.
    const int attempts = Random::range(1, 3);
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Leaves room for the post about to be added: with mostPinned at 5, a board of 4 goes on
        // and a board of 5 is skipped.
        if (attachedPosts.size() > static_cast<std::size_t>(mostPinned - 1)) continue;
        if (Random::range(0, 8) >= 4 && !attachedPosts.empty()) continue;
        // The poster: a resident who has moved in. The last of the list never posts; with nobody to
        // draw, nothing is pinned rather than drawing for ever.
        std::vector<int> posters;
        const int rows = static_cast<int>(NPCManager::manage ? NPCManager::manage->npcStatus.size() : 0);
        for (int npc = 0; npc < rows - 1; ++npc)
            if (NPCManager::hasMovedIn(npc)) posters.push_back(npc);
        if (posters.empty()) continue;
        // Redraws until a moved-in resident comes up. The check on posters above is what lets this
        // loop end, since it proves that at least one row qualifies.
        int poster = Random::range(0, rows - 1);
        while (!NPCManager::hasMovedIn(poster)) poster = Random::range(0, rows - 1);
        const int seed = Random::range(-999999, 999999);
        const std::optional<PostOnBoard> post = buildRequest(seed, poster);
        if (!post) continue;
        appendPost(*post);
        // Sent only after the post is in the host's own list, and only when a network is active.
        if (sharer && Network::isActive()) sharer->RpcAddNewTaskToClientBoard(*post);
    }
}

void BulletinBoard::checkExpiredAndRemove() {
    // All posts lose a day first, then the expired ones go from the back to the front. Erasing
    // shifts only the posts behind the index, which have already been checked, so none is skipped.
    for (PostOnBoard& post : attachedPosts) --post.daysToComplete;
    for (int i = static_cast<int>(attachedPosts.size()) - 1; i >= 0; --i)
        if (attachedPosts[static_cast<std::size_t>(i)].checkIfExpired()) removePostAt(i);
    tasksChanged();
}

// Expiry runs on whichever peer calls this, while new posts are drawn only when host is true. Old
// posts leave before the draw, so the places they free can be filled the same day.
void BulletinBoard::dayChange(bool host) {
    if (!board || board->attachedPosts.empty()) return;
    board->checkExpiredAndRemove();
    if (host) board->selectRandomPost();
    if (BulletinBoardShowNewMessage* sign = BulletinBoardShowNewMessage::showMessage) sign->showIfNewMessage();
}

// --- Queries and re-checks

PostOnBoard* BulletinBoard::checkMissionsCompletedForNPC(int npcId) {
    // The first match in board order wins. The pointer leads into attachedPosts and goes stale
    // when a post is added or removed.
    for (PostOnBoard& post : attachedPosts)
        if (!post.checkIfExpired() && post.postedByNpcId == npcId && post.readyForNPC && !post.completed) return &post;
    return nullptr;
}

// A matching request on the board replaces the normal reward instead of adding to it. Without one,
// an animal with dangerValue 5 pays 40, and an animal with no template or no AnimalAI pays 0.
int BulletinBoard::getRewardForCapturingAnimalIncludingBulletinBoards(int animal, int variation) const {
    for (const PostOnBoard& post : attachedPosts)
        if (!post.checkIfExpired() && post.checkIfAnimalCapturedQuest(animal, variation)) return post.rewardAmount;
    const AnimalManager* animals = AnimalManager::manage;
    const Object* kind = animals ? animals->templateOf(animal) : nullptr;
    const AnimalAI* ai = kind ? kind->get<AnimalAI>() : nullptr;
    return ai ? ai->dangerValue * 8 : 0;
}

bool BulletinBoard::isInvestigationRequestOnBoard() const {
    return std::any_of(attachedPosts.begin(), attachedPosts.end(), [](const auto& p) { return p.isInvestigation; });
}

bool BulletinBoard::checkIfAnyUnread() const {
    return std::any_of(attachedPosts.begin(), attachedPosts.end(), [](const auto& p) { return !p.hasBeenRead; });
}

bool BulletinBoard::huntingMissionAccepted() const {
    return std::any_of(attachedPosts.begin(), attachedPosts.end(), [](const PostOnBoard& p) {
        return p.isHuntingTask && p.accepted && !p.completed && !p.checkIfExpired();
    });
}

// Skips requests that are untaken or completed, so a finished one is not judged again by what the
// pockets hold now.
void BulletinBoard::checkAllMissionsForItems() {
    for (PostOnBoard& post : attachedPosts)
        if (post.accepted && !post.completed) post.checkIfHasEnoughItems();
}

void BulletinBoard::checkAllMissionsForPhotosOnChange() {
    // A request made ready by its completion stays so; the others follow this peer's album.
    for (PostOnBoard& post : attachedPosts) {
        if (!post.accepted || !post.isPhotoTask || post.completed || !post.myPhotoChallenge) continue;
        // Readiness is worked out afresh, so a request falls back to not ready when no photo in
        // the album fits any longer. The search stops at the first photo that does.
        post.readyForNPC = false;
        for (int photo = 0; photo < PhotoManager::savedPhotoCount() && !post.readyForNPC; ++photo)
            post.readyForNPC = PhotoManager::photoMeetsRequirements(photo, *post.myPhotoChallenge);
    }
    tasksChanged();
}

void BulletinBoard::checkAllMissionsForAnimalKill(int animalKilled, vec3 killedPosition) {
    PostOnBoard* nearest = nullptr;
    // Only kills closer than this count. One kill readies at most one request: with matching posts
    // 40 and 25 units away, the second is chosen, and on a tie the earlier post keeps its place.
    float best = 3000;
    for (PostOnBoard& post : attachedPosts) {
        if (post.checkIfExpired() || !post.accepted || post.completed ||
            !post.checkIfHuntingQuestAndHasSameAnimalId(animalKilled))
            continue;
        const float distance = post.returnDistanceFromKilledPos(killedPosition);
        if (distance < best) {
            best = distance;
            nearest = &post;
        }
    }
    if (!nearest) return;
    nearest->readyForNPC = true;
    tasksChanged();
}

// Completes each unfinished investigation whose place lies within two units of the position, the
// limit included; it need not have been accepted. With a network active the index goes out through
// the sharer, otherwise the post is completed directly.
void BulletinBoard::checkForInvestigationPostAndComplete(vec3 position) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    for (std::size_t i = 0; i < attachedPosts.size(); ++i) {
        const PostOnBoard& post = attachedPosts[i];
        if (!post.isInvestigation || post.completed) continue;
        if (glm::distance(post.getRequiredLocation(), position) > 2.0f) continue;
        if (sharer && Network::isActive())
            sharer->RpcCompleteBulletinBoard(static_cast<std::int32_t>(i));
        else
            completePost(static_cast<int>(i));
    }
}

// Passes on the days left at the moment of acceptance. Posts that are not hunts, or that carry no
// hunting challenge, are ignored.
void BulletinBoard::checkIfHuntingTargetNeedsToBeSpawned(int acceptedId) {
    if (!inList(attachedPosts, acceptedId)) return;
    const PostOnBoard& post = attachedPosts[static_cast<std::size_t>(acceptedId)];
    if (post.isHuntingTask && post.myHuntingChallenge) post.myHuntingChallenge->addToChunkOnAccept(post.daysToComplete);
}

// --- The host's calls on every peer

void BulletinBoard::clearClientPosts() {
    if (board) board->onLocalConnect();
}

// Replaces this peer's copy with the host's whole list. Each post is checked before anything is
// cleared, so one unsound entry leaves the old posts in place.
void BulletinBoard::syncPosts(const std::vector<PostOnBoard>& allPosts) {
    if (!board) return;
    // A record that names what this island lacks would index tables unchecked: the fetch is refused.
    for (const PostOnBoard& post : allPosts)
        if (!post.isSound()) {
            log::warn("The host's board holds a post this peer cannot read; the board stays as it was");
            // What this peer holds no longer matches the host's list, so the next look fetches it again.
            board->clientLoaded = false;
            return;
        }
    board->onLocalConnect();
    // Must follow onLocalConnect, which resets the mark to false; acceptPost and completePostBy
    // ignore a client without it.
    board->clientLoaded = true;
    for (const PostOnBoard& post : allPosts) board->appendPost(post);
    board->checkAllMissionsForItems();
    for (PostOnBoard& post : board->attachedPosts)
        if (post.accepted && !post.checkIfExpired() && !post.completed) RenderMap::CreateTaskIcon(post);
    board->openWindow();
}

void BulletinBoard::addNewPost(const PostOnBoard& newPost) {
    if (!board) return;
    if (!newPost.isSound()) {
        // Dropping the post shifts every later index against the host's list: forget the copy so the
        // next look at the board fetches it whole instead of taking or handing in the wrong post.
        board->clientLoaded = false;
        return;
    }
    board->appendPost(newPost);
    if (BulletinBoardShowNewMessage* sign = BulletinBoardShowNewMessage::showMessage) sign->showIfNewMessage();
}

// Checks an index before it is used: an unknown one, a post that cannot be accepted and one
// already taken are all refused.
bool BulletinBoard::hostMayAccept(int id) {
    if (!board || !inList(board->attachedPosts, id)) return false;
    const PostOnBoard& post = board->attachedPosts[static_cast<std::size_t>(id)];
    return post.checkIfCanBeAccepted() && !post.accepted;
}

bool BulletinBoard::hostMayComplete(int id) {
    if (!board || !inList(board->attachedPosts, id)) return false;
    const PostOnBoard& post = board->attachedPosts[static_cast<std::size_t>(id)];
    // Capture requests are never handed in; a request must have been taken and not finished already.
    return post.checkIfCanBeAccepted() && post.accepted && !post.completed && !post.isCaptureTask;
}

// Completes without a player's name and not as the local player, so a hand-in waiting on this post
// is dropped, not paid.
void BulletinBoard::completePost(int id) { completePostBy(id, std::string(), false); }

// Applies an acceptance to this peer's copy, then redraws the shown post and its buttons from the
// changed state.
void BulletinBoard::acceptPost(int id, const std::string& byName, bool byLocalPlayer) {
    // A client that has not fetched the host's board holds a shorter list: its indices name other posts.
    if (!board || !inList(board->attachedPosts, id) || (!isHost() && !board->clientLoaded)) return;
    board->attachedPosts[static_cast<std::size_t>(id)].acceptTask(byName, byLocalPlayer);
    board->showSelectedPost();
    board->updateTaskButtons();
}

void BulletinBoard::completePostBy(int id, const std::string& byName, bool byLocalPlayer) {
    if (!board || !inList(board->attachedPosts, id) || (!isHost() && !board->clientLoaded)) return;
    // This peer's hand-in is paid when the host completes it for this player; completed by anyone else
    // (or already), the host refused it and the pockets keep what was asked for.
    if (id == board->handInAwaitingHost) {
        // Has to run before completeTask below: the completed flag must still show the state
        // before this call, or a second completion could not be told from the first.
        if (byLocalPlayer && !board->attachedPosts[static_cast<std::size_t>(id)].completed)
            board->payHandIn(id);
        else
            board->handInAwaitingHost = -1;
    }
    board->attachedPosts[static_cast<std::size_t>(id)].completeTask(byName, byLocalPlayer);
    board->showSelectedPost();
    board->updateTaskButtons();
}

// A CharPickUp method defined beside the board it serves; without a sharer the request is dropped.
void CharPickUp::hostFillBulletinBoard() {
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->getBulletinBoardAndSend(sender());
}

// Only sends the index of the shown post through the local character's command. The post is not
// marked as taken here, since acceptPost does that, and without a local character nothing is sent.
void BulletinBoard::acceptQuest() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    CharMovement* local = sharer ? sharer->localChar.get() : nullptr;
    if (local) local->CmdAcceptBulletinBoardPost(showingPost);
}

} // namespace fm

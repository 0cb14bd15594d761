// Markers of accepted board requests: a camera for a photo request, a paw for a hunt, a question mark
// for an investigation. Each peer makes its own from its own board; the marker follows its request and
// is taken down once the request is done, expired or off the board.
#include "engine/scene/Object.h"
#include "presentation/map/RenderMap.h"
#include "progression/quests/QuestTracker.h"
#include "townlife/board/BulletinBoard.h"

namespace fm {

namespace {

/// The post on this peer's board that a marker follows, or null.
PostOnBoard* postOf(const std::optional<std::pair<int, int>>& key) {
    BulletinBoard* board = BulletinBoard::board;
    if (!board || !key) return nullptr;
    for (PostOnBoard& post : board->attachedPosts)
        if (post.postTextId == key->first && post.postedByNpcId == key->second) return &post;
    return nullptr;
}

} // namespace

void RenderMap::CreateTaskIcon(const PostOnBoard& postToTrack) {
    RenderMap* map = Instance;
    const vec3 place = postToTrack.getRequiredLocation();
    if (!map || glm::dot(place, place) < 1e-10f) return;
    for (const Ref<mapIcon>& icon : map->mapIcons)
        if (icon && icon->isConnectedToTask(postToTrack)) return;
    mapIcon* icon = map->makeMarker();
    if (!icon) return;
    map->mapIcons.emplace_back(icon);
    icon->SetUpQuestIcon(postToTrack);
    map->PlayerMarkersOnTop();
}

void RenderMap::RemoveTaskIcon(mapIcon* toRemove) {
    if (toRemove) toRemove->object().destroy();
}

bool mapIcon::isConnectedToTask(const PostOnBoard& post) const {
    return myPost && myPost->first == post.postTextId && myPost->second == post.postedByNpcId;
}

void mapIcon::SetUpQuestIcon(const PostOnBoard& newPost) {
    myPost = std::pair(newPost.postTextId, newPost.postedByNpcId);
    if (QuestTracker* tracker = QuestTracker::track)
        tracker->updateTasksEvent.subscribe(this, [this] { SetUpTaskIcon(); });
    SetUpTaskIcon();
    SetMyMapLevel();
}

void mapIcon::SetUpTaskIcon() {
    const PostOnBoard* post = postOf(myPost);
    const BulletinBoard* board = BulletinBoard::board;
    if (!post || !board || post->checkIfExpired() || post->completed) {
        myPost.reset();
        RenderMap::RemoveTaskIcon(this);
        return;
    }
    SetPointingAtPositionAndLocalPointingAtPosition(post->getRequiredLocation());
    const std::string title = board->getTitleText(post->getPostIdOnBoard());
    if (post->isPhotoTask || post->isHuntingTask) {
        const int open = post->isPhotoTask ? -3 : -5;
        IconId = post->readyForNPC ? open + 1 : open;
        IconName = post->readyForNPC ? "Completed " + title : title;
    } else if (post->isInvestigation) {
        IconId = -6;
        IconName = title;
    }
}

} // namespace fm

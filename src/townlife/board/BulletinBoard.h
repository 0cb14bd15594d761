#pragma once
// BulletinBoard: the bulletin board's posts and requests, kept by the host and shown on every peer.
// Until this part of the game is built, its operations only say so.
#include "multiplayer/records/BoardRecords.h"
#include <vector>

namespace fm {

class BulletinBoard {
public:
    /// Clear a joining client's own posts until the host's arrive.
    static void clearClientPosts();
    /// Replace the client's board with the host's posts.
    static void syncPosts(const std::vector<PostOnBoard>& allPosts);
    /// Add the host's new post on a client.
    static void addNewPost(const PostOnBoard& newPost);
    /// Complete the post at a board index.
    static void completePost(int id);
    /// The money for delivering a caught creature: a matching capture request's reward, else the
    /// kind's danger value times eight.
    static int getRewardForCapturingAnimalIncludingBulletinBoards(int animalId, int variation);
};

} // namespace fm

#include "townlife/board/BulletinBoard.h"

#include "engine/core/Fault.h"

namespace fm {

void BulletinBoard::clearClientPosts() { notBuiltYet("clear a joining client's own posts until the host's arrive"); }
void BulletinBoard::syncPosts(const std::vector<PostOnBoard>& allPosts) {
    notBuiltYet("replace the client's board with the host's posts");
}
void BulletinBoard::addNewPost(const PostOnBoard& newPost) { notBuiltYet("add the host's new post on a client"); }
void BulletinBoard::completePost(int id) { notBuiltYet("complete the post at a board index"); }

} // namespace fm

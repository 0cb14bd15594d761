#include "townlife/board/BulletinBoard.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "engine/core/Fault.h"
#include "engine/scene/Object.h"

namespace fm {

void BulletinBoard::clearClientPosts() { notBuiltYet("clear a joining client's own posts until the host's arrive"); }
void BulletinBoard::syncPosts(const std::vector<PostOnBoard>& allPosts) {
    notBuiltYet("replace the client's board with the host's posts");
}
void BulletinBoard::addNewPost(const PostOnBoard& newPost) { notBuiltYet("add the host's new post on a client"); }
void BulletinBoard::completePost(int id) { notBuiltYet("complete the post at a board index"); }
int BulletinBoard::getRewardForCapturingAnimalIncludingBulletinBoards(int animalId, int) {
    notBuiltYet("pay a matching capture request's reward for a delivered creature");
    const Object* kind = AnimalManager::manage ? AnimalManager::manage->templateOf(animalId) : nullptr;
    const AnimalAI* creature = kind ? kind->get<AnimalAI>() : nullptr;
    return creature ? creature->dangerValue * 8 : 0;
}

} // namespace fm

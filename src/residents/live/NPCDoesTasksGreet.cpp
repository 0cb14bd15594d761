// NPCDoesTasks, reactions: a wave and a word for each player once a day as they pass in front, claps
// for a player it follows, flight from a hunting creature with a cry and a word of relief after, and
// the face's emotions. The host decides; every peer shows the wave, the words and the poses, drawing
// its own words, so two players may hear different greetings from one wave.
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "input/phone/TransLoader.h"
#include "looks/equip/EquipItemToChar.h"
#include "looks/face/AnimateCharFace.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/bubbles/NPCChatBubble.h"
#include "residents/live/NPCDoesTasks.h"
#include "townlife/events/TownEventManager.h"

#include <array>
#include <string>

namespace fm {

namespace {

/// The wave and the clap of the body's emotion layer.
constexpr int kWave = 4, kClap = 12;
/// A player is greeted when this close and this straight ahead (the dot of the way to it with forward).
constexpr float kGreetDistance = 8, kGreetAhead = 0.5f;
// Used for the greeting and fright bubbles and for the wait before onWave clears the pose, so arm
// and words end together.
constexpr float kBubbleSeconds = 2;

struct FrightLines {
    const char* scared;
    const char* calm;
};
// One random index picks a row and the new scared state picks the column. Each call of OnGetScared
// draws afresh, so the cry and the later relief may come from different rows.
constexpr std::array<FrightLines, 6> kFrightLines{{
    {"Ahhh!", "Phew."},
    {"OH NO!", "Safe."},
    {"Struth!", "Is it gone?"},
    {"HELP!", "Am I safe?"},
    {"RUN AWAY!", "Woah."},
    {"Predator!", "That was close!"},
}};

// The search goes on after the inserted text, so a name that itself contains the token is not
// expanded again, which would loop for ever. With "Hi, {name}" and "Ann" the token is found at 4
// and the next search starts at 7. The token must not be empty, since an empty one matches at
// every position.
std::string replaceAll(std::string text, const std::string& token, const std::string& with) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size()))
        text.replace(at, token.size(), with);
    return text;
}

/// A translated line with the player's and the island's names put in.
std::string line(const char* english, const std::string& player, const std::string& island) {
    // The English line is looked up with its tokens still in it; putting the names in first would
    // change the text that is looked up.
    return replaceAll(replaceAll(TransLoaderHalper::ToTrans(english), "{name}", player), "{island}", island);
}

/// This peer's own pick of greeting words for today's event; empty for a silent wave.
std::string greetingWords(const std::string& player, const std::string& island) {
    using Event = TownEventManager::TownEventType;
    switch (TownEventManager::townEventOn()) {
    case Event::SkyFest:
        // The upper bound of the integer range is left out, so this draws 0 to 3, and a 2 gives
        // the silent wave: one in four.
        switch (Random::range(0, 4)) {
        case 3:
            return line("Have a good Sky Fest, {name}!", player, island);
        case 1:
            return line("Happy Sky Fest, {name}", player, island);
        case 0:
            return line("Happy Sky Fest!", player, island);
        default:
            return {};
        }
    case Event::IslandDay:
        return Random::range(0, 2) == 1 ? line("Happy {island} Day, {name}", player, island)
                                        : line("Happy {island} Day!", player, island);
    case Event::None:
        // Draws 0 to 5, where 5 falls to the default, so one wave in six on an ordinary day has no
        // words.
        switch (Random::range(0, 6)) {
        case 0:
            return line("G'day!", player, island);
        case 1:
            return line("Nice to see you, {name}", player, island);
        case 2:
            return line("Hi, {name}", player, island);
        case 3:
            return line("Hello, {name}!", player, island);
        case 4:
            return line("G'day, {name}", player, island);
        default:
            return {};
        }
    }
    // Reached for an event without a case above; the wave is then shown without words.
    return {};
}

} // namespace

// Null entries are kept, so a position in the result is the same as in charsConnected.
// checkIfShouldGreet depends on this, as it uses that position as the key of the greeting. The
// pointers are raw and should not be held across a co_await.
std::vector<Object*> NPCDoesTasks::connectedCharacters() {
    std::vector<Object*> out;
    if (const NetworkNavMesh* nav = NetworkNavMesh::nav)
        for (const Ref<Object>& c : nav->charsConnected) out.push_back(c.get());
    return out;
}

// Both walks await this on their passes. One call tries a single random player instead of scanning
// them all, so someone in front may be missed on one pass and greeted on a later one. The walk
// stands still until the greeting is over.
Routine NPCDoesTasks::checkIfShouldGreet() {
    const std::vector<Object*> players = connectedCharacters();
    if (players.empty() || !myAi) co_return;
    // With three players this gives 0, 1 or 2, a valid index; the test for an empty list above
    // keeps the range from being empty.
    const int randomGreeting = Random::range(0, static_cast<int>(players.size()));
    NPCStatus* status = NPCManager::status(myAi->NPCNo);
    if (!status || status->checkIfHasBeenGreeted(randomGreeting)) co_return;
    Object* player = players[static_cast<std::size_t>(randomGreeting)];
    if (!player) co_return;
    const vec3 to = player->position() - object().position();
    // The way is not normalised, so the first test measures how far ahead the player is, not an
    // angle. A player 4 ahead and 3 to the side gives a dot of 4 and a length of 5 and is greeted;
    // one exactly beside gives 0 and is not.
    if (glm::dot(to, object().forward()) < kGreetAhead || glm::length(to) >= kGreetDistance) co_return;
    // Marked before the turn and the wave, so a greeting that is cut short is not tried again on
    // the next pass.
    status->greetCharacter(randomGreeting);
    // From here on the routine suspends and the player may leave, so the raw pointer is swapped
    // for a reference that can be tested.
    const Ref<Object> greeting(player);
    co_await faceGreeting(greeting);
    co_await greetCharacter(greeting);
}

// Leaves the agent stopped on purpose: greetCharacter runs straight after it and lets the agent
// go. The agent's own rotation is off during the turn, or it would work against turnToward.
Routine NPCDoesTasks::faceGreeting(Ref<Object> greeting) {
    NavAgent* agent = myAi ? myAi->myAgent.get() : nullptr;
    if (!agent) co_return;
    agent->updateRotation = false;
    stopAgent(true);
    // Gives up after three seconds, so a player circling the resident cannot hold it here.
    for (float faceTimer = 3; faceTimer > 0; faceTimer -= Time::delta()) {
        // Tested again on each frame because things may vanish while suspended. It breaks instead
        // of returning, so that updateRotation is put back below.
        if (!greeting || !myAi || !myAi->myAgent || !myAi->myAgent->isActiveAndEnabled()) break;
        if (turnToward(greeting->position()) <= 2) break;
        co_await nextFrame();
    }
    if (myAi && myAi->myAgent) myAi->myAgent->updateRotation = true;
}

Routine NPCDoesTasks::greetCharacter(Ref<Object> greeting) {
    NavAgent* agent = myAi ? myAi->myAgent.get() : nullptr;
    // The player may have left during faceGreeting, which stopped the agent, so this early way out
    // must release it too.
    if (!agent || !greeting) {
        stopAgent(false);
        co_return;
    }
    agent->updateRotation = false;
    const NetworkIdentity* identity = greeting->getInParents<NetworkIdentity>();
    // An id of 0 stands for no identity; onWave then shows the wave without words.
    RpcWave(identity ? identity->netId() : 0);
    for (float greetTimer = 0; greetTimer <= 1; greetTimer += Time::delta()) {
        if (!greeting || !myAi || !myAi->myAgent || !myAi->myAgent->isActiveAndEnabled()) break;
        turnToward(greeting->position());
        co_await nextFrame();
    }
    stopAgent(false);
    if (myAi && myAi->myAgent) myAi->myAgent->updateRotation = true;
}

// Keeps turning after the player for two seconds, as long as clapTimer holds the pose on the
// peers.
Routine NPCDoesTasks::clapForCharacter(Ref<Object> greeting) {
    NavAgent* agent = myAi ? myAi->myAgent.get() : nullptr;
    if (!agent || !greeting) co_return;
    agent->updateRotation = false;
    RpcClap();
    for (float greetTimer = 0; greetTimer <= 2; greetTimer += Time::delta()) {
        if (!greeting || !myAi || !myAi->myAgent || !myAi->myAgent->isActiveAndEnabled()) break;
        turnToward(greeting->position());
        co_await nextFrame();
    }
    stopAgent(false);
    if (myAi && myAi->myAgent) myAi->myAgent->updateRotation = true;
}

// Finds the player by its net id on this peer and looks for the name holder first among the
// parents, then the children. When nothing is found the pose still plays, but no words are drawn.
void NPCDoesTasks::onWave(std::uint32_t greetingNetId) {
    NPCAI* ai = get<NPCAI>();
    NetworkIdentity* identity = greetingNetId ? Network::find(greetingNetId) : nullptr;
    const EquipItemToChar* equip = identity ? identity->object().getInParents<EquipItemToChar>() : nullptr;
    if (!equip && identity) equip = identity->object().getInChildren<EquipItemToChar>();
    if (equip) {
        const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
        const std::string island = sharer ? sharer->islandName.get() : std::string{};
        const std::string words = greetingWords(equip->playerName.get(), island);
        if (NPCChatBubble* bubble = get<NPCChatBubble>(); bubble && !words.empty())
            bubble->tryAndTalk(words, kBubbleSeconds, false);
    }
    if (ai && ai->myAnim) ai->myAnim->setInt("Emotion", kWave);
    // A second wave starts its two seconds anew; the old timer would otherwise lower the arm too
    // early.
    stopRoutines("wave");
    startRoutine(
        [](NPCDoesTasks* self) -> Routine {
            co_await seconds(kBubbleSeconds);
            // Cleared only while the wave is still the one playing, as a clap begun in the
            // meantime has put its own number there.
            if (NPCAI* still = self->get<NPCAI>(); still && still->myAnim && still->myAnim->getInt("Emotion") == kWave)
                still->myAnim->setInt("Emotion", 0);
        }(this),
        "wave");
}

void NPCDoesTasks::onClap() {
    stopRoutines("clap");
    startRoutine(clapTimer(), "clap");
}

Routine NPCDoesTasks::clapTimer() {
    NPCAI* ai = get<NPCAI>();
    if (ai && ai->myAnim) ai->myAnim->setInt("Emotion", kClap);
    co_await seconds(2);
    if (NPCAI* still = get<NPCAI>(); still && still->myAnim) still->myAnim->setInt("Emotion", 0);
}

void NPCDoesTasks::onPlayEmotion(std::int32_t emotionId) {
    // The emotion comes over the wire: one the face does not have is ignored.
    if (emotionId < 0 || emotionId >= emotionCount) return;
    stopRoutines("emotion");
    startRoutine(animateEmotion(emotionId), "emotion");
}

// The face is looked up again after the two seconds, since the resident's parts may be gone by
// then.
Routine NPCDoesTasks::animateEmotion(int emotionId) {
    NPCAI* ai = get<NPCAI>();
    AnimateCharFace* face = ai ? ai->faceAnim.get() : nullptr;
    if (face) face->setEmotionNo(emotionId);
    for (float timer = 2; timer > 0; timer -= Time::delta()) co_await nextFrame();
    if (NPCAI* still = get<NPCAI>(); still && still->faceAnim) still->faceAnim->stopEmotions();
}

void NPCDoesTasks::OnGetScared(const bool&, const bool& newScared) {
    NPCAI* ai = get<NPCAI>();
    if (ai && ai->myAnim) ai->myAnim->setBool("Scared", newScared);
    const FrightLines& pick = kFrightLines[static_cast<std::size_t>(Random::range(0, 6))];
    if (NPCChatBubble* bubble = get<NPCChatBubble>())
        bubble->tryAndTalk(TransLoaderHalper::ToTrans(newScared ? pick.scared : pick.calm), kBubbleSeconds, true);
}

// Does not return while an enemy is near, which keeps walkToTask from going on with its task
// during the flight. With no enemy it ends without waiting a frame.
Routine NPCDoesTasks::checkIfShouldBeScared() {
    Ref<Object> enemy(returnClosestEnemy(1));
    if (!enemy) {
        if (isScared.get()) isScared = false;
        co_return;
    }
    isScared = true;
    if (agentReady()) myAi->myAgent->setDestination(getSureRunPos(*enemy));
    int runTimer = 0;
    for (;;) {
        if (!enemy || !myAi) {
            if (isScared.get()) isScared = false;
            co_return;
        }
        // A new point to run to is chosen on arrival or after 60 waits of waitWhileInDanger, so a
        // resident that cannot reach its point does not stay with it.
        if (myAi->checkIfHasArrivedAtDestination() || runTimer == 60) {
            runTimer = 0;
            if (agentReady()) myAi->myAgent->setDestination(getSureRunPos(*enemy));
        }
        ++runTimer;
        co_await seconds(waitWhileInDanger);
        // Searched afresh after the wait: it may now be another creature, or none, in which case
        // the top of the loop ends the fright.
        enemy = returnClosestEnemy(1);
    }
}

} // namespace fm

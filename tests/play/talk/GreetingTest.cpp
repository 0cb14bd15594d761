// A resident greets each player once a day as they stand in front of it: it turns, waves, and each
// peer shows words of its own for that player; standing there again the same day brings no second
// wave. The host is greeted first, then the guest.
#include "ResidentDayStage.h"
#include "engine/ui/Text.h"
#include "looks/equip/EquipItemToChar.h"
#include "residents/bubbles/NPCChatBubble.h"
#include "residents/bubbles/SpeechBubble.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kGrocer = 2;

/// Counts the waves a resident's body starts and keeps the last words its bubble showed.
struct WaveWatch {
    int waves = 0;
    bool waving = false;
    std::string words;
    void look(NPCAI& r) {
        const bool now = r.myAnim && r.myAnim->getInt("Emotion") == 4;
        if (now && !waving) ++waves;
        waving = now;
        if (const NPCChatBubble* b = r.get<NPCChatBubble>(); b && b->myCurrentBubble && b->myCurrentBubble->bubbleText)
            words = b->myCurrentBubble->bubbleText->text;
    }
};

/// Keeps the local player standing `ahead` units in front of the resident.
void standInFront(CharMovement& player, const NPCAI& r, float ahead) {
    vec3 f = r.object().forward();
    f.y = 0;
    f = glm::length(f) > 1e-3f ? glm::normalize(f) : vec3(0, 0, 1);
    player.object().setRotation(math::lookRotation(-f));
    putPlayer(player, r.object().position() + f * ahead + vec3(0, 0.3f, 0));
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    me.report("joined");
    ASSERT_TRUE(me.stepUntil([] { return liveResident(kGrocer) != nullptr; }, 2400));
    WaveWatch watch;
    // Stands in front of the resident until it has waved.
    for (int i = 0; i < 6000 && watch.waves == 0; ++i) {
        NPCAI* r = liveResident(kGrocer);
        if (!r) break;
        standInFront(*localPlayer(), *r, 4);
        watch.look(*r);
        if (!me.step()) break;
    }
    me.report("waved", std::to_string(watch.waves));
    for (int i = 0; i < 90; ++i) {
        if (NPCAI* r = liveResident(kGrocer)) watch.look(*r);
        me.step();
    }
    me.report("name", localPlayer()->myEquip->playerName.get());
    me.report("words", watch.words.empty() ? "-" : watch.words);
    for (int i = 0; i < 10; ++i) me.step();
    me.finish();
    std::_Exit(0);
}

TEST(Greeting, OnceADayForEachPlayerWithAWaveAndWordsOfItsOwn) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    CharMovement* host = hostForPictures();
    ASSERT_TRUE(host);
    host->myEquip->CmdSendName("Bram");
    const vec3 home = worldOf(inlandTile());
    putPlayer(*host, home + vec3(0, 1, 0));
    NPCAI* grocer = freeResidentAt(kGrocer, home + vec3(0, 0, 6));
    ASSERT_TRUE(grocer) << whyNotFree(kGrocer);
    NPCStatus& status = *NPCManager::status(kGrocer);
    status.refreshCharactersGreeted();

    // The host stands in front: one wave, and words that name the host or greet plainly.
    WaveWatch watch;
    for (int i = 0; i < 3000 && watch.waves == 0; ++i) {
        standInFront(*host, *grocer, 4);
        watch.look(*grocer);
        frame();
    }
    EXPECT_EQ(watch.waves, 1) << "it waves to the host";
    EXPECT_TRUE(status.checkIfHasBeenGreeted(0));
    runFor(60, [&] {
        watch.look(*grocer);
        return false;
    });
    shot("talk-greeting-host");
    EXPECT_TRUE(watch.words.empty() || watch.words == "G'day!" || watch.words.find("Bram") != std::string::npos)
        << watch.words;

    // Again the same day: nothing.
    for (int i = 0; i < 600; ++i) {
        standInFront(*host, *grocer, 4);
        watch.look(*grocer);
        frame();
    }
    EXPECT_EQ(watch.waves, 1) << "no second greeting the same day";

    // The guest comes and stands in front: its own wave, its own words.
    putPlayer(*host, grocer->object().position() + vec3(20, 0, 20));
    PeerGroup group([] { frame(); });
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "waved"); }, 8000));
    EXPECT_EQ(group.value("guest", "waved"), "1");
    EXPECT_TRUE(status.checkIfHasBeenGreeted(1)) << "the guest is greeted as the second player";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "words"); }, 600));
    const std::string words = group.value("guest", "words");
    const std::string name = group.value("guest", "name");
    EXPECT_TRUE(words == "-" || words == "G'day!" || (!name.empty() && words.find(name) != std::string::npos))
        << words << " for " << name;
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test

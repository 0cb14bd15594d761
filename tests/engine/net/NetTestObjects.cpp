/*
 * Test behaviours that turn each network event on a peer into a short text entry, so tests can
 * compare whole histories as strings. A command body runs on the host, changes a synced field,
 * whose hook notes old and new values, and for a pawn then calls all peers. When an object stops,
 * its journal is copied to a per-process list.
 */
#include "NetTestObjects.h"

#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkTransform.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {

std::string Journalled::entries(const std::string& prefix) const {
    std::string out;
    // Searching back from position 0 matches only at the start; an empty prefix takes every entry.
    for (auto& e : journal)
        if (e.rfind(prefix, 0) == 0) out += (out.empty() ? "" : " ") + e;
    return out;
}

std::vector<std::string>& Journalled::obituaries() {
    static std::vector<std::string> list;
    return list;
}

void Journalled::onStopNetwork() {
    note("stop");
    obituaries().push_back(fmt::format("{}: {}", typeName(), entries()));
}

void Pawn::onStopNetwork() {
    // Goes before the base's "stop" entry: a pawn with score 5 leaves "announce:-5 stop" in a
    // client's obituary.
    if (isServer()) announce(-score.get(), "farewell");
    Journalled::onStopNetwork();
}

void Pawn::scoreChanged(const int& old, const int& now) {
    note(fmt::format("score:{}>{}", old, now));
    EXPECT_EQ(score.get(), now) << "the field already holds the new value";
}
void Pawn::titleChanged(const std::string& old, const std::string& now) { note("title:" + now); }
void Pawn::bagChanged(ListOp op, int index) { note(fmt::format("bag:{}:{}", static_cast<int>(op), index)); }
void Pawn::onSay(int amount) {
    note(fmt::format("say:{}", amount));
    EXPECT_EQ(sender(), identity()->owner()) << "a command's body knows who sent it";
    // The hook runs inside this assignment, so saying 1, 2, 3 notes 0>1, 1>3, 3>6.
    score = score + amount;
    announce(amount, fmt::format("from {}", sender()));
}
// The text stays out of the journal, so long announcements add only their number.
void Pawn::onAnnounce(int amount, std::string text) { note(fmt::format("announce:{}", amount)); }
void Pawn::onWhisper(ConnectionId self, int secret) { note(fmt::format("whisper:{}@{}", secret, self)); }

void Crate::weightChanged(const int& old, const int& now) { note(fmt::format("weight:{}>{}", old, now)); }
void Crate::onPush(int amount) {
    note(fmt::format("push:{}", amount));
    weight = weight + amount;
}

REGISTER_BEHAVIOUR(Pawn)
REGISTER_BEHAVIOUR(Crate)

void setUpNetScene() {
    Scene& scene = Scene::current();
    scene.clear();
    for (const char* name : {"Pawn", "Crate"}) {
        Object* tmpl = scene.createTemplate(name);
        tmpl->add<NetworkIdentity>();
        if (std::string(name) == "Pawn") {
            tmpl->add<Pawn>();
            tmpl->add<NetworkTransform>();
        } else {
            tmpl->add<Crate>();
        }
        Network::registerTemplate(name);
    }
}

} // namespace fm::test

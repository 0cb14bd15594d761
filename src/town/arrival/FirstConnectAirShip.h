#pragma once
// FirstConnectAirShip: a new island's first arrival. The newcomer flies in on an airship over the sea
// while a narrator sets the scene, lands at the harbour, and is met there by the guide, who moves in at
// once and hands over journal and map. Runs on the host only, once, while the town manager's
// `firstConnect` is set; the airship is made from its template when the residents have started.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <optional>
#include <string>

namespace fm {

class CapsuleCollider;
class ConversationObject;
class NPCAI;

class FirstConnectAirShip : public Behaviour {
public:
    static FirstConnectAirShip* connect;

    /// The airship's model, hidden once the player has landed.
    Ref<Object> airshipToHide;
    /// The point the camera follows during the flight.
    Ref<Object> followPos;
    /// The height kept above the sea and the island under `followPos`.
    float followHeight = 1;
    /// The narrator's introduction read over the flight, and the guide's first words on the dock.
    std::string introConvoSO = "ArrivalIntroduction";
    std::string zazavuFirstWords = "GuideFirstWords";
    /// Sound-table names: the thump of the landing.
    std::string airshipLands = "airshipLands";
    /// The engine's hum, following the sound volume while the flight lasts.
    Ref<AudioSource> shipSound;
    bool needsSound = true;
    FIELDS(airshipToHide, followPos, followHeight, introConvoSO, zazavuFirstWords, airshipLands, shipSound, needsSound)

    /// How far from the dock the flight starts (along -x), how high, and how fast it goes.
    static constexpr float kStartBehind = 160, kStartHeight = 20, kStartAside = 10, kSpeed = 10;
    /// How long a narrated line stays before it goes on by itself, when nobody presses on.
    static constexpr float kLineSeconds = 8;
    /// How long the guide may take to walk up for its last word before the welcome ends without it.
    static constexpr float kGuideComesWithin = 10;

    /// Host: makes the airship at its starting point off the dock (the routine starts with it).
    static void spawnFirstConnectAirShip();
    /// The follow height after one step over ground of height `ground`: it keeps clear of the
    /// island's tops and drops no lower than the sea's swell.
    static float nextFollowHeight(float current, float ground, float step);
    /// The point the player lands on: the harbour's arrival mark, else the dock's spawn point.
    static vec3 landingPoint();
    /// Where the guide keeps watch once the newcomer is let loose: the harbour's counter, or the shore
    /// at the dock's land end while the harbour has no floor.
    static vec3 guideWorkSpot();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    Routine arrive();
    Routine engineSound();
    void updateFollowHeight();
    void placeFollowPos();
    /// One pass of the introduction's auto-advance: a line that has stood its time goes on as if
    /// pressed, and the press is let go on the next pass.
    void advanceNarration();
    float textTimer_ = kLineSeconds;
    /// The narrator's box is drawn over the fade while the introduction reads; its own place in the
    /// drawing order comes back afterwards.
    void narratorOverFade(bool over);
    std::optional<int> talkOrder_;
    void landGuide();
    void handOver();
    void giveJournalAndMap();
    /// The guide's live body and its colliders, switched off while it walks up to the newcomer.
    void guideColliders(bool on);
    vec3 spawnPos_{0};
    vec3 dockSpawn_{0};
    float startVolume_ = 1;
};

} // namespace fm

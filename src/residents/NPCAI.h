#pragma once
// NPCAI: the resident a player talks to, as the conversation window sees it: who it is (resident
// number, or the sign character that has none), whom it talks to and follows, its voice source and its
// face. The same component serves as the sign character, through which signs, beds, machines and
// prompts speak without a name or hearts; the roster keeps that one as NPCManager::sign. The live
// resident's walking, tasks and reactions join this class in their own files.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "looks/face/AnimateCharFace.h"

#include <cstdint>

namespace fm {

class NPCAI : public Behaviour {
public:
    /// A sign speaks with no name, no hearts and the sign-talk sound instead of a voice.
    bool isSign = false;
    /// The resident number of its definition; -1 for the sign character.
    int NPCNo = -1;
    Ref<AudioSource> myAudio;
    Ref<AnimateCharFace> faceAnim;
    FIELDS(isSign, NPCNo, myAudio, faceAnim)

    /// Net id of the player this resident talks to (0 none); set by the host from CmdChangeTalkTo.
    std::uint32_t talkingTo = 0;
    /// Net id of the player this resident follows (0 none).
    std::uint32_t followingNetId = 0;
    /// The talking body animation is playing.
    bool talkingAnimationOn = false;

    /// The resident's network id; 0 for the sign character, which lives on each peer alone.
    std::uint32_t netId() const;
    /// True for the sign character; false while the resident follows someone; otherwise true unless
    /// it talks to a player other than the local one.
    bool IsValidConversationTargetForAnyPlayer() const;
    void playingTalkingAnimation(bool isTalking);

    void onCreate() override;
    void onDestroy() override;
};

} // namespace fm

#pragma once
// The pieces of the museum's halls a player reads or looks at: the sign beside a case, the counters by
// the door, a frame on the wall and the keeper's desk. The halls stand off the island's grid, so what
// the Interact button reaches is found by where a piece stands in front of the player.
//
// The desk is where the keeper stands to take donations: using it talks to the keeper, whose answer
// opens the donation window. Asking about a frame is a talk with the keeper about the island's photos.
// With the keeper away (or busy talking to someone else) neither answers, and the prompt says why.
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "residents/conversation/ConversationObject.h"

#include <string>
#include <vector>

namespace fm {

class NotificationManager;

/// What a piece of the halls does when the Interact button reaches it.
class MuseumReadable : public Behaviour {
public:
    /// How near in front of the player a piece must stand, in world units.
    static constexpr float kReach = 2.4f;

    /// The piece in front of the player, or none.
    static MuseumReadable* ahead(const Object& player);
    /// The Interact button inside the museum: reads the piece in front. True when there was one.
    static bool useAhead(const Object& player);
    /// The prompt over the piece in front; false when there is none.
    static bool promptAhead(const Object& player, NotificationManager& notices);

    virtual void read() = 0;
    /// The prompt's words (already in the player's language).
    virtual std::string promptText() const = 0;
    virtual float promptHeight() const { return 1.6f; }

    void onEnable() override;
    void onDisable() override;

private:
    static std::vector<MuseumReadable*>& shown();
};

/// The sign beside a case: "In this exhibit:" and the names of what it holds, four to a line.
class ExhibitSign : public MuseumReadable {
public:
    /// The object whose children are the case's displays.
    Ref<Object> listExhibitInside;
    /// The sign's conversation, whose opening lines are rewritten as the case fills.
    ConversationObject convo;
    /// The lines of an empty case.
    static std::vector<std::string> emptyConvo();

    /// The lines the sign reads now (names of the item ids shown, four to a line).
    static std::vector<std::string> linesFor(const std::vector<int>& shownItems);
    void updateMySign();
    void read() override;
    std::string promptText() const override;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

private:
    Subscription update_ = 0;
};

/// A counter by the door: the number of donated fish or bugs, in brass digits on a plaque.
class MuseumCounter : public Behaviour {
public:
    int shownNumber = -1;
    void showNumber(int number);

private:
    Ref<Object> digits_;
};

/// A frame on the museum wall. Asking about it goes to the keeper, who talks of the island's photos.
class MuseumPainting : public MuseumReadable {
public:
    /// The frame's number, 0 to 3.
    int paintingNo = 0;
    FIELDS(paintingNo)

    /// Shows the frame's picture when it has one; otherwise leaves the frame as it is.
    void updatePainting();
    void askAboutPainting();
    /// The keeper is in the halls at the desk.
    static bool checkIfMuseumKeeperIsAtWork();
    /// The keeper is in the halls and nobody else is talking to it.
    static bool checkIfMuseumKeeperCanBeTalkedTo();
    /// The prompt over the desk or a frame: the given words while the keeper can answer, else why not.
    static std::string keeperPrompt(const std::string& words);
    /// The conversation for a frame: on the host with or without saved photos, or on a guest.
    static std::string conversationFor(bool host, bool hasSavedPhotos, bool frameHoldsPhoto);

    void read() override { askAboutPainting(); }
    std::string promptText() const override;
    float promptHeight() const override { return 0.6f; }

private:
    Ref<Object> face_;
};

/// The keeper's desk, where donations are taken.
class MuseumKeeperDesk : public MuseumReadable {
public:
    void read() override;
    std::string promptText() const override;
};

/// The competitions' log book: signing up, the running score and logging it, on competition days.
class CompetitionLogBook : public MuseumReadable {
public:
    void read() override;
    std::string promptText() const override;
};

} // namespace fm

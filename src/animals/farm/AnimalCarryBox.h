#pragma once
// AnimalCarryBox: the crate a bought animal travels home in. It is carried like any loose object;
// on every peer it rocks now and then and the animal inside calls. Put down, the host waits for it to
// come to rest, opens it on every peer with a puff from its sides, lets the animal step out as a new
// owned animal, and takes the empty box away.
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "presentation/audio/ASound.h"

#include <string>
#include <vector>

namespace fm {

class PickUpAndCarry;

class AnimalCarryBox : public NetworkBehaviour {
public:
    Ref<ASound> boxOpensSound;
    /// Where the puff of the opening rises.
    std::vector<Ref<Object>> boxSides;
    /// The part that rocks, and the lid that swings open.
    Ref<Object> look, lid;
    /// The plaques on the box's walls that carry a carved likeness of the animal inside.
    std::vector<Ref<Object>> pictures;
    FIELDS(boxOpensSound, boxSides, look, lid, pictures)

    SyncVar<int> animalId{this, -1, &AnimalCarryBox::onAnimalIdSet};
    SyncVar<int> variation{this, -1};
    SyncVar<std::string> animalName{this, std::string()};

    /// Seconds from being let go to opening, to the animal stepping out, and to the box going.
    static constexpr float kOpenWait = 1.0f, kStepOutWait = 0.3f, kGoneWait = 3.0f;

    /// A request for a box: a kind that can be owned, one of its looks or -1, a name that is neither
    /// empty nor too long, and a place over the map.
    static bool validRequest(int id, int setVariation, const std::string& name, vec3 position);
    /// Host: a new box with the animal inside at a place, simulated by the buyer's peer.
    static AnimalCarryBox* spawnOnServer(ConnectionId buyer, int id, int setVariation, const std::string& name,
                                         vec3 position, quat rotation);
    /// Host: what is inside.
    void setUp(int setId, int setVariation, const std::string& setName);
    /// Host: the box was put down; it opens once it rests.
    void OpenOnServerWhenOnFloor();
    CallToAll<> FM_REMOTE(RpcOpen, &AnimalCarryBox::onOpen);
    /// Host: the animal steps out where the box stands.
    void releaseAnimal();
    /// Every peer: the puff and the sound of the lid.
    void playOpenBoxEffect();
    bool isOpen() const { return opened_; }

    void onCreate() override;
    void onStartClient() override;

private:
    void onAnimalIdSet(const int& old, const int& now);
    void showPictures(int kind);
    void onOpen();
    Routine openWhenResting();
    Routine rockAndCall();
    Routine swingLid();
    Ref<PickUpAndCarry> myCarry;
    bool opened_ = false, opening_ = false;
    int picturedKind_ = -2;
};

} // namespace fm

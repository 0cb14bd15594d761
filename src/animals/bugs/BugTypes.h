#pragma once
// BugTypes: which species a bug or a sea creature of the island is. The host draws the species from the
// catch table of the creature's place, season and hour, at its start and at every new day; every peer
// then builds the species' model under the creature and gives it the species' speed, sound, light and
// manner: a skittish bug flees, a stinging one stings (and may poison). Crawlers that wander into water
// drown. While the bug book is open each bug shows its name and value once it is in the field guide.
#include "animals/AnimalAI.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "multiplayer/session/NameTag.h"
#include "tools/ItemHitBox.h"

#include <cstdint>
#include <string>

namespace fm {

struct InventoryItem;
class LootTimeWeatherMaster;

class BugTypes : public NetworkBehaviour {
public:
    /// The species: a catalogue item id, or -1 for none yet.
    SyncVar<std::int32_t> bugType{this, -1, &BugTypes::setUpBug};
    /// A sparkling bug gives a reward with its catch.
    SyncVar<bool> sparkling{this, false};

    /// A light shown for the glowing species.
    Ref<Object> bugLight;
    Ref<AnimalAI> myAi;
    /// The species' call or hum.
    Ref<AudioSource> bugSoundSource;
    /// The sting, open only for the stinging species.
    Ref<ItemHitBox> myAttackBox;
    /// The creature's authored stand-in look, hidden once a species model stands in its place.
    Ref<Object> defaultLook;
    /// This template is a creature of the sea floor or the river bed, caught by a diver.
    bool isUnderwaterCreature = false;
    Ref<Object> sparklingParticles;
    FIELDS(bugLight, myAi, bugSoundSource, myAttackBox, defaultLook, isUnderwaterCreature, sparklingParticles)

    /// Made on every peer from the species' model template.
    Ref<Object> myBugModel;
    Ref<NameTag> myNameTag;
    Ref<Object> groundBugTrans;

    /// Host: draws the species (and the sparkle) for the creature's place, season and hour.
    void getBugType();
    /// A species from a catch table for the island's month and hour now; -1 when it holds none then.
    static int drawSpecies(LootTimeWeatherMaster& table);
    /// The change hook of `bugType`: builds the species on every peer. An id that is not a creature of
    /// this template's kind is never built.
    void setUpBug(const std::int32_t& oldId, const std::int32_t& newId);
    /// The catalogue item of the species, or none.
    const InventoryItem* bugInvItem() const;
    int getBugTypeId() const { return bugType.get(); }
    bool IsSparkling() const { return sparkling.get(); }
    /// Shows the name tag while the bug book is open, hides it otherwise.
    void openBook();
    /// The model's animator drives the creature's animation; the sparkle goes to the model.
    void connectBugAnim();
    /// Plays the species' one-shot sound (an animation event).
    void playBugNoiseAnimator();
    void resetBugTypeNewDay() { getBugType(); }
    /// True when the item can be this template's species: a bug item for a bug, a sea creature's for a
    /// sea creature.
    bool isSpeciesOfThisKind(int itemId) const;

    /// The live bug (or, with `underwater`, the live sea creature) of a network id, or none for an id of
    /// anything else, or of one already caught or gone (src/animals/bugs/BugCatching.cpp).
    static BugTypes* liveBugOfId(std::uint32_t netId, bool underwater);

    /// Host: a bug creature of that species let out at a point (a jar opened, a hive knocked).
    static BugTypes* spawnSpecificBug(int bugId, vec3 position);

    /// A water splash where a bug drowned, on every peer.
    CallToAll<vec3> FM_REMOTE(RpcSplashInWater, &BugTypes::onSplashInWater);

    void onStartServer() override;
    void onStartClient() override;
    void onEnable() override;
    void onDisable() override;
    bool onAnimationEvent(std::string_view name, int argument) override;

private:
    void onSplashInWater(vec3 position);
    void buildModel(const InventoryItem& item);
    void setUpBugSound(const InventoryItem& item);
    void setUpManner(const InventoryItem& item);
    Routine connectAfter();
    Routine checkForBugInWater();
    Routine changeBugSound(int species);

    Subscription dayChange_ = 0, book_ = 0;
    bool listeningToDay_ = false, listeningToBook_ = false;
};

} // namespace fm

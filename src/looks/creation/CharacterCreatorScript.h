#pragma once
// CharacterCreatorScript: the character creation screen of a new game, with a posable stand-alone
// model of a character on a turntable in front of its own camera. It also holds the look tables that
// every other part of the game uses to turn look numbers (hair style, colours, eyes, skin, nose,
// mouth) into models and colours: the player record, the appearance variables and the residents all
// store indices into these tables. There is one in the main scene; it publishes itself as `create`.
//
// The player picks hair style and colour, eye style and colour, skin tone, shirt, nose and mouth,
// types a name and an island name, may randomise everything, and confirms. Confirming writes the
// choices into the local player's record and hands over to hosting the new island.
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiImage.h"
#include "ui/buttons/InvButton.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace fm {

class EyesScript;
class Texture;

class CharacterCreatorScript : public Behaviour {
public:
    static CharacterCreatorScript* create;
    /// Render layer of the creator's and portraits' model, seen only by the creator's camera.
    static constexpr int creatorLayer = 26;
    static constexpr int pictureWidth = 512, pictureHeight = 640;
    /// The looks in screen order, as `stepLook` numbers them.
    enum Look { HairStyle, HairColour, EyeStyle, EyeColour, SkinTone, Shirt, Nose, Mouth, lookKinds };

    // --- Look tables (authored; the code requires the sizes in lookTableMinimums)
    /// Hair models; entry 0 is also the hair worn under helmets.
    std::vector<std::string> allHairStyles;
    /// Hair colours, as colour texts ("8a5c3b" or palette names).
    std::vector<std::string> allHairColours;
    /// Names of the eye styles the face draws, in table order.
    std::vector<std::string> allEyeTypes;
    /// Iris colours.
    std::vector<std::string> eyeColours;
    /// Skin tones; the colour also tints eyelids, mouth and nose.
    std::vector<std::string> skinTones;
    /// Names of the mouth shapes the face draws.
    std::vector<std::string> mouthTypes;
    /// Names of the noses the face draws.
    std::vector<std::string> noseMeshes;
    /// Keys of the shirts the screen offers, and of the trousers every new character gets.
    std::vector<std::string> allShirts;
    std::string shorts;

    // --- Chosen indices
    int hairStyleNo = 0, hairColourNo = 0, eyeStyleNo = 0, eyeColorNo = 0, skinToneNo = 1, shirtNo = 0, noseNo = 0,
        mouthNo = 0;
    /// Item id of the head item shown with the hair, -1 for none.
    int showingHeadItem = -1;

    // --- Model and screen (authored references)
    /// The body model of the turntable's body (empty: the body's own default).
    std::string bodyModel;
    /// The model's root, turned by the turntable; its body is spawned under it.
    Ref<Object> CharacterRotateTransform;
    /// The picture of the model in the screen, drawn by the creator's camera.
    Ref<UiImage> modelPicture;
    /// The body under the turntable; hair and head items go under `onHeadPosition`.
    Ref<Object> model, onHeadPosition;
    Ref<Animator> charAnim;
    Ref<Object> myCamera;
    Ref<Object> createCharacterScreen;
    Ref<TextField> nameBox, islandNameBox;
    /// Labels that show the current choice of each look ("3 / 20").
    Ref<Text> hairLabel, hairColourLabel, eyeLabel, eyeColourLabel, skinLabel, shirtLabel, noseLabel, mouthLabel;
    Ref<InvButton> confirmButton, randomButton, backButton;
    /// Parents of the previous/next buttons of each look, named "<Look>/Prev" and "<Look>/Next".
    Ref<Object> looksList;
    FIELDS(allHairStyles, allHairColours, allEyeTypes, eyeColours, skinTones, mouthTypes, noseMeshes, allShirts, shorts,
           bodyModel, CharacterRotateTransform, modelPicture, model, onHeadPosition, charAnim, myCamera,
           createCharacterScreen, nameBox, islandNameBox, hairLabel, hairColourLabel, eyeLabel, eyeColourLabel,
           skinLabel, shirtLabel, noseLabel, mouthLabel, confirmButton, randomButton, backButton, looksList)

    // --- State
    bool isOpen = false;
    vec3 orignalPos{0};
    quat originalRot{1, 0, 0, 0};
    float turnSpeed = 0, lookWeight = 0, lookTimer = 8;
    bool takingPhoto = false, playingLookAtHairAnimation = false, playingLookAtShirtAnimation = false,
         lookingAtCamera = false;
    Ref<Object> hairOnHead, itemOnHead, itemOnFace, shirtOnModel, pantsOnModel, noseOnModel;
    /// Raised after each eye colour change.
    Event<> changeEyeColourEvent;

    /// Player name and island name given when a box is left empty.
    static constexpr const char* defaultPlayerName = "Bazza";
    static constexpr const char* defaultIslandName = "Fenmoor Island";

    // --- Screen controls
    void openCharCreator();
    void closeCharCreator();
    void changeHairStyle(int changeTo);
    void changeHairColourNo(int newNo);
    void changeEyeStyle(int newEye);
    void changeEyeColor(int newNo);
    void changeSkinTone(int changeTo);
    void changeShirt(int newNo);
    void changeNose(int newNose);
    void changeMouth(int newMouth);
    void randomiseCharacter();
    /// Writes the choices into the local player's record; nothing goes to disk here.
    void saveCharSetUp();
    /// Confirms and starts hosting the new island.
    void confirmAndHost();

    // --- Look tables for everyone
    vec4 getHairColour(int id) const;
    vec4 getSkinTone(int id) const;
    vec4 getEyeColour(int id) const;
    /// Shirt item id of an entry of `allShirts`, -1 when the key is unknown.
    int shirtItemId(int index) const;
    /// Throws a DataError naming the table that is shorter than the game needs.
    void checkLookTables(const std::string& source) const;

    // --- Portraits: square face pictures of the slot's player and of the residents, photographed
    // from this model and kept as PNG files in the slot's folder.
    /// The picture a slot without a portrait shows: a plain tile in the slot buttons' colour.
    std::shared_ptr<Texture> noFilePhoto();
    /// Photographs the local player now and writes the current slot's "SaveIcon.png".
    void takeSlotPhotoAndSave();
    /// The current slot's portrait, or the no-photo picture.
    std::shared_ptr<Texture> loadSlotPhoto();
    /// The portrait of slot `slotId`, or the no-photo picture.
    std::shared_ptr<Texture> loadSlotPhotoById(int slotId);
    /// Queues a portrait of resident `npcId`; taken a few frames later, one resident at a time.
    void takeNPCPhoto(int npcId);
    /// The resident's portrait from the current slot's folder; null when it has none yet.
    std::shared_ptr<Texture> loadNPCPhoto(int npcId);
    /// Photographs residents 0 to 11 one after another.
    void takeAllNPCName();
    /// Poses the model as the local player, in what the player wears now (also the salon mirror).
    void setCharForPicture();
    /// The salon mirror: the posed player shown bare-headed, with nothing on the face, its camera
    /// drawing the picture the mirror shows; the face's looks are then changed as on the screen.
    void clearForHairDresserMirror();
    /// The mirror's edit kept: the eyes, their colour, the skin, the nose and the mouth go into the
    /// local player's record.
    void saveCharacterEdited();
    /// Poses the model as resident `npcId`: its face, hair and shirt, no hat or face item. False when
    /// the resident has no looks yet (a villager before its draw), and nothing changed.
    bool setForNPCPicture(int npcId);
    std::string CharIconName() const;
    static std::string CharIconNameWithId(int id);
    std::string NPCIconName(int npcId) const;
    /// Captures what the camera sees now and writes the file; false when nothing could be drawn.
    bool takeAndSaveSlotPhoto();
    bool takeNPCAndSave(int npcId);
    /// True while a resident portrait waits or is being taken.
    bool portraitPending() const { return !portraitQueue_.empty(); }

    // --- Model operations
    void equipHeadItem(int itemNoToEquip, int headNo);
    void equipToFace(int newId);
    void onChangeShirt(int newId);
    void changeEyeColourOnModel(int newNo);
    void changeHairColour(int newNo);
    /// The model's face, once its body is built.
    EyesScript* face() const;

    /// Applies a look change from the screen's previous/next buttons: look 0..7 in screen order.
    void stepLook(int look, int direction);
    /// The current index and table size of look 0..7, for labels and stepping.
    int lookIndex(int look) const;
    int lookCount(int look) const;

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onFrame() override;

private:
    bool started_ = false;
    /// Residents whose portraits are asked for, in order; the front one is being taken.
    std::deque<int> portraitQueue_;
    /// Captures the creator camera's picture into a portrait file.
    bool captureInto(const std::string& file);
    std::shared_ptr<Texture> noFilePhoto_;
    Routine residentPortraits();
    /// Shows model and camera for a portrait; the returned flags restore them.
    struct Shown {
        bool model = false, camera = false, open = false;
    };
    Shown showForPortrait();
    void hideAfterPortrait(const Shown& before);
    bool draggingModel_ = false;
    void refreshLabels();
    void aimEyes();
    void bindButtons();
    void setLook(int look, int value);
    Routine jumpOnHairChange();
    Routine stopLookAtShirt();
    void playMouth(int draw);
};

} // namespace fm

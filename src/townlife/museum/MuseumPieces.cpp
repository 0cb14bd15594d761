/*
 * Gives the museum's pieces their behaviour: signs list what their exhibit holds, counters build a
 * number out of small boxes, and frames show a picture and, like the desk, open a talk with the
 * keeper. Enabled readables sit in one shared list, from which ahead() picks a single piece for
 * both the button prompt and the button press, so the two agree. Signs renew their text on
 * onExhibitUpdate and again when read, while counters and frames change when showNumber or
 * updatePainting is called. Talks start only while the keeper is free and at work, and the prompts
 * apply the same two tests.
 */
#include "townlife/museum/MuseumPieces.h"

#include "engine/net/Network.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "presentation/photos/PhotoManager.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/signs/ReadableSign.h"
#include "townlife/museum/MuseumDisplay.h"
#include "townlife/museum/MuseumManager.h"
#include "ui/looks/UIAnimationManager.h"
#include "ui/notifications/NotificationManager.h"

#include <algorithm>
#include <array>

namespace fm {

REGISTER_BEHAVIOUR(ExhibitSign)
REGISTER_BEHAVIOUR(MuseumCounter)
REGISTER_BEHAVIOUR(MuseumPainting)
REGISTER_BEHAVIOUR(MuseumKeeperDesk)
REGISTER_BEHAVIOUR(CompetitionLogBook)

// --- What the Interact button reaches

std::vector<MuseumReadable*>& MuseumReadable::shown() {
    // Holds plain pointers without owning them, so a piece has to leave the list in onDisable
    // before it goes away.
    static std::vector<MuseumReadable*> pieces;
    return pieces;
}

void MuseumReadable::onEnable() { shown().push_back(this); }

void MuseumReadable::onDisable() { std::erase(shown(), this); }

// Searches a circle of radius kReach centred half a kReach in front of the player, ignoring
// height. Facing level, a piece straight ahead is found up to 1.5 times kReach away, one at the
// side much less far.
MuseumReadable* MuseumReadable::ahead(const Object& player) {
    vec3 forward = player.forward();
    forward.y = 0;
    const vec3 reach = player.position() + forward * (kReach / 2);
    MuseumReadable* best = nullptr;
    // Starting at kReach makes this the range limit as well as the best distance so far. The
    // comparison is strict, so of two equally near pieces the one enabled first wins.
    float nearest = kReach;
    for (MuseumReadable* piece : shown()) {
        vec3 toPiece = piece->object().position() - player.position();
        toPiece.y = 0;
        // Only what the player faces: a sign behind their back is not the one they mean.
        if (glm::dot(toPiece, forward) <= 0) continue;
        vec3 apart = piece->object().position() - reach;
        apart.y = 0;
        if (const float d = glm::length(apart); d < nearest) {
            nearest = d;
            best = piece;
        }
    }
    return best;
}

bool MuseumReadable::useAhead(const Object& player) {
    MuseumReadable* piece = ahead(player);
    if (!piece) return false;
    piece->read();
    return true;
}

bool MuseumReadable::promptAhead(const Object& player, NotificationManager& notices) {
    const MuseumReadable* piece = ahead(player);
    if (!piece) return false;
    notices.showButtonPrompt(piece->promptText(), "B", piece->object().position() + vec3(0, piece->promptHeight(), 0));
    return true;
}

// --- Exhibit signs

std::vector<std::string> ExhibitSign::emptyConvo() {
    return {TransLoaderHalper::ToTrans("This exhibit is currently empty."),
            TransLoaderHalper::ToTrans("We look forward to future donations!")};
}

// The names go four to a page after a heading: six items give the heading, a page of four and a
// page of two. Ids without an item are skipped, and if no name is left the sign says the exhibit
// is empty.
std::vector<std::string> ExhibitSign::linesFor(const std::vector<int>& shownItems) {
    const Inventory* catalogue = Inventory::instance();
    std::vector<std::string> names;
    for (int id : shownItems) {
        const InventoryItem* item = catalogue ? catalogue->item(id) : nullptr;
        if (!item) continue;
        const std::string name = item->getInvItemName();
        names.push_back(UIAnimationManager::manage ? UIAnimationManager::manage->GetItemColorTag(name) : name);
    }
    if (names.empty()) return emptyConvo();
    std::vector<std::string> lines{TransLoaderHalper::ToTrans("In this exhibit:")};
    for (std::size_t at = 0; at < names.size(); at += 4) {
        std::string line;
        for (std::size_t i = at; i < std::min(at + 4, names.size()); ++i) line += (i == at ? "" : "\n") + names[i];
        lines.push_back(line);
    }
    return lines;
}

// Reads the exhibit from the scene rather than from the donated flags: a child named "Exhibit_42"
// stands for item 42, the number starting after the eight characters of the prefix. Children with
// other names are passed over, and a sign without an exhibit object gets the empty text.
void ExhibitSign::updateMySign() {
    std::vector<int> shownItems;
    if (Object* inside = listExhibitInside.get())
        for (int i = 0; i < inside->childCount(); ++i)
            if (const Object* child = inside->child(i); child && child->name.rfind("Exhibit_", 0) == 0)
                shownItems.push_back(std::atoi(child->name.c_str() + 8));
    convo.targetOpenings.sequence = linesFor(shownItems);
}

void ExhibitSign::read() {
    // Gathered again so that the text matches the children present now, even if they changed after
    // the last update event.
    updateMySign();
    ReadableSign::readSign(&convo);
}

std::string ExhibitSign::promptText() const { return TransLoaderHalper::ToTrans("Read"); }

void ExhibitSign::onStart() {
    convo.name = "MuseumExhibitSign";
    convo.conversationTarget = CONVERSATION_TARGET::SIGN;
    updateMySign();
}

void ExhibitSign::onEnable() {
    // The base call puts the sign in the shared list; without it the player could not reach the
    // sign.
    MuseumReadable::onEnable();
    update_ = MuseumManager::onExhibitUpdate.subscribe(this, [this] { updateMySign(); });
}

void ExhibitSign::onDisable() {
    MuseumReadable::onDisable();
    // The subscribed callback holds `this`, so it must not outlive the sign's enabled time.
    MuseumManager::onExhibitUpdate.unsubscribe(update_);
}

// --- Counters: brass digits of seven bars each, on the plaque's face

namespace {

// Bars of a digit: top, upper left, upper right, middle, lower left, lower right, bottom.
constexpr std::array<std::uint8_t, 10> kBars = {0x77, 0x24, 0x5d, 0x6d, 0x2e, 0x6b, 0x7b, 0x25, 0x7f, 0x6f};

// `x` is the middle of the digit and y = 0 its bottom bar; the three level bars lie at 0, 0.13 and
// 0.26. `digit` indexes the table unchecked and must be 0 to 9.
void addDigit(MeshBuilder& shape, int digit, float x) {
    constexpr float w = 0.16f, h = 0.13f, t = 0.035f, d = 0.03f;
    const std::array<vec3, 7> at = {vec3(x, 2 * h, 0), vec3(x - w / 2, 1.5f * h, 0), vec3(x + w / 2, 1.5f * h, 0),
                                    vec3(x, h, 0),     vec3(x - w / 2, 0.5f * h, 0), vec3(x + w / 2, 0.5f * h, 0),
                                    vec3(x, 0, 0)};
    const ShapeStyle brass{vec4(0.72f, 0.52f, 0.18f, 1), vec4(0.96f, 0.79f, 0.27f, 1), 0, 0, false};
    for (int bar = 0; bar < 7; ++bar) {
        // The shift binds tighter than the mask, so this tests bit number `bar` of the digit's
        // entry, in the bar order given above the table.
        if (!(kBars[static_cast<std::size_t>(digit)] >> bar & 1)) continue;
        const bool across = bar == 0 || bar == 3 || bar == 6;
        const vec3 size = across ? vec3(w, t, d) : vec3(t, h, d);
        shape.bevelBox(glm::translate(mat4(1), at[static_cast<std::size_t>(bar)]), size, 0.01f, brass);
    }
}

} // namespace

void MuseumCounter::showNumber(int number) {
    // A minus sign would reach addDigit as a digit outside 0 to 9, so negative numbers are shown
    // as 0.
    number = std::max(number, 0);
    // The mesh is rebuilt only for a new number, or when the digits object does not exist yet or
    // is gone.
    if (number == shownNumber && digits_) return;
    shownNumber = number;
    if (Object* old = digits_.get()) old->destroy();
    const std::string text = std::to_string(number);
    MeshBuilder shape;
    // Centres the row on the plaque: three digits start at -0.24 and stand at -0.24, 0 and 0.24,
    // while a single digit stands at 0.
    const float step = 0.24f, left = -step * (static_cast<float>(text.size()) - 1) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) addDigit(shape, text[i] - '0', left + step * static_cast<float>(i));
    Object* digits = Scene::current().create("Digits", &object());
    digits->setLocalPosition(vec3(0, 0.86f, -0.08f));
    auto* renderer = digits->add<MeshRenderer>();
    renderer->mesh = shape.finish("museumDigits");
    renderer->castShadows = false;
    digits_ = digits;
}

// --- Frames

bool MuseumPainting::checkIfMuseumKeeperIsAtWork() {
    const NPCAI* keeper = MuseumManager::keeper();
    return keeper && keeper->isAtWork();
}

// True also means that a keeper exists, which is why callers use MuseumManager::keeper() without a
// null test after this check.
bool MuseumPainting::checkIfMuseumKeeperCanBeTalkedTo() {
    const NPCAI* keeper = MuseumManager::keeper();
    return keeper && ConversationManager::manage && !ConversationManager::IsConversationActive() &&
           keeper->IsValidConversationTargetForAnyPlayer();
}

// The order decides the words: a keeper who cannot be talked to, or is not there at all, gives the
// busy text, and "Closed" appears only for one who could talk but is not at work.
std::string MuseumPainting::keeperPrompt(const std::string& words) {
    if (!checkIfMuseumKeeperCanBeTalkedTo()) return TransLoaderHalper::ToTrans("The keeper is busy");
    if (!checkIfMuseumKeeperIsAtWork()) return TransLoaderHalper::ToTrans("Closed");
    return TransLoaderHalper::ToTrans(words);
}

// A guest's own album plays no part in the choice. A host with saved photos at an empty frame gets
// "MuseumFrameEmptyWithAlbum"; with none saved, "MuseumFrameEmptyNoAlbum".
std::string MuseumPainting::conversationFor(bool host, bool hasSavedPhotos, bool frameHoldsPhoto) {
    if (!host) return frameHoldsPhoto ? "MuseumFrameGuestPhoto" : "MuseumFrameGuestEmpty";
    if (hasSavedPhotos) return frameHoldsPhoto ? "MuseumFramePhotoWithAlbum" : "MuseumFrameEmptyWithAlbum";
    return frameHoldsPhoto ? "MuseumFramePhotoNoAlbum" : "MuseumFrameEmptyNoAlbum";
}

namespace {
/// The picture's face inside the gilt border, a hair in front of the cream canvas.
std::shared_ptr<Mesh> paintingFace() {
    // Built once and shared by all frames, so a change to this mesh would show in each of them. It
    // measures 1.25 by 1.
    static std::shared_ptr<Mesh> face = [] {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "museumPainting";
        constexpr float w = 0.625f, h = 0.5f;
        mesh->positions = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
        mesh->normals.assign(4, glm::vec3(0, 0, -1));
        // A picture's first row is its top.
        mesh->uv0 = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        mesh->subMeshes = {{0, 2, 1, 0, 3, 2}};
        mesh->changed();
        return mesh;
    }();
    return face;
}
} // namespace

// A frame number out of range is treated like a frame without a picture. The face is hidden rather
// than destroyed, so the next picture can use it again.
void MuseumPainting::updatePainting() {
    const std::shared_ptr<Texture> picture =
        paintingNo >= 0 && paintingNo < MuseumManager::frameCount
            ? MuseumManager::paintingsOnDisplay[static_cast<std::size_t>(paintingNo)]
            : nullptr;
    if (!picture) {
        if (Object* face = face_.get()) face->setActive(false);
        return;
    }
    if (!face_) {
        Object* face = Scene::current().create("Painting", &object());
        face->setLocalPosition(glm::vec3(0, 0, -0.045f));
        auto* renderer = face->add<MeshRenderer>();
        renderer->mesh = paintingFace();
        // Each frame gets its own material because the mesh is shared and the picture is set on
        // the material.
        auto material = std::make_shared<Material>(ShaderKind::Unlit, "museumPainting");
        material->doubleSided = true;
        material->castsShadows = false;
        renderer->sharedMaterials = {material};
        renderer->castShadows = false;
        face_ = face;
    }
    face_->setActive(true);
    // Set on every call, since an existing face may still carry the frame's former picture.
    if (auto* renderer = face_->get<MeshRenderer>()) renderer->material(0).setMainTexture(picture);
}

void MuseumPainting::askAboutPainting() {
    if (!checkIfMuseumKeeperCanBeTalkedTo() || !checkIfMuseumKeeperIsAtWork()) return;
    // The host may choose one of its own photos for the frame; guests hear about what hangs there.
    const bool host = Network::isHost() || !Network::isActive();
    // The frame's number is handed over before the talk begins, so that it is in place when the
    // conversation runs.
    if (ConversationManager* runner = ConversationManager::manage) runner->SetTalkingAboutPhotoId(paintingNo);
    if (const ConversationObject* talk = ConversationAssets::get(
            conversationFor(host, PhotoManager::savedPhotoCount() > 0, MuseumManager::frameHoldsPhoto(paintingNo))))
        MuseumManager::keeper()->TalkToNPC(talk);
}

std::string MuseumPainting::promptText() const { return keeperPrompt("Check"); }

// --- The keeper's desk

void MuseumKeeperDesk::read() {
    // The prompt is shown even when the keeper is busy or away, so the press has to test again;
    // the first test also guards the use of keeper() below.
    if (!MuseumPainting::checkIfMuseumKeeperCanBeTalkedTo() || !MuseumPainting::checkIfMuseumKeeperIsAtWork()) return;
    if (const ConversationObject* talk = MuseumManager::keeperConversation()) MuseumManager::keeper()->TalkToNPC(talk);
}

std::string MuseumKeeperDesk::promptText() const { return MuseumPainting::keeperPrompt("Donate"); }

} // namespace fm

namespace fm {

// Passes no conversation of its own, only the flag, unlike the exhibit signs, which hand over
// their text.
void CompetitionLogBook::read() { ReadableSign::readSign(nullptr, true); }

std::string CompetitionLogBook::promptText() const { return TransLoaderHalper::ToTrans("Read"); }

} // namespace fm

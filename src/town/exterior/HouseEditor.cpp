/*
 * Runs the window in which a player restyles a house, and the payment that raises a guest house.
 * Using the kit in front of a house stores its tile in currentlyEditing and starts a conversation;
 * openWindow copies that house's record into dummyExterior. Presses change this copy and draw it
 * on the house, so the record stays as it was until applyButton sends the new look and takes a
 * kit. closeWindow draws the stored record again. Static methods reach the editor through `edit`,
 * which onCreate sets and onDestroy clears.
 */
#include "town/exterior/HouseEditor.h"

#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RayTester.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiImage.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "town/houses/HouseDetails.h"
#include "town/houses/HouseManager.h"
#include "town/moving/BuildingManager.h"
#include "ui/journal/MenuButtonsTop.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(HouseEditor)

HouseEditor* HouseEditor::edit = nullptr;

namespace {

using Part = PlayerHouseExterior::houseParts;
constexpr vec4 kCream{0.988f, 0.957f, 0.89f, 1}, kInk{0.169f, 0.137f, 0.125f, 1}, kTeal{0.184f, 0.561f, 0.616f, 1},
    kPale{1.0f, 0.984f, 0.945f, 1};

std::string tr(std::string_view english) { return TransLoaderHalper::ToTrans(std::string(english)); }

UiRect* rectOn(Object* o, vec2 anchorMin, vec2 anchorMax, vec2 pivot, vec2 position, vec2 size) {
    return UiRect::addTo(o, anchorMin, anchorMax, pivot, position, size);
}

// The label is anchored across its parent's top edge, so extent.x is added to the parent's width
// (-40 leaves 20 free on each side) and a negative position.y moves it down. Words too long for
// the space shrink from `size` towards 10.
Text* label(Object* parent, const std::string& words, float size, bool bold, vec2 position, vec2 extent,
            TextAlign align = TextAlign::Left) {
    Object* o = Scene::current().create("Label", parent);
    rectOn(o, {0, 1}, {1, 1}, {0.5f, 1}, position, extent);
    auto* text = o->add<Text>();
    text->text = words;
    text->size = size;
    text->bold = bold;
    text->color = kInk;
    text->align = align;
    text->valign = TextVAlign::Middle;
    text->autoSize = true;
    text->minSize = 10;
    text->maxSize = size;
    text->raycastTarget = false;
    return text;
}

/// A rounded button of the window with a label; the swatch image is returned through `swatch`.
Button* makeButton(Object* parent, const std::string& words, vec2 size, vec4 colour, UiImage** swatch = nullptr) {
    Scene& scene = Scene::current();
    Object* o = scene.create("Button", parent);
    o->add<UiRect>()->sizeDelta = size;
    UiImage* back = o->add<UiImage>();
    back->color = colour;
    back->cornerRadius = 12;
    // showPatterns keeps this image so that pressPaint can recolour a button without building the
    // row again.
    if (swatch) *swatch = back;
    Button* button = o->add<Button>();
    if (!words.empty()) {
        Object* t = scene.create("Text", o);
        rectOn(t, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -4});
        auto* text = t->add<Text>();
        text->text = words;
        text->size = 17;
        text->color = kInk;
        text->align = TextAlign::Center;
        text->valign = TextVAlign::Middle;
        text->autoSize = true;
        text->minSize = 9;
        text->maxSize = 17;
        // The words lie over the button's face, so they are left out of pointer tests and the
        // press reaches the button.
        text->raycastTarget = false;
    }
    return button;
}

/// A row of buttons laid left to right from `x0`, wrapping after `perRow`.
Object* row(Object* parent, const char* name, float top, float height) {
    Object* o = Scene::current().create(name, parent);
    // In the 500 wide card, -36 leaves a row 464 wide. The widest line of buttons, five tabs of 84
    // with gaps of 8, takes 452 of it.
    rectOn(o, {0, 1}, {1, 1}, {0.5f, 1}, {0, top}, {-36, height});
    return o;
}

// Lays a button by its index, counted from the parent's top left corner. With four per row, size
// 104 by 44 and gap 8, index 5 falls in the second column of the second line, at x 112 and y -52.
// perRow must not be zero, as it divides the index.
void placeInRow(Button& b, int index, int perRow, vec2 size, float gap) {
    auto* r = b.object().get<UiRect>();
    r->anchorMin = r->anchorMax = {0, 1};
    r->pivot = {0, 1};
    r->anchoredPosition = {static_cast<float>(index % perRow) * (size.x + gap),
                           -static_cast<float>(index / perRow) * (size.y + gap)};
    r->sizeDelta = size;
}

// Destroys the button objects before dropping the refs, so a row can be filled anew. An entry
// whose button is already gone is passed over.
void clearButtons(std::vector<Ref<Button>>& buttons) {
    for (Ref<Button>& b : buttons)
        if (b) b->object().destroy();
    buttons.clear();
}

// The trim has patterns but no shape to choose, so it falls to -1, an index no button has, and
// markChosen then marks none.
int choiceOf(const HouseExterior& e, Part part) {
    switch (part) {
    case Part::houseBase:
        return e.houseBase;
    case Part::door:
        return e.door;
    case Part::window:
        return e.windows;
    case Part::roof:
        return e.roof;
    case Part::fence:
        return e.fence;
    default:
        return -1;
    }
}

// Windows, door and fence have no pattern field of their own and give -1. Keep this in step with
// the surfaces pressPattern writes to.
int patternOf(const HouseExterior& e, Part part) {
    switch (part) {
    case Part::houseBase:
        return e.wallMat;
    case Part::houseDetailsColor:
        return e.houseMat;
    case Part::roof:
        return e.roofMat;
    default:
        return -1;
    }
}

// Parts other than the roof and the trim fall back to the wall colour. The result refers into `e`,
// so it must not outlive that record.
const std::string& tintOf(const HouseExterior& e, Part part) {
    return part == Part::roof ? e.roofColor : part == Part::houseDetailsColor ? e.houseColor : e.wallColor;
}

// Requests such as CmdUpdateHouseExterior are made through the local player's body. The result is
// null while there is no local player, so callers test it.
CharMovement* localBody() {
    CharInteract* local = CharInteract::local();
    return local ? local->myMove.get() : nullptr;
}

} // namespace

void HouseEditor::onCreate() {
    edit = this;
    buildWindow();
}

void HouseEditor::onDestroy() {
    // The pointer is cleared only while it still names this editor, so destroying an older one
    // does not unhook a newer one.
    if (edit == this) edit = nullptr;
}

// --- The window, built once and shown over the right of the screen so the house stays in view.
void HouseEditor::buildWindow() {
    // Tabs, surfaces and paints are made here once. The option and pattern rows stay empty until
    // showOptions and showPatterns fill them, because their buttons depend on the part being
    // shown.
    Scene& scene = Scene::current();
    Object* root = scene.create("HouseEditorCanvas", &object());
    rectOn(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root->add<Canvas>()->sortOrder = 16;
    root->add<UiRayTester>();
    window_ = root;

    Object* card = scene.create("Card", root);
    rectOn(card, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {500, 660});
    UiImage* back = card->add<UiImage>();
    back->color = kCream;
    back->cornerRadius = 26;
    back->shadow = true;
    back->raycastTarget = true;

    label(card, tr("Style your house"), 28, true, {0, -16}, {-40, 40}, TextAlign::Center);

    // The kinds of part, as tabs.
    const std::pair<Part, const char*> kinds[] = {{Part::houseBase, "Walls"},
                                                  {Part::roof, "Roof"},
                                                  {Part::window, "Windows"},
                                                  {Part::door, "Door"},
                                                  {Part::fence, "Fence"}};
    Object* tabRow = row(card, "Tabs", -64, 44);
    int i = 0;
    for (const auto& [part, name] : kinds) {
        Button* b = makeButton(tabRow, tr(name), {84, 44}, kPale);
        placeInRow(*b, i++, 5, {84, 44}, 8);
        // A lambda can capture a structured binding only from C++20 on; a plain copy works before
        // that too.
        const Part p = part;
        b->clicked.subscribe(this, [this, p] { showOptions(p); });
        // Stored in the order of `kinds`, which tabButton repeats in a list of its own to find a
        // part's tab. A kind added or moved here must be changed there too.
        tabs_.emplace_back(b);
    }
    optionRow_ = row(card, "Options", -120, 100);

    // Patterns and paints: first which surface they change.
    const std::pair<Part, const char*> surfaces[] = {
        {Part::houseBase, "Wall pattern"}, {Part::houseDetailsColor, "Trim pattern"}, {Part::roof, "Roof pattern"}};
    Object* surfaceRow = row(card, "Surfaces", -232, 40);
    i = 0;
    for (const auto& [part, name] : surfaces) {
        Button* b = makeButton(surfaceRow, tr(name), {142, 40}, kPale);
        placeInRow(*b, i++, 3, {142, 40}, 8);
        const Part p = part;
        b->clicked.subscribe(this, [this, p] { showPatterns(p); });
        // paintTabButton depends on the order of `surfaces` in the same way.
        paintTabs_.emplace_back(b);
    }
    patternTitle_ = label(card, "", 18, true, {0, -280}, {-40, 26});
    patternRow_ = row(card, "Patterns", -310, 96);
    paintRow_ = row(card, "Paints", -414, 100);
    // One set of paint buttons serves all three surfaces: the handler carries just the paint's
    // index, and pressPaint looks at currentlyPainting to decide whose colour changes.
    for (int paint = 0; paint < static_cast<int>(PlayerHouseExterior::kPaints.size()); ++paint) {
        UiImage* swatch = nullptr;
        const vec3 c = PlayerHouseExterior::tintOf(PlayerHouseExterior::kPaints[static_cast<std::size_t>(paint)]);
        Button* b = makeButton(paintRow_.get(), "", {64, 44}, vec4(c, 1), &swatch);
        placeInRow(*b, paint, 6, {64, 44}, 8);
        b->clicked.subscribe(this, [this, paint] { pressPaint(paint); });
        paints_.emplace_back(b);
    }

    // The name, then done and close.
    label(card, tr("Name"), 18, true, {0, -524}, {-40, 26});
    Object* field = scene.create("Name", card);
    rectOn(field, {0, 1}, {1, 1}, {0.5f, 1}, {0, -552}, {-36, 40});
    UiImage* fieldBack = field->add<UiImage>();
    fieldBack->color = kPale;
    fieldBack->cornerRadius = 10;
    Object* fieldText = scene.create("Text", field);
    rectOn(fieldText, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -6});
    Text* typed = fieldText->add<Text>();
    typed->size = 20;
    typed->color = kInk;
    typed->valign = TextVAlign::Middle;
    typed->wrap = false;
    typed->raycastTarget = false;
    name_ = field->add<TextField>();
    name_->label = typed;
    // applyButton applies the same limit once more before the name is sent.
    name_->characterLimit = static_cast<int>(HouseManager::kLongestName);

    Object* bottom = row(card, "Controls", -604, 48);
    close_ = makeButton(bottom, tr("Close"), {140, 48}, kPale);
    placeInRow(*close_, 0, 2, {140, 48}, 0);
    done_ = makeButton(bottom, tr("Done"), {140, 48}, vec4(kTeal.x, kTeal.y, kTeal.z, 1));
    auto* doneRect = done_->object().get<UiRect>();
    // Anchors and pivot share the row's top right corner, so a zero offset puts Done at the far
    // end from Close.
    doneRect->anchorMin = doneRect->anchorMax = doneRect->pivot = {1, 1};
    doneRect->anchoredPosition = {0, 0};
    close_->clicked.subscribe(this, [this] { closeWindow(); });
    done_->clicked.subscribe(this, [this] { applyButton(); });
    // Hidden until openWindow finds a record to edit.
    root->setActive(false);
}

// Rebuilds the option row for one kind of part. Walls and roof also move the patterns and paints
// to their surface. Windows, door and fence leave currentlyPainting alone, so a paint pressed on
// their pages still goes to the surface picked last.
void HouseEditor::showOptions(Part part) {
    optionsShown = part;
    clearButtons(options_);
    const int count = PlayerHouseExterior::optionCount(part);
    for (int index = 0; index < count; ++index) {
        Button* b = makeButton(optionRow_.get(), tr(PlayerHouseExterior::optionName(part, index)), {104, 44}, kPale);
        placeInRow(*b, index, 4, {104, 44}, 8);
        b->clicked.subscribe(this, [this, part, index] { pressOption(part, index); });
        options_.emplace_back(b);
    }
    // The walls' and roof's pages bring their own patterns with them.
    if (part == Part::houseBase || part == Part::roof) showPatterns(part);
    // For windows, door and fence this is the only marking; for walls and roof showPatterns has
    // already done one.
    markChosen();
}

// Rebuilds the pattern row for one surface and makes it the one pressPattern and pressPaint
// change. It can be called without showOptions, as the surface buttons do, so the option row may
// show a different part.
void HouseEditor::showPatterns(Part part) {
    currentlyPainting = part;
    clearButtons(patterns_);
    // These refs name images on the buttons just destroyed, so they are dropped with them and
    // pressPaint meets only the new ones.
    patternSwatches_.clear();
    const int count = PlayerHouseExterior::patternCount(part);
    // Two functions share a name here: the inner tintOf picks the paint string the record holds
    // for the part, and PlayerHouseExterior's turns that string into a colour.
    const vec3 tint = PlayerHouseExterior::tintOf(tintOf(dummyExterior, part));
    for (int index = 0; index < count; ++index) {
        UiImage* swatch = nullptr;
        Button* b = makeButton(patternRow_.get(), tr(PlayerHouseExterior::patternName(part, index)), {140, 40},
                               vec4(tint, 1), &swatch);
        placeInRow(*b, index, 3, {140, 40}, 8);
        b->clicked.subscribe(this, [this, index] { pressPattern(index); });
        patterns_.emplace_back(b);
        patternSwatches_.emplace_back(swatch);
    }
    if (patternTitle_)
        patternTitle_->text = tr(part == Part::roof                ? "Roof pattern and paint"
                                 : part == Part::houseDetailsColor ? "Trim pattern and paint"
                                                                   : "Wall pattern and paint");
    markChosen();
}

// Works out each mark afresh from dummyExterior, optionsShown and currentlyPainting, and keeps no
// memory of what was marked before. Whoever changes one of these three has to call it afterwards.
void HouseEditor::markChosen() {
    // The chosen option and pattern stand out in teal; the others stay pale (patterns keep their paint).
    const int chosen = choiceOf(dummyExterior, optionsShown);
    for (int i = 0; i < static_cast<int>(options_.size()); ++i)
        if (auto* image = options_[static_cast<std::size_t>(i)]->object().get<UiImage>())
            image->color = i == chosen ? vec4(0.62f, 0.84f, 0.86f, 1) : kPale;
    const vec4 picked(0.62f, 0.84f, 0.86f, 1);
    for (const Part p : {Part::houseBase, Part::roof, Part::window, Part::door, Part::fence})
        if (Button* tab = tabButton(p))
            if (auto* image = tab->object().get<UiImage>()) image->color = p == optionsShown ? picked : kPale;
    for (const Part p : {Part::houseBase, Part::houseDetailsColor, Part::roof})
        if (Button* tab = paintTabButton(p))
            if (auto* image = tab->object().get<UiImage>()) image->color = p == currentlyPainting ? picked : kPale;
    // Patterns are marked by bold words, since their background is taken up by the paint.
    const int pattern = patternOf(dummyExterior, currentlyPainting);
    for (int i = 0; i < static_cast<int>(patterns_.size()); ++i)
        if (auto* text = patterns_[static_cast<std::size_t>(i)]->object().getInChildren<Text>())
            text->bold = i == pattern;
}

// --- The kit
int HouseEditor::kitItemId() const {
    const Inventory* catalogue = Inventory::instance();
    return catalogue ? catalogue->idOfKey(houseKitItem) : -1;
}

// Returns the origin tile of the nearest house found ahead, or (-1, -1). The points are tried from
// near to far and the first match wins, so a house behind another is not picked.
ivec2 HouseEditor::houseInFront(vec3 feet, vec3 forward) {
    const WorldManager* world = WorldManager::instance();
    if (!world || world->onTileMap.empty()) return {-1, -1};
    // Looking up or down must not shorten the reach, so the direction is flattened first. One
    // pointing straight up has no length left, and normalizing it would divide by zero.
    forward.y = 0;
    if (glm::length(forward) < 1e-4f) return {-1, -1};
    forward = glm::normalize(forward);
    // The door step and the fence stand a little out from the walls: look a few steps ahead.
    for (float reach : {2.0f, 3.0f, 4.0f, 5.0f}) {
        const vec3 point = feet + forward * reach;
        if (!WorldManager::isPositionOnMap(point)) continue;
        const ivec2 tile = WorldManager::tileOf(point);
        // A house covers several tiles, but its record and status are looked up by its origin, so
        // the tile that was hit is led back to that one.
        const vec2 origin = world->findMultiTileObjectPos(tile.x, tile.y);
        const int ox = static_cast<int>(origin.x), oy = static_cast<int>(origin.y);
        if (!WorldManager::isPositionOnMap(ox, oy)) continue;
        const TileObjectSettings* rules = world->settingsOf(world->onTileMap(ox, oy));
        // Something without a drawn exterior does not end the search; the next point further out
        // is tried.
        if (rules && rules->hasHouseDisplay && rules->houseDisplay.drawnExterior) return {ox, oy};
    }
    return {-1, -1};
}

// Returns true once the player is outdoors with the kit in hand and a house ahead has been picked,
// even when no conversation is found to start. In the other cases nothing is picked and
// currentlyEditing keeps its value.
bool HouseEditor::useAhead(Object& player) {
    HouseEditor* editor = edit;
    ConversationManager* talk = ConversationManager::manage;
    const auto* hands = player.get<CharPickUp>();
    if (!editor || !talk || !NPCManager::sign || !hands || editor->kitItemId() < 0 ||
        hands->heldItemId() != editor->kitItemId())
        return false;
    if (const auto* equip = player.get<CharInteract>(); equip && equip->IsInside()) return false;
    const ivec2 house = houseInFront(player.position(), player.forward());
    if (house.x < 0) return false;
    // The house is picked before the talk starts, because openWindow and ReturnUpgradeText both
    // read currentlyEditing.
    editor->setCurrentlyEditing(house.x, house.y);
    // houseInFront gives a tile only when there is a world, so the pointer needs no test here.
    // Status 1 is read as an upgrade under way and leads to the other conversation.
    const WorldManager* world = WorldManager::instance();
    const bool upgrading = world->onTileStatusMap(house.x, house.y) == 1;
    if (const ConversationObject* said =
            ConversationAssets::get(upgrading ? editor->confirmConvoWhenUpgrading : editor->confirmConvo))
        talk->TalkToNPC(NPCManager::sign.get(), said, false, true);
    return true;
}

// A negative x is how the other methods tell that no house is picked. The pair is stored as given,
// but a record is asked for only when the tile is on the map.
void HouseEditor::setCurrentlyEditing(int xPos, int yPos) {
    currentlyEditing = {xPos, yPos};
    // The record is made when missing; a guest asks the host for it at the same time.
    if (HouseManager* houses = HouseManager::manage; houses && WorldManager::isPositionOnMap(xPos, yPos))
        houses->getHouseExterior(xPos, yPos);
}

// Unlike setCurrentlyEditing this does not create a record, so the result can be null even with a
// house picked. It is looked up on each call instead of being kept, so callers work with the
// record as it is now.
HouseExterior* HouseEditor::editedRecord() const {
    HouseManager* houses = HouseManager::manage;
    if (!houses || currentlyEditing.x < 0) return nullptr;
    return houses->getHouseExteriorIfItExists(currentlyEditing.x, currentlyEditing.y);
}

// Finds the house by the record's own position and not by currentlyEditing, so it still works
// after closeWindow has cleared that. The level comes from the display. A house that is not on
// display is left alone.
void HouseEditor::drawOnHouse(const HouseExterior& record) const {
    const HouseManager* houses = HouseManager::manage;
    DisplayPlayerHouseTiles* display = houses ? houses->findHousesOnDisplay(record.xPos, record.yPos) : nullptr;
    if (auto* drawn = display ? display->object().get<PlayerHouseExterior>() : nullptr)
        drawn->setExterior(record, display->houseLevel);
}

void HouseEditor::openWindow() {
    // With no house picked by the kit, the player's own house is taken.
    if (currentlyEditing.x < 0)
        if (const HouseExterior* own = HouseManager::manage ? HouseManager::manage->getPlayerHouseExterior() : nullptr)
            currentlyEditing = {own->xPos, own->yPos};
    const HouseExterior* record = editedRecord();
    if (!record || !window_) {
        // The pick is dropped on failure, so the next call can fall back on the player's own house
        // again.
        currentlyEditing = {-1, -1};
        return;
    }
    // Copied before showOptions runs, since the marks and tints it sets are read from this copy.
    dummyExterior = *record;
    windowOpen = true;
    window_->setActive(true);
    if (name_) name_->setText(record->houseName);
    showOptions(Part::houseBase);
    drawOnHouse(dummyExterior);
    if (SoundManager::Instance) SoundManager::Instance->soundOnOpenWindow();
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closed = false;
}

void HouseEditor::closeWindow() {
    // A second call does nothing, so the sound and the redraw happen once for each opening.
    if (!windowOpen) return;
    windowOpen = false;
    // Typing is ended before the window goes, so a hidden field is not left with the focus.
    if (name_ && name_->focused()) name_->endEdit();
    if (window_) window_->setActive(false);
    // The house shows its own record again: what was only tried on goes.
    if (const HouseExterior* record = editedRecord()) drawOnHouse(*record);
    // Cleared after the redraw, because editedRecord needs it to find the house.
    currentlyEditing = {-1, -1};
    if (SoundManager::Instance) SoundManager::Instance->soundOnCloseWindow();
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(0.15f);
}

std::string HouseEditor::typedName() const { return name_ ? name_->text : dummyExterior.houseName; }

void HouseEditor::applyButton() {
    HouseExterior* record = editedRecord();
    Inventory* pockets = Inventory::instance();
    // Without an open window, a record or the pockets, nothing is sent and no kit is taken.
    if (!windowOpen || !record || !pockets) return closeWindow();
    std::string name = typedName();
    if (name.size() > HouseManager::kLongestName) name.resize(HouseManager::kLongestName);
    dummyExterior.houseName = name;
    // Only the look is the editor's to change: where the house is, whose it is and its level stay.
    HouseExterior sent = *record;
    // `sent` starts from the record as it stands now, not from the copy made at opening. Whatever
    // changed meanwhile in the fields not listed here is kept and not set back to an older value.
    // A new field of the look has to be added to this list, or the choice is lost on Done.
    sent.roof = dummyExterior.roof;
    sent.houseBase = dummyExterior.houseBase;
    sent.windows = dummyExterior.windows;
    sent.door = dummyExterior.door;
    sent.fence = dummyExterior.fence;
    sent.wallMat = dummyExterior.wallMat;
    sent.wallColor = dummyExterior.wallColor;
    sent.roofMat = dummyExterior.roofMat;
    sent.roofColor = dummyExterior.roofColor;
    sent.houseMat = dummyExterior.houseMat;
    sent.houseColor = dummyExterior.houseColor;
    sent.houseName = dummyExterior.houseName;
    if (CharMovement* body = localBody()) body->CmdUpdateHouseExterior(sent);
    pockets->removeAmountOfItem(kitItemId(), 1);
    // The slot in hand may have held the kit just taken, so it is equipped anew.
    pockets->equipNewSelectedSlot();
    // Closing redraws the stored record, which still has the old look, so the new one has to be
    // drawn after this call and not before.
    closeWindow();
    // Until the host's word comes back, the house keeps showing what was chosen.
    drawOnHouse(sent);
}

// Writes the index into the copy's field for the part, then marks and draws. A part without
// options is turned away by the range test or by the default case, before anything is redrawn.
void HouseEditor::pressOption(Part part, int index) {
    if (!windowOpen || index < 0 || index >= PlayerHouseExterior::optionCount(part)) return;
    switch (part) {
    case Part::houseBase:
        dummyExterior.houseBase = index;
        break;
    case Part::door:
        dummyExterior.door = index;
        break;
    case Part::window:
        dummyExterior.windows = index;
        break;
    case Part::roof:
        dummyExterior.roof = index;
        break;
    case Part::fence:
        dummyExterior.fence = index;
        break;
    default:
        return;
    }
    markChosen();
    drawOnHouse(dummyExterior);
}

void HouseEditor::pressPattern(int index) {
    // The index belongs to the surface showPatterns laid out last, so it is checked against that
    // surface's count.
    if (!windowOpen || index < 0 || index >= PlayerHouseExterior::patternCount(currentlyPainting)) return;
    if (currentlyPainting == Part::houseBase)
        dummyExterior.wallMat = index;
    else if (currentlyPainting == Part::roof)
        dummyExterior.roofMat = index;
    else if (currentlyPainting == Part::houseDetailsColor)
        dummyExterior.houseMat = index;
    markChosen();
    drawOnHouse(dummyExterior);
}

// Stores the paint's string from kPaints and not a colour; PlayerHouseExterior::tintOf turns it
// into one for the swatches. markChosen is not called, as paint buttons carry no mark.
void HouseEditor::pressPaint(int paint) {
    if (!windowOpen || paint < 0 || paint >= static_cast<int>(PlayerHouseExterior::kPaints.size())) return;
    const std::string tint(PlayerHouseExterior::kPaints[static_cast<std::size_t>(paint)]);
    if (currentlyPainting == Part::houseBase)
        dummyExterior.wallColor = tint;
    else if (currentlyPainting == Part::roof)
        dummyExterior.roofColor = tint;
    else if (currentlyPainting == Part::houseDetailsColor)
        dummyExterior.houseColor = tint;
    // The pattern buttons take the paint, so the player sees each pattern in it.
    for (const Ref<UiImage>& swatch : patternSwatches_)
        if (swatch) swatch->color = vec4(PlayerHouseExterior::tintOf(tint), 1);
    drawOnHouse(dummyExterior);
}

Button* HouseEditor::doneButton() const { return done_.get(); }
Button* HouseEditor::closeButton() const { return close_.get(); }
TextField* HouseEditor::nameField() const { return name_.get(); }

// An index outside the row gives null. The row holds the buttons of the part in optionsShown, so
// the same index names another choice after a change of tab.
Button* HouseEditor::optionButton(int index) const {
    return index >= 0 && index < static_cast<int>(options_.size()) ? options_[static_cast<std::size_t>(index)].get()
                                                                   : nullptr;
}
Button* HouseEditor::patternButton(int index) const {
    return index >= 0 && index < static_cast<int>(patterns_.size()) ? patterns_[static_cast<std::size_t>(index)].get()
                                                                    : nullptr;
}
Button* HouseEditor::paintButton(int index) const {
    return index >= 0 && index < static_cast<int>(paints_.size()) ? paints_[static_cast<std::size_t>(index)].get()
                                                                  : nullptr;
}
Button* HouseEditor::tabButton(Part part) const {
    const Part order[] = {Part::houseBase, Part::roof, Part::window, Part::door, Part::fence};
    // The part's place in the list is its place in tabs_. Testing the size as well gives null
    // while the tabs are not built yet.
    for (std::size_t i = 0; i < std::size(order) && i < tabs_.size(); ++i)
        if (order[i] == part) return tabs_[i].get();
    return nullptr;
}
Button* HouseEditor::paintTabButton(Part part) const {
    const Part order[] = {Part::houseBase, Part::houseDetailsColor, Part::roof};
    for (std::size_t i = 0; i < std::size(order) && i < paintTabs_.size(); ++i)
        if (order[i] == part) return paintTabs_[i].get();
    return nullptr;
}

// --- Raising a guest house
int HouseEditor::guestHouseNextStage(int xPos, int yPos) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(xPos, yPos)) return -1;
    const int id = world->onTileMap(xPos, yPos);
    const TileObjectSettings* house = world->settingsOf(id);
    if (!house || !house->hasHouseDisplay || house->houseDisplay.isPlayerHouse || house->growthStages <= 0) return -1;
    // Status 1 is an upgrade already begun; without this test the same stage could be paid for
    // twice.
    if (world->onTileStatusMap(xPos, yPos) == 1) return -1;
    // The building on the move is known by its object id, not its tile, so the comparison is with
    // the id standing here.
    if (const NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && sharer->movingBuilding.get() == id)
        return -1;
    // The next stage is named by a key in the growth settings, and it counts only if that object
    // is shown as a house too.
    const int next = ObjectTables::objectId(house->growth.changeToWhenGrown);
    const TileObjectSettings* grown = world->settingsOf(next);
    return grown && grown->hasHouseDisplay ? next : -1;
}

// Chooses among four conversations, and the order of the tests matters. guestHouseNextStage can
// also give -1 for a building on the move, so the move is tested first; otherwise the player could
// be told that there is no upgrade.
const ConversationObject* HouseEditor::ReturnUpgradeText() {
    const HouseEditor* editor = edit;
    const WorldManager* world = WorldManager::instance();
    if (!editor || !world) return nullptr;
    const ivec2 at = editor->currentlyEditing;
    // A tile off the map becomes -1, which skips the moving test and ends in the answer that no
    // upgrade is available.
    const int id = WorldManager::isPositionOnMap(at.x, at.y) ? world->onTileMap(at.x, at.y) : -1;
    const BuildingManager* moves = BuildingManager::manage;
    if (id >= 0 && moves && moves->currentlyMoving == id) return ConversationAssets::get(editor->beingMoved);
    if (guestHouseNextStage(at.x, at.y) < 0) return ConversationAssets::get(editor->noUpgradeAvaliable);
    const Inventory* pockets = Inventory::instance();
    // A wallet holding exactly the price is enough, which agrees with the payment's test for less
    // than the price.
    const bool canPay = pockets && pockets->wallet >= kGuestHouseUpgradeCost;
    return ConversationAssets::get(canPay ? editor->upgradeAvaliableWithEnoughMoney
                                          : editor->upgradeAvaliableNotEnoughMoney);
}

// Repeats the tests behind ReturnUpgradeText, since the wallet or the house may have changed
// during the talk. Without an editor, pockets or a local body it returns before money is taken.
void HouseEditor::TakePaymentAndSetBuildingToUpgrade() {
    HouseEditor* editor = edit;
    Inventory* pockets = Inventory::instance();
    CharMovement* body = localBody();
    if (!editor || !pockets || !body) return;
    const ivec2 at = editor->currentlyEditing;
    // Nobody pays for what cannot be raised, or without the money.
    if (guestHouseNextStage(at.x, at.y) < 0 || pockets->wallet < kGuestHouseUpgradeCost) return;
    // The price is made a signed 64-bit number before the minus is applied, so negating it cannot
    // wrap round.
    pockets->changeWallet(-static_cast<std::int64_t>(kGuestHouseUpgradeCost), true);
    body->CmdUpgradeGuestHouse(at.x, at.y);
}

// --- What stands inside a house
bool HouseEditor::IsOnHouseMap(int xPos, int yPos, int xSize, int ySize) {
    // The sizes are exclusive: in a house 10 cells wide, x 9 is inside and x 10 is not.
    return xPos >= 0 && xPos < xSize && yPos >= 0 && yPos < ySize;
}

bool HouseEditor::IsTileObjectWallObject(int tileObjectId) const {
    // Negative ids stand for no object. They are refused before the search, so an empty cell
    // cannot match a key whose own lookup gives a negative id.
    if (tileObjectId < 0) return false;
    return std::any_of(interiorWallObjects.begin(), interiorWallObjects.end(),
                       [&](const std::string& key) { return ObjectTables::objectId(key) == tileObjectId; });
}

// Tells whether the piece at a cell has a wall object directly at its back. Wall objects
// themselves give false, and so do pieces that neither take a rotation from the map nor cover
// several tiles.
bool HouseEditor::IsWallBehindThisObject(const HouseDetails& house, int xPos, int yPos, int xSize, int ySize) const {
    if (!IsOnHouseMap(xPos, yPos, xSize, ySize) || !house.isCell(xPos, yPos)) return false;
    const int id = house.houseMapOnTile(xPos, yPos);
    if (id < 0 || IsTileObjectWallObject(id)) return false;
    const WorldManager* world = WorldManager::instance();
    const TileObjectSettings* rules = world ? world->settingsOf(id) : nullptr;
    if (!rules || (!rules->getRotationFromMap && !rules->isMultiTileObject)) return false;
    ivec2 behind;
    // The rotation picks the neighbour at the back: for a piece at (3, 4), 1 looks at (3, 5), 2 at
    // (4, 4), 3 at (2, 4) and 4 at (3, 3). Other values give false.
    switch (house.houseMapRotation(xPos, yPos)) {
    case 1:
        behind = {xPos, yPos + 1};
        break;
    case 2:
        behind = {xPos + 1, yPos};
        break;
    case 3:
        behind = {xPos - 1, yPos};
        break;
    case 4:
        behind = {xPos, yPos - 1};
        break;
    default:
        return false;
    }
    // For a piece with its back to the edge of the map there is no cell to look at, so the answer
    // is false: only objects listed in interiorWallObjects count as walls here.
    if (!IsOnHouseMap(behind.x, behind.y, xSize, ySize) || !house.isCell(behind.x, behind.y)) return false;
    return IsTileObjectWallObject(house.houseMapOnTile(behind.x, behind.y));
}

} // namespace fm

// The parts of the map screen, built once: the map itself (frame, mask, the layer that pans and zooms
// with the picture, the markers and the arrows), the full page that holds it while open, and the
// corner circle that holds it the rest of the time.
#include "engine/scene/Scene.h"
#include "engine/ui/Mask.h"
#include "presentation/map/RenderMap.h"
#include "progression/ProgressUi.h"
#include "ui/journal/MenuButtonsTop.h"

namespace fm {

using namespace progressui;

namespace {

const glm::vec4 kMapInk{0.196f, 0.176f, 0.204f, 1};
const glm::vec4 kCursorColour{0.99f, 0.97f, 0.92f, 1};
const glm::vec4 kSideCard{0.965f, 0.918f, 0.816f, 1};
// Width of the corner circle. The map window starts at four times this, 544 units square.
constexpr float kCircle = 136;

// A source such as "icon:33" sets icon number 33; any other text is taken as a picture address.
// Digits must follow the prefix, because std::stoi throws without them. The image ignores presses
// unless the caller turns raycastTarget on.
UiImage* image(Object* parent, const std::string& name, const Place& place, const std::string& source,
               glm::vec4 tint = glm::vec4(1)) {
    UiImage* i = node(parent, name, place)->add<UiImage>();
    if (source.rfind("icon:", 0) == 0)
        i->icon = std::stoi(source.substr(5));
    else
        i->picture = source;
    i->color = tint;
    i->raycastTarget = false;
    i->preserveAspect = true;
    return i;
}

} // namespace

// The map window is built first and without a parent, because buildMiniMap hangs it in the circle.
// The page and the circle are each skipped when their parent is not set, which leaves their
// references empty; code that uses those must check them.
void RenderMap::buildScreen() {
    // The map: a frame whose shape is also its mask, and the layer that moves inside it.
    Object* window = node(nullptr, "MapWindow", at({0.5f, 0.5f}, {0, 0}, {kCircle * 4, kCircle * 4}));
    mapWindow = Ref<UiRect>(window->get<UiRect>());
    Object* mask = node(window, "MapMask", fill());
    mapMask = Ref<Object>(mask);
    mapMaskRect = Ref<UiRect>(mask->get<UiRect>());
    UiImage* shape = mask->add<UiImage>();
    shape->color = seaBackground;
    shape->cornerRadius = 18;
    shape->raycastTarget = false;
    mapWindowShape = Ref<UiImage>(shape);
    // The mask has the same corner radius as the shape drawn on this object, so the picture is cut
    // exactly along the visible corners. Change both together.
    mask->add<Mask>()->cornerRadius = 18;

    Object* layer = node(mask, "MapParent", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {500, 500}});
    // The layer is 500 units wide whatever the size of the picture, which is where the 500 in
    // mapScale comes from. With a mapSize of 1000, one unit covers two texels.
    mapParent = Ref<UiRect>(layer->get<UiRect>());
    UiImage* picture = node(layer, "MapImage", fill())->add<UiImage>();
    picture->raycastTarget = false;
    mapImage = Ref<UiImage>(picture);

    // The pointer is a child of the layer, so it pans with the picture. Its arrow is a separate
    // child, which can turn without turning the pointer itself.
    Object* me = node(layer, "CharPointer", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {22, 22}});
    charPointer = Ref<UiRect>(me->get<UiRect>());
    card(me, "Halo", at({0.5f, 0.5f}, {0, 0}, {22, 22}), glm::vec4(0.99f, 0.97f, 0.92f, 0.6f), -1);
    UiImage* arrow = image(me, "Direction", at({0.5f, 0.5f}, {0, 0}, {18, 18}), "ui/map/arrow_self.svg");
    charDirPointer = Ref<UiRect>(arrow->object().get<UiRect>());

    if (pageParent) buildPage(pageParent.get());
    if (hudParent) buildMiniMap(hudParent.get());
}

// Builds the full page but not the map: it only prepares mapPos, the space on the left, with the
// cursor in its middle. Everything here is made once and kept, and the page is left inactive at
// the end.
void RenderMap::buildPage(Object* parent) {
    Object* page = node(parent, "MapPage", fill());
    mapSubWindow = Ref<Object>(page);
    // The dimmed backdrop takes presses, so those beside the book do not fall through to what lies
    // behind it.
    card(page, "Dim", fill(), glm::vec4(0.169f, 0.137f, 0.125f, 0.38f), 0)->raycastTarget = true;
    Object* book = card(page, "Book", at({0.5f, 0.5f}, {0, -10}, {1040, 600}), cream, 34, true)->objectPtr();
    Object* head = node(book, "Header", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-48, 56}});
    image(head, "Icon", at({0, 0.5f}, {20, 0}, {40, 40}), "icon:33");
    caption(head, "Title", {{0, 0}, {1, 1}, {0, 0.5f}, {72, 0}, {-160, 0}}, "Map", 30, TextAlign::Left, true);
    button(head, "CloseMap", at({1, 0.5f}, {-30, 0}, {96, 40}), "Close", coral, this, [] {
        if (MenuButtonsTop* menu = MenuButtonsTop::menu) menu->closeWindow();
    });

    // The map on the left with the cursor over its centre.
    Object* pos = node(book, "MapPos", {{0, 0}, {0, 1}, {0, 0}, {24, 24}, {700, -92}});
    // In the 1040 by 600 book this space runs from 24 to 724 across, and the side panel from 732
    // to 1016. Its height is 600 - 92 = 508, so it ends at 532, just under the header that starts
    // at 536. Resize these parts together.
    mapPos = Ref<Object>(pos);
    Object* cursor = node(pos, "MapCursor", at({0.5f, 0.5f}, {0, 0}, {1, 1}));
    // The brackets' spreads are small numbers; the cursor is drawn larger so they ring the player's pointer.
    cursor->setLocalScale(vec3(2.2f, 2.2f, 1));
    MapCursor* c = cursor->add<MapCursor>();
    mapCursor = Ref<MapCursor>(c);
    const std::pair<const char*, float> corners[] = {
        {"TopLeft", 0}, {"TopRight", -90}, {"BottomLeft", 90}, {"BottomRight", 180}};
    // Runs parallel to the corners array, so both must keep the same order. One bracket picture
    // serves all four corners, turned by the angle given there.
    Ref<Object>* slots[] = {&c->topLeft, &c->topRight, &c->bottomLeft, &c->bottomRight};
    for (int i = 0; i < 4; ++i) {
        UiImage* b =
            image(cursor, corners[i].first, at({0.5f, 0.5f}, {0, 0}, {9, 9}), "ui/map/bracket.svg", kCursorColour);
        b->object().setLocalEulerAngles(vec3(0, 0, corners[i].second));
        *slots[i] = Ref<Object>(&b->object());
    }
    UiImage* pingImage = image(cursor, "Ping", at({0.5f, 0.5f}, {0, 0}, {30, 30}), "ui/map/ping.svg");
    c->placePingTrans = Ref<UiImage>(pingImage);
    c->fadedPlaceColor = glm::vec4(1, 1, 1, 0);
    UiImage* tag = card(cursor, "NameTag", at({0.5f, 0.5f}, {0, 17}, {90, 13}),
                        glm::vec4(kMapInk.x, kMapInk.y, kMapInk.z, 0.82f), -1);
    c->nameTagObject = Ref<Object>(&tag->object());
    c->nameTagText = Ref<Text>(label(&tag->object(), "Name", fill(2), "", 8, TextAlign::Center, true, cream));
    shrinkToFit(*c->nameTagText, 5);
    // The tag starts hidden, as its text is still empty.
    tag->object().setActive(false);

    // The side panel: the area under the cursor, the marker choices and the buttons.
    Object* side = card(book, "Side", {{1, 0}, {1, 1}, {1, 0}, {-24, 24}, {284, -92}}, kSideCard, 22)->objectPtr();
    biomeName = Ref<Text>(
        label(side, "Area", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-24, 40}}, "", 22, TextAlign::Center, true, teal));
    shrinkToFit(*biomeName, 12);
    caption(side, "MarkersTitle", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -62}, {-24, 26}}, "Place a marker", 17,
            TextAlign::Center, false, faded);
    Object* choices = node(side, "IconChoices", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -94}, {240, 120}});
    iconSelectorWindow = Ref<Object>(choices);
    for (int i = 0; i < 8; ++i) {
        // Four choices to a row, using integer division for the row: choice 0 sits at (-90, 30)
        // and choice 5 at (-30, -30). A pitch of 60 leaves 8 units between cards of 52. The row
        // limits in RunIconSelector assume this same four by two grid.
        const float x = -90 + 60 * float(i % 4), y = -30 - 60 * float(i / 4) + 60;
        Object* choice =
            card(choices, "MarkerChoice" + std::to_string(i), at({0.5f, 0.5f}, {x, y}, {52, 52}), cream, 14)
                ->objectPtr();
        choice->get<UiImage>()->raycastTarget = true;
        // The frame reaches 3 units past the card on each side, and as first sibling it stays
        // beneath the icon.
        UiImage* frame = card(choice, "Selected", fill(-3), glm::vec4(teal.x, teal.y, teal.z, 0.9f), 16);
        frame->object().setSiblingIndex(0);
        frame->setEnabled(false);
        // This list holds the selection frames, not the buttons. ChangeSelectedCustomIconIndex
        // switches them on and off, and takes the number of choices from the list's length.
        iconButtons.emplace_back(frame);
        // With fewer than eight sprites the remaining cards stay blank. The treasure sprite, index
        // 8, gets no card because the loop ends at 7.
        if (i < int(icons.size())) image(choice, "Icon", fill(7), icons[std::size_t(i)]);
        Button* b = choice->add<Button>();
        // The index is captured by value, since the loop variable is gone when the button is
        // pressed. A press places the marker directly and does not move the selection frame.
        b->clicked.subscribe(this, [this, i] { placeMarkerAtCursor(i); });
    }
    // Track and Remove look up the marker at the moment of the press, so no chosen marker has to
    // be remembered.
    btnTrack = Ref<Button>(button(side, "TrackMarker", at({0.5f, 0}, {-62, 118}, {118, 44}), "Track", teal, this,
                                  [this] { HandleClickedOnMapIcon(); }));
    btnRemove = Ref<Button>(button(side, "RemoveMarker", at({0.5f, 0}, {62, 118}, {118, 44}), "Remove", coral, this,
                                   [this] { OnClickRemove(); }));
    button(side, "ZoomOut", at({0.5f, 0}, {-80, 64}, {70, 40}), "-", gold, this, [this] { changeScale(-1); });
    button(side, "Recentre", at({0.5f, 0}, {0, 64}, {80, 40}), "Me", gold, this,
           [this] { RecenterToCharacterPosition(); });
    button(side, "ZoomIn", at({0.5f, 0}, {80, 64}, {70, 40}), "+", gold, this, [this] { changeScale(1); });
    mapKeybindText =
        Ref<Text>(caption(side, "Keys", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 22}, {-20, 28}},
                          "Drag or use the arrow keys to look around", 13, TextAlign::Center, false, faded));
    shrinkToFit(*mapKeybindText, 9);

    // The teleport choice, over the map.
    UiImage* tele = card(book, "TeleportChoice", at({0.5f, 0.5f}, {-140, 0}, {380, 170}), cream, 24, true);
    // The card takes presses so that they do not reach the map under it. Its centre is at 520 -
    // 140 = 380 across the book, close to the map's own centre at 374.
    tele->raycastTarget = true;
    Object* t = &tele->object();
    teleSelectWindow = Ref<Object>(t);
    teleSelectText = Ref<Text>(
        label(t, "Question", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-30, 70}}, "", 22, TextAlign::Center, true));
    teleSelectText->wrap = true;
    button(t, "ConfirmTele", at({0.5f, 0}, {-80, 36}, {130, 46}), "Go", teal, this, [this] { ConfirmTele(); });
    button(t, "CancelTele", at({0.5f, 0}, {80, 36}, {130, 46}), "Stay", coral, this,
           [this] { CloseTeleSelectWindow(); });
    // openTeleSelectWindow shows the card again after setting its question.
    t->setActive(false);
    page->setActive(false);
}

void RenderMap::buildMiniMap(Object* hud) {
    // The centre is 100 units from the right edge and 80 from the top; with a radius of 68, that
    // leaves margins of 32 and 12.
    Object* circle = card(hud, "MapCircle", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -80}, {kCircle, kCircle}},
                          glm::vec4(0.169f, 0.137f, 0.125f, 0.25f), -1, true)
                         ->objectPtr();
    mapCircle = Ref<UiRect>(circle->get<UiRect>());
    // The compass is its own node, so it can turn while the rim and the key badge stay still. The
    // north badge is centred 68 - 16 = 52 units out and reaches 63, so it stays inside the circle
    // at any angle.
    Object* dial = node(circle, "Compass", fill());
    compass = Ref<UiRect>(dial->get<UiRect>());
    // The north badge rides just inside the rim, so at the top of the screen it is never cut off.
    UiImage* north = card(dial, "North", at({0.5f, 0.5f}, {0, kCircle * 0.5f - 16}, {22, 22}), coral, -1, true);
    label(&north->object(), "N", fill(), "N", 15, TextAlign::Center, true, cream);
    image(circle, "Rim", at({0.5f, 0.5f}, {0, 0}, {kCircle + 12, kCircle + 12}), "ui/map/rim.svg");
    // The key's badge sits on the rim at the upper left, clear of the clock below the circle.
    const float onRim = (kCircle * 0.5f + 3) * 0.7071f;
    // The badge centre is 68 + 3 = 71 units out along the diagonal, about 50.2 on each axis. That
    // is the middle of the 6 units by which the rim picture extends past the circle.
    UiImage* prompt = card(circle, "MapKey", at({0.5f, 0.5f}, {-onRim, onRim}, {28, 28}), cream, 8, true);
    label(&prompt->object(), "Key", fill(), "M", 16, TextAlign::Center, true, kMapInk);
    buttonPrompt = Ref<UiRect>(prompt->object().get<UiRect>());
    if (mapWindow) {
        mapWindow->object().setParent(circle, false);
        // The window is attached last, so it must be moved to the front of the child list;
        // otherwise the map would cover the compass, the rim and the key badge.
        mapWindow->object().setSiblingIndex(0);
    }
}

} // namespace fm

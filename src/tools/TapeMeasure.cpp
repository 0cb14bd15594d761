/*
 * Measures tiles by spreading a pool of markers over the rectangle between startPos and endPos.
 * The use event reaches useTapeMeasure, which picks the next step from two flags,
 * currentlyMessuring and measurementSaved. A hand measurement runs a routine that moves endPos and
 * redraws each frame until both flags are false, while an object's reach is worked out and drawn
 * once. Both paths end in drawMessureSquares, which takes markers from the pool and hides the
 * surplus. Positions are in world units, two to a tile, and become tile numbers only when drawn.
 */
#include "tools/TapeMeasure.h"

#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldLabel.h"
#include "interaction/CharInteract.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace fm {

REGISTER_BEHAVIOUR(TapeMeasureSquare)
REGISTER_BEHAVIOUR(TapeMeasureManager)
REGISTER_BEHAVIOUR(UseTapeMeasure)

TapeMeasureManager* TapeMeasureManager::manage = nullptr;

namespace {

/// Objects whose working reach the tape shows, with that reach in tiles.
struct MeasurableObject {
    int tileObjectId;
    int range;
};
constexpr MeasurableObject kMeasurable[] = {{16, 14}, {36, 5}, {773, 5}, {125, 10}, {852, 10}, {302, 8}, {703, 8}};

int rhe(float v) { return math::roundHalfEven(v); }

} // namespace

// --- TapeMeasureSquare

void TapeMeasureSquare::makeLabel() {
    NotificationManager* notices = NotificationManager::manage;
    // The label is made on first need and only once, so markers that never stand on the labelled
    // corner never get one. If the template or the notification manager is absent, a later
    // showLabel(true) tries again.
    if (label_ || !labelTemplate || !notices) return;
    label_ = Ref<Object>(Scene::current().instantiate(*labelTemplate, &notices->object()));
    if (auto* follow = label_->get<WorldLabel>()) follow->target = Ref<Object>(&object());
    if (Object* face = label_->find("Size")) sizeText = face->get<Text>();
    if (Object* shadow = label_->find("Shadow")) secondSizeText = shadow->get<Text>();
    // setPosition stored the size before this label existed, so the stored text is written into it
    // now.
    fillSize(text_);
}

void TapeMeasureSquare::setPosition(int x, int y, const std::string& text) {
    const WorldManager* w = WorldManager::instance();
    // The rectangle may reach past the map's edge. The height is read only for tiles on the map,
    // and markers beyond it lie at height 0.
    const float h = w && WorldManager::isPositionOnMap(x, y) ? static_cast<float>(w->heightMap(x, y)) : 0.0f;
    object().setPosition(vec3(2.0f * x, h + 0.05f, 2.0f * y));
    object().setActive(true);
    fillSize(text);
}

void TapeMeasureSquare::fillSize(const std::string& text) {
    text_ = text;
    if (sizeText) sizeText->setText(text);
    if (secondSizeText) secondSizeText->setText(text);
}

void TapeMeasureSquare::showLabel(bool shown) {
    labelShown_ = shown;
    if (shown) makeLabel();
    if (label_) label_->setActive(shown);
}

void TapeMeasureSquare::onDestroy() {
    // The label hangs under the notification object, not under this marker, so it would outlive
    // the marker if it were not destroyed here.
    if (label_) label_->destroy();
}

// --- TapeMeasureManager

void TapeMeasureManager::onCreate() {
    if (!manage) manage = this;
}

void TapeMeasureManager::onDestroy() {
    // Only the registered manager clears the pointer, so the end of a second one leaves the first
    // in place.
    if (manage == this) manage = nullptr;
}

int TapeMeasureManager::rangeOfObject(int tileObjectId) {
    for (const MeasurableObject& m : kMeasurable)
        if (m.tileObjectId == tileObjectId) return m.range;
    return 0;
}

vec3 TapeMeasureManager::highlighterPosition() {
    const CharInteract* me = CharInteract::local();
    if (!me) return vec3(0);
    return vec3(2.0f * me->selectedTile.x, 0, 2.0f * me->selectedTile.y);
}

bool TapeMeasureManager::IsOnMesurableTileObject() const {
    const CharInteract* me = CharInteract::local();
    const WorldManager* w = WorldManager::instance();
    if (!me || !w || !WorldManager::isPositionOnMap(me->selectedTile.x, me->selectedTile.y)) return false;
    return rangeOfObject(w->onTileMap(me->selectedTile.x, me->selectedTile.y)) > 0;
}

// The order of the tests matters. The object check applies only when both flags are false, so a
// use over a measurable object still fixes the far corner of a running measurement or clears a
// kept one.
void TapeMeasureManager::useTapeMeasure() {
    if (!currentlyMessuring && !measurementSaved && IsOnMesurableTileObject())
        MesureTileObjectRange();
    else if (measurementSaved)
        clearTapeMeasure();
    else if (!currentlyMessuring)
        startMeasurement();
    else
        stopMeasurement();
}

void TapeMeasureManager::startMeasurement() {
    startPos = highlighterPosition();
    currentlyMessuring = true;
    measurementSaved = false;
    startRoutine(measuringRoutine(), "measuring");
}

// The routine is left running: with measurementSaved set it goes on drawing, but endPos no longer
// moves.
void TapeMeasureManager::stopMeasurement() {
    measurementSaved = true;
    currentlyMessuring = false;
}

Routine TapeMeasureManager::measuringRoutine() {
    for (;;) {
        // Waiting comes first, so the flags are read afresh each frame and clearTapeMeasure ends
        // the loop simply by lowering both.
        co_await nextFrame();
        if (currentlyMessuring) {
            const vec3 at = highlighterPosition();
            // Each axis is held within 60 units of the start. From tile 10 (x = 20) to tile 45 (x
            // = 90) the corner stops at x = 80, tile 40, which makes a side of 31 tiles.
            endPos = vec3(std::clamp(at.x, startPos.x - kMaxReach, startPos.x + kMaxReach), 0,
                          std::clamp(at.z, startPos.z - kMaxReach, startPos.z + kMaxReach));
            drawMessureSquares(startPos, endPos);
        } else if (measurementSaved) {
            // Redrawing a kept rectangle reads the ground height again, so its markers follow
            // terrain that changes under them.
            drawMessureSquares(startPos, endPos);
        } else {
            co_return;
        }
    }
}

void TapeMeasureManager::MesureTileObjectRange() {
    const CharInteract* me = CharInteract::local();
    const WorldManager* w = WorldManager::instance();
    if (!me || !w) return;
    const ivec2 tile = me->selectedTile;
    if (!WorldManager::isPositionOnMap(tile.x, tile.y)) return;
    const int id = w->onTileMap(tile.x, tile.y);
    const int range = rangeOfObject(id);
    if (range <= 0) return;
    ShowTileObjectDistance(vec3(2.0f * tile.x, 0, 2.0f * tile.y), range, id);
    // Saved at once, without a measuring phase or routine, so the next use clears it.
    measurementSaved = true;
}

void TapeMeasureManager::ShowTileObjectDistance(vec3 p, int d, int tileObjectId) {
    const WorldManager* w = WorldManager::instance();
    const TileObjectSettings* rules = w ? w->settingsOf(tileObjectId) : nullptr;
    // A single-tile object's rules may leave its footprint at 0: it covers one tile all the same.
    const float xSize = static_cast<float>(rules ? std::max(1, rules->xSize) : 1);
    const float ySize = static_cast<float>(rules ? std::max(1, rules->ySize) : 1);
    const float reach = static_cast<float>(d);
    // The footprint extends from p towards larger x and z, so its size is added on the end side
    // only. For an object 2 tiles wide at tile 20 with reach 5, p.x is 40, the start is 30 and the
    // end is 52: tiles 15 to 26, which is 5 + 2 + 5.
    startPos = vec3(p.x - 2 * reach, p.y, p.z - 2 * reach);
    endPos = vec3(p.x + (xSize * 0.5f + reach) * 2, 0, p.z + (ySize * 0.5f + reach) * 2);
    endPos.x = std::clamp(endPos.x, startPos.x - kMaxReach, startPos.x + kMaxReach);
    endPos.z = std::clamp(endPos.z, startPos.z - kMaxReach, startPos.z + kMaxReach);
    drawMessureSquares(startPos, endPos);
}

void TapeMeasureManager::clearTapeMeasure() {
    currentlyMessuring = false;
    measurementSaved = false;
    // The pool is destroyed here, not hidden, and each marker takes its label along in onDestroy.
    // The next drawing builds new ones.
    for (Ref<TapeMeasureSquare>& square : squares)
        if (square) square->object().destroy();
    squares.clear();
    shown_ = 0;
    lastMeasurement = 0;
}

TapeMeasureSquare* TapeMeasureManager::getFreeSquare(int index) {
    // Grows the pool until the index exists and returns null only when it must grow without a
    // template. A template lacking the marker behaviour gets one added.
    while (static_cast<int>(squares.size()) <= index) {
        if (!squareTemplate) return nullptr;
        Object* made = Scene::current().instantiate(*squareTemplate);
        auto* square = made->get<TapeMeasureSquare>();
        if (!square) square = made->add<TapeMeasureSquare>();
        squares.emplace_back(square);
    }
    return squares[static_cast<std::size_t>(index)].get();
}

void TapeMeasureManager::drawMessureSquares(vec3 start, vec3 end) {
    // From (20, 20) to (28, 16) the corners are tiles (10, 10) and (14, 8). Width is 4 and height
    // 2, the label counts both ends and reads "5 x 3", drawing begins at tile (10, 8), and the
    // label stands on (14, 8).
    const int ax = rhe(start.x / 2), bx = rhe(end.x / 2), az = rhe(start.z / 2), bz = rhe(end.z / 2);
    const int width = std::abs(ax - bx), height = std::abs(az - bz);
    const std::string label = fmt::format("{} x {}", width + 1, height + 1);
    const int left = std::min(ax, bx), bottom = std::min(az, bz);
    int used = 0;
    for (int r = 0; r <= height; ++r)
        for (int c = 0; c <= width; ++c) {
            TapeMeasureSquare* square = getFreeSquare(used);
            if (!square) return;
            square->setPosition(left + c, bottom + r, label);
            // The label stands on the corner that follows the player.
            square->showLabel(left + c == bx && bottom + r == bz);
            ++used;
        }
    // Markers left from a larger drawing are switched off. Their labels need hiding separately,
    // since they are not children of the markers.
    for (std::size_t i = static_cast<std::size_t>(used); i < squares.size(); ++i)
        if (squares[i]) {
            squares[i]->showLabel(false);
            squares[i]->object().setActive(false);
        }
    shown_ = used;
}

// --- UseTapeMeasure

void UseTapeMeasure::onCreate() { myChar = getInParents<CharMovement>(); }

void UseTapeMeasure::doDamageNow() {
    const bool mine =
        myChar && NetworkMapSharer::Instance && NetworkMapSharer::Instance->localChar.get() == myChar.get();
    // The manager serves the local player alone, so another player's tape must not drive it. The
    // click below lies outside this test.
    if (mine && TapeMeasureManager::manage) TapeMeasureManager::manage->useTapeMeasure();
    if (auto* sounds = SoundManager::Instance)
        if (ASound* click = sounds->find("tapeMeasure")) sounds->playASoundAtPoint(click, object().position());
}

void UseTapeMeasure::onDisable() {
    // Putting the tape away mid-measure lets it go; a kept rectangle stays on the ground.
    const bool mine =
        myChar && NetworkMapSharer::Instance && NetworkMapSharer::Instance->localChar.get() == myChar.get();
    if (mine && TapeMeasureManager::manage && TapeMeasureManager::manage->isCurrentlyMeasuring())
        TapeMeasureManager::manage->clearTapeMeasure();
}

} // namespace fm

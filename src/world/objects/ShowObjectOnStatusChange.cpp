/*
 * Turns a tile's status number into the pose of a view's parts. fitTo must run first: it finds the
 * parts by name and so settles which kind of display the view is. showGameObject(x, y) then reads
 * the status and takes the first kind that fits, in the order flower bed, growing part, stand or
 * sign, chest, numbered parts. lastShowing, set back to -2 on enabling, tells a first showing,
 * which snaps into place, from a later change, which may animate and sound.
 */
#include "world/objects/ShowObjectOnStatusChange.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/display/ItemSign.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ClothingDisplay.h"
#include "world/objects/LoopSoundOnTileObject.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>
#include <string>

namespace fm {
namespace {
constexpr float kLidSeconds = 0.3f, kPopSeconds = 0.35f;

// Hides by scaling to nothing, so the part stays active and can still be found and scaled back.
void setShown(Object& part, bool shown) { part.setLocalScale(vec3(shown ? 1.0f : 0.0f)); }

/// A popping part at t seconds: wide and flat first, then up to full size.
vec3 popScale(float t) {
    // Height starts lower than width and catches up: at eased 0 the scale is 0.25 by 0.1, at 0.5
    // it is 0.625 by 0.55, at 1 it is full size.
    const float eased = math::easeOut(t / kPopSeconds);
    return {0.25f + 0.75f * eased, 0.1f + 0.9f * eased, 0.25f + 0.75f * eased};
}
} // namespace

// Numbered parts count up from 0, so testing for "show0" and "flower0" is enough to detect a whole
// series.
bool ShowObjectOnStatusChange::wantsParts(const Model& model) {
    return model.partIndex("lid") >= 0 || model.partIndex("show0") >= 0 || model.partIndex("grow") >= 0 ||
           model.partIndex("flower0") >= 0 || model.partIndex("picture") >= 0 || ClothingDisplay::wantsParts(model);
}

void FlowerBedObjects::fitTo(Object& shown) {
    flowersForFlowerbedGameObject.clear();
    for (int i = 0;; ++i) {
        Object* part = shown.findDeep("flower" + std::to_string(i));
        if (!part) break;
        flowersForFlowerbedGameObject.emplace_back(part);
        setShown(*part, i == 0);
    }
    // Matches the loop above, which left only part 0 in sight.
    showing = 0;
}

void FlowerBedObjects::SetFlowerBedObject(int flowerId) {
    if (flowerId == showing || flowersForFlowerbedGameObject.empty()) return;
    const int last = static_cast<int>(flowersForFlowerbedGameObject.size()) - 1;
    // With three plantings, id 5 shows the last one (2) and id -1 the first (0).
    const int shownNow = std::clamp(flowerId, 0, last);
    // A pop still running would grow a hidden planting back into sight.
    stopRoutines("pop");
    // The old planting is hidden before the new one is shown, so if both indices come to the same
    // part it ends up in sight.
    if (Object* old = flowersForFlowerbedGameObject[static_cast<std::size_t>(std::clamp(showing, 0, last))].get())
        setShown(*old, false);
    const Ref<Object>& part = flowersForFlowerbedGameObject[static_cast<std::size_t>(shownNow)];
    if (part) {
        setShown(*part, true);
        const CameraController* camera = CameraController::control;
        if (camera && camera->IsCloseToCamera(part->position())) startRoutine(popUp(part), "pop");
    }
    showing = shownNow;
}

// The reference is tested again each frame, so the routine ends quietly if the part goes away
// during the pop.
Routine FlowerBedObjects::popUp(Ref<Object> part) {
    for (float t = 0; t <= kPopSeconds && part; t += Time::delta()) {
        part->setLocalScale(popScale(t));
        co_await nextFrame();
    }
    if (part) part->setLocalScale(vec3(1));
}

void ShowObjectOnStatusChange::fitTo(Object& shown, bool chest) {
    if (Object* board = shown.findDeep("picture")) {
        // An existing component is reused, so fitting the same view again doesn't add a second
        // one.
        isSign = shown.get<ItemSign>() ? shown.get<ItemSign>() : shown.add<ItemSign>();
        isSign->itemRenderer = board;
    }
    if (shown.findDeep("form") || shown.findDeep("hatPos") || shown.findDeep("fishPos") || shown.findDeep("bugPos")) {
        isClothing = shown.get<ClothingDisplay>() ? shown.get<ClothingDisplay>() : shown.add<ClothingDisplay>();
        isClothing->fitTo(shown);
    }
    if (shown.findDeep("flower0")) {
        hasFlowers = shown.get<FlowerBedObjects>() ? shown.get<FlowerBedObjects>() : shown.add<FlowerBedObjects>();
        hasFlowers->fitTo(shown);
    }
    // Both are needed: the caller's flag and a part named "lid". A lid on a view not flagged as a
    // chest is left alone.
    isChest = chest && shown.findDeep("lid");
    lid = isChest ? shown.findDeep("lid") : nullptr;
    toScale = shown.findDeep("grow");
    objectsToShow.clear();
    for (int i = 0;; ++i) {
        Object* part = shown.findDeep("show" + std::to_string(i));
        if (!part) break;
        objectsToShow.emplace_back(part);
    }
}

void ShowObjectOnStatusChange::onEnable() {
    // A view taken again from the pool shows its new tile afresh, without a creak.
    lastShowing = -2;
}

void ShowObjectOnStatusChange::showGameObject(int xPos, int yPos) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(xPos, yPos)) return;
    const int status = world->onTileStatusMap(xPos, yPos);
    // Done ahead of the branches below, since several of them return early and the sound must
    // follow the status for all of them.
    if (const TileObjectSettings* rules = world->settingsOf(world->onTileMap(xPos, yPos)))
        playLoopSoundOnTileObject::followStatus(object(), rules->parts.loopSound, status);
    if (hasFlowers) {
        hasFlowers->SetFlowerBedObject(status);
        return;
    }
    // With fullSizeAtNumber 4, status 1 stands the part at 0.25 of its height and status 6 at 1.5,
    // as there is no upper bound. The max keeps a setting of 0 from dividing by zero.
    if (toScale) {
        // An empty object (a status below 0 included) hides its part rather than flattening or turning it over.
        const float height = static_cast<float>(status) / static_cast<float>(std::max(1, fullSizeAtNumber));
        toScale->setActive(height > 0);
        if (height > 0) toScale->setLocalScale(vec3(1, height, 1));
        lastShowing = status;
        return;
    }
    // Doesn't return yet, because a view may have both a stand and a sign, and the sign needs the
    // status too.
    if (isClothing) isClothing->updateStatus(status);
    if (isSign) {
        isSign->updateStatus(status);
        lastShowing = status;
        return;
    }
    if (isClothing) {
        lastShowing = status;
        return;
    }
    if (isChest) {
        // Only a change to 0 or 1 sounds. Going from 1 to 2 is silent, and the lid stays open
        // because any status but 0 means open.
        if (lastShowing != -2 && lastShowing != status && (status == 0 || status == 1))
            if (auto* sounds = SoundManager::Instance) {
                const auto& sound = status == 1 ? sounds->sounds.doorOpen : sounds->sounds.doorClose;
                if (sound) sounds->playASoundAtPoint(sound.get(), object().position());
            }
        const float target = status != 0 ? kLidOpenPitch : 0;
        // A swing still running would go on writing the pitch against the new one. The next swing
        // starts from pitch_, so a lid caught halfway turns back from where it is.
        stopRoutines("lid");
        if (lastShowing == -2)
            applyPitch(target);
        else if (pitch_ != target)
            startRoutine(swingLid(pitch_, target), "lid");
        lastShowing = status;
        return;
    }
    for (std::size_t i = 0; i < objectsToShow.size(); ++i) {
        Object* part = objectsToShow[i].get();
        if (!part) continue;
        // With three parts, status 2 shows "show2", -1 shows "show0", and 5 shows none of them.
        const bool shown = static_cast<int>(i) == status || (i == 0 && status == -1);
        setShown(*part, shown);
        if (shown && animatePopUpOnChange && lastShowing != -2 && lastShowing != status)
            startRoutine(popUp(objectsToShow[i]));
    }
    lastShowing = status;
}

// Leaves lastShowing, the lid and the other parts untouched, as no tile is read here.
void ShowObjectOnStatusChange::showGameObject(int status) {
    if (isClothing) isClothing->updateStatus(status);
    if (isSign) isSign->updateStatus(status);
}

// Keeps the angle in pitch_ even without a lid, since lidPitch and the next swing read it from
// there.
void ShowObjectOnStatusChange::applyPitch(float pitch) {
    pitch_ = pitch;
    if (lid) lid->setLocalRotation(math::euler(pitch, 0, 0));
}

Routine ShowObjectOnStatusChange::swingLid(float from, float to) {
    for (float t = 0; t < kLidSeconds; t += Time::delta()) {
        applyPitch(from + (to - from) * math::easeOut(t / kLidSeconds));
        co_await nextFrame();
    }
    // The loop stops short of the full time, so the exact end angle is set here.
    applyPitch(to);
}

// A newly shown part grows into place: wide and flat first, then up to full size.
Routine ShowObjectOnStatusChange::popUp(Ref<Object> part) {
    for (float t = 0; t <= kPopSeconds && part; t += Time::delta()) {
        part->setLocalScale(popScale(t));
        co_await nextFrame();
    }
    // Frame times rarely land on the end of the pop, so full size is set outright.
    if (part) part->setLocalScale(vec3(1));
}

REGISTER_BEHAVIOUR(ShowObjectOnStatusChange)
REGISTER_BEHAVIOUR(FlowerBedObjects)

} // namespace fm

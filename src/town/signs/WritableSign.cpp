/*
 * Shows a tile's text on its placed object in one of four ways: fish in a tank, the angle of a
 * wheel, the size of a roof, or words on a floating card. fitTo finds the named parts that decide
 * which way applies, so it has to run before updateSignText, which reads the text from SignManager
 * and passes it on. Tanks and wheels animate through named routines, and the old routine of a name
 * is stopped before a new one starts. Cards are made late, when a reader comes near, so shown_
 * holds the words until then.
 */
#include "town/signs/WritableSign.h"

#include "engine/core/Time.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldLabel.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "town/signs/SignManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace fm {

REGISTER_BEHAVIOUR(WritableSign)

namespace {
std::string fishPlaceName(std::size_t index) { return "tankFish" + std::to_string(index); }

/// A whole number, or `otherwise` when the text is not one.
int readWhole(std::string_view text, int otherwise) {
    int value = otherwise;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12" gives 12, while "12a", an empty text or a number
    // too big for an int gives the fallback.
    return error == std::errc() && end == text.data() + text.size() ? value : otherwise;
}
} // namespace

// Tests for the same part names that fitTo looks up, so keep the two in step. The first fish place
// is enough, since fitTo counts up from it.
bool WritableSign::wantsParts(const Model& model) {
    return model.partIndex("signText") >= 0 || model.partIndex("spin") >= 0 || model.partIndex("roof") >= 0 ||
           model.partIndex(fishPlaceName(0)) >= 0;
}

void WritableSign::fitTo(Object& shown) {
    // An object fitted before keeps its component, so a second call does not stack another one on
    // it.
    auto* sign = shown.get<WritableSign>() ? shown.get<WritableSign>() : shown.add<WritableSign>();
    sign->signText = shown.findDeep("signText");
    sign->toSpin = shown.findDeep("spin");
    sign->roofToScale = shown.findDeep("roof");
    if (sign->roofToScale) sign->roofToScale->setLocalScale(vec3(1, kRoofHeightScale, 1));
    // The list's size doubles as the number of the next place to look for, so it must start empty.
    // The search ends at the first gap: with places 0, 1 and 3, only two are taken.
    sign->fishObjects.clear();
    for (Object* place = shown.findDeep(fishPlaceName(0)); place;
         place = shown.findDeep(fishPlaceName(sign->fishObjects.size()))) {
        // Places start hidden because EnableObjectAndScaleIn grows only an inactive place.
        place->setActive(false);
        sign->fishObjects.emplace_back(place);
    }
    sign->isAnimalTank = !sign->fishObjects.empty();
    // These two lists share their index with fishObjects, so all three must keep the same length;
    // -1 marks a place with no fish.
    sign->fishShown_.assign(sign->fishObjects.size(), -1);
    sign->fishModels_.assign(sign->fishObjects.size(), Ref<Object>());
}

// For "4x6x2" the scale becomes 4 along x and 6 along z, with the height fixed. The third part
// must be there but is not read, so "4x6" returns false and leaves scale untouched. A part that is
// not a whole number counts as 0.
bool WritableSign::roofScaleOf(const std::string& text, vec3& scale) {
    std::vector<std::string_view> parts;
    const std::string_view all(text);
    for (std::size_t from = 0;;) {
        const std::size_t at = all.find('x', from);
        parts.push_back(all.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    if (parts.size() < 3) return false;
    // A written size past the roof's reach is held at it, so no roof can be stretched over the town.
    const auto tiles = [](std::string_view part) {
        return std::clamp(static_cast<float>(readWhole(part, 0)), 0.0f, kRoofMostTiles);
    };
    scale = vec3(tiles(parts[0]), kRoofHeightScale, tiles(parts[1]));
    return true;
}

// Strips the angle brackets, so "<12>" reads as 12, and accepts the id only if the catalogue has
// it as a fish. Everything else gives -1, which callers treat as an empty place.
int WritableSign::fishOfPart(const std::string& part) {
    std::string_view inner(part);
    while (!inner.empty() && inner.front() == '<') inner.remove_prefix(1);
    while (!inner.empty() && inner.back() == '>') inner.remove_suffix(1);
    const int id = readWhole(inner, -1);
    const Inventory* inventory = Inventory::instance();
    return id >= 0 && inventory && inventory->isRealItem(id) && inventory->item(id)->fish ? id : -1;
}

float WritableSign::angleOf(const std::string& text) {
    float angle = 0;
    const char* first = text.data();
    while (first != text.data() + text.size() && *first == ' ') ++first;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), angle);
    (void)end;
    // Text after the number is ignored, so "90 abc" gives 90. Unreadable, infinite or NaN input
    // gives 0.
    return error == std::errc() && std::isfinite(angle) ? angle : 0.0f;
}

// Returns an unwrapped angle, the target plus whole turns, so that spinTo can blend straight
// towards it. From 350 to 10, d is 20: about y the end is 370 plus the extra turns, about z it is
// 730 plus them, and both wrap to 10.
float WritableSign::spinEnd(float from, float target, bool aboutZ) {
    float d = std::fmod(target - from + 360.0f, 360.0f);
    // fmod keeps the sign of its input, so d is negative when from is more than 360 past the
    // target.
    if (d < 0) d += 360.0f;
    if (aboutZ) {
        if (d < 180) d += 360;
        return from + d + std::floor(kSpinSeconds) * 360.0f;
    }
    // About y the wheel takes the shorter way round before the extra turns are added: 340 becomes
    // -20.
    if (d > 180) d -= 360;
    return from + d + std::floor(kSpinSeconds / 4) * 360.0f;
}

void WritableSign::updateSignText(int x, int y) {
    const std::string text = SignManager::getSignText(x, y);
    shown_ = text;
    if (isAnimalTank) {
        showTank(text.empty() ? std::string(kEmptyTank) : text);
        return;
    }
    if (toSpin) {
        const float angle = angleOf(text);
        // A refresh with an unchanged angle must not set the wheel spinning again.
        if (angle == currentSpinSetTo) return;
        // A new angle stops the spin still running, and its ticks, before the next starts.
        stopRoutines("spin");
        stopRoutines("ticks");
        // Stored before the turn ends, so a repeated update during the spin is caught by the check
        // above.
        currentSpinSetTo = angle;
        startRoutine(spinTo(angle), "spin");
        return;
    }
    if (roofToScale) {
        showRoof(text);
        return;
    }
    if (cardText_) cardText_->setText(text);
    // Hiding happens at once; showing new words is left to onLateFrame, which knows how near the
    // reader is.
    if (text.empty()) showWords(false);
}

void WritableSign::showTank(const std::string& text) {
    std::istringstream words(text);
    std::string part;
    // Parts past the last place have nowhere to show; a place the text does not reach stays empty.
    for (std::size_t place = 0; place < fishObjects.size(); ++place) {
        // A read at the end of the text leaves part as it was, so without the clear the last fish
        // would be repeated in every remaining place.
        if (!(words >> part)) part.clear();
        ShowAFish(static_cast<int>(place), part);
    }
}

void WritableSign::showRoof(const std::string& text) {
    vec3 scale(1, kRoofHeightScale, 1);
    // An unwritten roof keeps its own size (a view taken again from the pool included); a text of
    // too few parts leaves the roof as it was.
    if (!text.empty() && !roofScaleOf(text, scale)) return;
    roofToScale->setLocalScale(scale);
}

void WritableSign::ShowAFish(int index, const std::string& text) {
    if (index < 0 || static_cast<std::size_t>(index) >= fishObjects.size()) return;
    const auto slot = static_cast<std::size_t>(index);
    Ref<Object> place = fishObjects[slot];
    if (!place) return;
    const int fishId = fishOfPart(text);
    const std::string routine = fishPlaceName(slot);
    if (fishId < 0) {
        // The model stays in its place so it can be seen shrinking. Forgetting the id makes the
        // next fish here, even one of the same kind, spawn afresh.
        fishShown_[slot] = -1;
        stopRoutines(routine);
        startRoutine(DisableObjectAndScaleOut(place), routine);
        return;
    }
    if (fishShown_[slot] != fishId || !fishModels_[slot]) {
        if (fishModels_[slot]) fishModels_[slot]->destroy();
        fishModels_[slot] = Ref<Object>();
        fishShown_[slot] = fishId;
        // A valid id from fishOfPart proves the inventory exists and knows the item, so neither is
        // checked again.
        const InventoryItem* item = Inventory::instance()->item(fishId);
        if (!item->model.empty()) {
            const auto model = Model::load(item->model);
            Object* fish = model->spawn(place.get());
            // Each fish is shown at one length, whatever its kind's own size, hanging nose to one
            // side in the middle of its place.
            const Bounds b = model->bounds();
            const vec3 extent = b.size();
            // The longer horizontal side is brought to the set length; the 0.01 floor prevents a
            // division by zero for a flat or empty model.
            const float scale = kTankFishLength / std::max({extent.x, extent.z, 0.01f});
            fish->setLocalScale(vec3(scale));
            // The centre is in the model's own units, so it has to be scaled too before it can
            // cancel the offset.
            fish->setLocalPosition(-b.centre() * scale);
            fishModels_[slot] = Ref<Object>(fish);
        }
    }
    // Growing and shrinking share one routine name per place, so they never fight over its scale.
    stopRoutines(routine);
    startRoutine(EnableObjectAndScaleIn(place), routine);
}

Routine WritableSign::EnableObjectAndScaleIn(Ref<Object> place) {
    if (!place) co_return;
    // A place already active jumps to full size, which also repairs one whose shrinking or growing
    // was cut short.
    if (place->activeSelf()) {
        place->setLocalScale(vec3(1));
        co_return;
    }
    co_await seconds(1);
    // The place may be destroyed during a wait, so it is tested again after each one.
    if (!place) co_return;
    // Zero size comes before activation, or the fish would flash at its old scale.
    place->setLocalScale(vec3(0));
    place->setActive(true);
    for (float timer = 0; timer < 1 && place;) {
        timer = std::clamp(timer + kScaleRate * Time::delta(), 0.0f, 1.0f);
        place->setLocalScale(vec3(timer));
        co_await nextFrame();
    }
    if (place) place->setLocalScale(vec3(1));
}

Routine WritableSign::DisableObjectAndScaleOut(Ref<Object> place) {
    if (!place || !place->activeSelf()) co_return;
    for (float timer = 1; timer > 0 && place;) {
        place->setLocalScale(vec3(timer));
        timer = std::clamp(timer - kScaleRate * Time::delta(), 0.0f, 1.0f);
        co_await nextFrame();
    }
    if (!place) co_return;
    // The loop ends before it draws a timer of 0, so the last step is set here.
    place->setLocalScale(vec3(0));
    place->setActive(false);
}

Routine WritableSign::spinTo(float angle) {
    Object* wheel = toSpin.get();
    if (!wheel) co_return;
    startRoutine(makeTickSounds(kSpinSeconds), "ticks");
    const vec3 start = wheel->localEulerAngles();
    const float from = spinOnZ ? start.z : start.y;
    // Both ends are fixed before the first frame; the loop only blends between them.
    const float end = spinEnd(from, angle, spinOnZ);
    const auto turnTo = [&](float a) {
        const float wrapped = std::fmod(a, 360.0f);
        wheel->setLocalEulerAngles(spinOnZ ? vec3(0, 0, wrapped) : vec3(0, wrapped, 0));
    };
    for (float elapsed = 0; elapsed < kSpinSeconds && toSpin;) {
        elapsed += Time::delta();
        const float t = std::clamp(elapsed / kSpinSeconds, 0.0f, 1.0f);
        // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time
        // covers 0.5.
        const float s = std::clamp(t * t * (3 - 2 * t), 0.0f, 1.0f);
        turnTo(from + s * (end - from));
        co_await nextFrame();
    }
    // Sets the written angle itself, dropping the whole turns and any rounding left by the blend.
    if (toSpin) turnTo(angle);
}

Routine WritableSign::makeTickSounds(float spinTime) {
    SoundManager* sounds = SoundManager::Instance;
    ASound* tick = sounds ? sounds->find("wheelTick") : nullptr;
    if (!tick) co_return;
    float nextTick = kTickStep, timer = 1;
    while (spinTime > 0) {
        spinTime -= Time::delta();
        if (nextTick < timer) {
            timer = 0;
            // The wait grows by one step after each tick, so the ticks spread out as the spin goes
            // on. Were the step 0.1, the waits would be a little over 0.2 seconds, then 0.3.
            nextTick += kTickStep;
            sounds->playASoundAtPoint(tick, object().position());
        } else {
            timer += Time::delta();
        }
        co_await nextFrame();
    }
    sounds->playASoundAtPoint(tick, object().position());
    sounds->playASoundAtPoint(tick, object().position(), 1, 0.9f);
}

// Returns null, with words null as well, when the canvas or the template is missing.
Object* WritableSign::makeCard(Object& over, vec3 offset, Text*& words) {
    // The card lives on a canvas of its own, under the windows, and follows its object on screen.
    words = nullptr;
    Scene& scene = Scene::current();
    Object* canvas = scene.findByName("SignCards", true);
    const Object* source = scene.findTemplate("SignCard");
    if (!canvas || !source) return nullptr;
    Object* card = scene.instantiate(*source, canvas);
    card->name = "SignCard";
    if (auto* label = card->get<WorldLabel>()) {
        label->target.reset(&over);
        label->worldOffset = offset;
    }
    Object* text = card->findDeep("Words");
    words = text ? text->get<Text>() : nullptr;
    return card;
}

void WritableSign::showWords(bool on) {
    // The card is made the first time words are wanted. If that fails, card_ stays empty and the
    // next call tries again.
    if (on && !card_ && signText) {
        Text* words = nullptr;
        card_ = makeCard(*signText, vec3(0), words);
        cardText_ = words;
        if (cardText_) cardText_->setText(shown_);
    }
    if (card_ && card_->activeSelf() != on) card_->setActive(on);
}

void WritableSign::onLateFrame() {
    if (toSpin || !signText || isAnimalTank || roofToScale) return;
    // Words are for reading close by: a field of boards far off would only be clutter.
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const Object* reader = sharer && sharer->localChar ? &sharer->localChar->object() : nullptr;
    const bool near = reader && glm::length(reader->position() - signText->position()) < kReadableFrom;
    showWords(near && !shown_.empty());
}

void WritableSign::onDisable() {
    // A view given back to its pool takes its words with it.
    if (card_) card_->setActive(false);
}

void WritableSign::onDestroy() {
    // The card hangs under the shared canvas, not under this object, so it has to be destroyed
    // separately.
    if (card_) card_->destroy();
}

} // namespace fm

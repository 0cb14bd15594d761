#include "input/touch/PhoneOptMgr.h"

#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"

namespace fm {

PhoneOptMgr* PhoneOptMgr::Instance = nullptr;
glm::vec2 PhoneOptMgr::xyMouseDelta{0};
float PhoneOptMgr::scrollWhell = 0;
float PhoneOptMgr::xyScale = 0;
float PhoneOptMgr::lastDoubleTouchLength = 0;

namespace {
constexpr float tapSeconds = 0.3f;
constexpr float tapSlopSquared = 2500;
} // namespace

std::string PhoneOptMgr::numKeyPath(int slotIndex) {
    return slotIndex < 10 ? "<Keyboard>/" + std::to_string((slotIndex + 1) % 10) : "<Keyboard>/minus";
}

void PhoneOptMgr::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PhoneOptMgr::onFrame() {
    gestureStep();
    showForDevice();
}

void PhoneOptMgr::gestureStep() {
    bCurrClick = false;
    std::vector<Touch> down;
    for (const Touch& t : Input::touches())
        if (t.phase != TouchPhase::Ended) down.push_back(t);
    float now = float(Time::time());
    if (down.size() == 1) {
        xyMouseDelta = down[0].delta * 0.0625f;
        scrollWhell = down[0].delta.y * -4;
        if (!bLastTouch) {
            bLastTouch = true;
            lastTouchTime = now;
            startTouchPos = endTouchPos = down[0].position;
        } else {
            endTouchPos = down[0].position;
        }
    } else {
        xyMouseDelta = glm::vec2{0};
        scrollWhell = 0;
        if (down.empty() && bLastTouch) {
            bLastTouch = false;
            glm::vec2 moved = endTouchPos - startTouchPos;
            if (now - lastTouchTime < tapSeconds && glm::dot(moved, moved) < tapSlopSquared) bCurrClick = true;
            lastTouchTime = 0;
        }
    }
    if (down.size() == 2) {
        float d = glm::distance(down[0].position, down[1].position);
        xyScale = lastDoubleTouchLength != 0 ? (d - lastDoubleTouchLength) * 0.03125f : 0;
        lastDoubleTouchLength = d;
    } else {
        lastDoubleTouchLength = 0;
        xyScale = 0;
    }
    if (Input::touches().empty() && Input::lastDevice() != InputDevice::Touch) desktopGestures();
}

void PhoneOptMgr::desktopGestures() {
    // Mouse and wheel stand in for the fingers, so windows and cameras work without a touch screen.
    const GestureFrame& g = Gestures::current();
    if (g.dragging) xyMouseDelta = g.drag * 0.0625f;
    if (g.tap) bCurrClick = true;
    if (g.pinch != 0) xyScale = g.pinch * 0.03125f;
    if (Input::wheel().y != 0) scrollWhell = Input::wheel().y * 30;
}

void PhoneOptMgr::showForDevice() {
    bool touch = Input::lastDevice() == InputDevice::Touch;
    if (defaultGroup) defaultGroup->alpha = touch && !hidden_ ? 1.0f : 0.0f;
    if (bagGroup) bagGroup->alpha = touch && !bagHidden_ ? 1.0f : 0.0f;
    if (defaultGroup) defaultGroup->blocksRaycasts = touch && !hidden_;
}

KeyOnScreenButtonSender& PhoneOptMgr::senderFor(const std::string& path) {
    auto& slot = dictTriggerButton[path];
    if (!slot) {
        slot = object().add<KeyOnScreenButtonSender>();
        slot->Init(path);
    }
    return *slot;
}

void PhoneOptMgr::SetInteractKey(const std::string& path) {
    if (path.empty() || !btnInteract) return;
    btnInteract->sender = &senderFor(path);
}

void PhoneOptMgr::SetOtherKey(const std::string& path, Object& go) {
    KeyOnScreenButtonSender& sender = senderFor(path);
    if (auto* button = go.getInChildren<KeyOnScreenButton>(true)) button->sender = &sender;
}

void PhoneOptMgr::Hide(bool bIgnoreBag) {
    hidden_ = true;
    if (!bIgnoreBag) bagHidden_ = true;
    showForDevice();
}

void PhoneOptMgr::Show() {
    hidden_ = bagHidden_ = false;
    showForDevice();
}

void PhoneOptMgr::OnClickSelectOneItem() {
    bSelectOneItem = !bSelectOneItem;
    if (bSelectOneItem) bSelectHalfItem = false;
}

void PhoneOptMgr::OnClickSelectHalfItem() {
    bSelectHalfItem = !bSelectHalfItem;
    if (bSelectHalfItem) bSelectOneItem = false;
}

bool PhoneOptMgr::InDrag() const { return float(Time::time()) - lastTouchTime > tapSeconds; }

REGISTER_BEHAVIOUR(PhoneOptMgr)

} // namespace fm

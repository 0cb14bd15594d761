#pragma once
// Button: a pressable element. It tints its graphic for hover, press and disabled, and raises
// events for click, hover, press, release and selection. A button that is not interactable (itself
// or through a group above it) shows the disabled tint and raises nothing.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Pointer.h"

namespace fm {

class Graphic;

class Button : public Behaviour, public PointerTarget {
public:
    Button() = default;
    /// Copies settings only: a copy starts with no listeners of its own.
    Button(const Button& o)
        : Behaviour(o), interactable(o.interactable), normalTint(o.normalTint), hoverTint(o.hoverTint),
          pressedTint(o.pressedTint), disabledTint(o.disabledTint), selectedTint(o.selectedTint) {}

    bool interactable = true;
    /// Tints multiplied into the graphic's own colour.
    glm::vec4 normalTint{1}, hoverTint{0.95f, 0.95f, 0.95f, 1}, pressedTint{0.82f, 0.82f, 0.82f, 1};
    glm::vec4 disabledTint{0.8f, 0.8f, 0.8f, 0.5f};
    /// Shown while the button is the selected one (keys and controller), so the player sees where they are.
    glm::vec4 selectedTint{0.78f, 0.9f, 0.9f, 1};
    FIELDS(interactable, normalTint, hoverTint, pressedTint, disabledTint, selectedTint)

    Event<> clicked;
    Event<bool> hoverChanged;
    Event<> pressed;
    Event<> released;
    Event<bool> selectionChanged;

    bool hovered() const { return hovered_; }
    bool held() const { return held_; }
    bool isInteractable() const;
    /// Clicks it as the pointer would (controller confirm, scripted play).
    void click();

    void onCreate() override;
    void onFrame() override;
    void onDisable() override;
    void onPointerEnter(const PointerEvent&) override;
    void onPointerExit(const PointerEvent&) override;
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onClick(const PointerEvent&) override;
    void onSelect() override {
        selected_ = true;
        selectionChanged.raise(true);
    }
    void onDeselect() override {
        selected_ = false;
        selectionChanged.raise(false);
    }

private:
    void applyTint();
    Ref<Graphic> graphic_;
    glm::vec4 baseColor_{1}, lastSet_{-1};
    bool hovered_ = false, held_ = false, selected_ = false;
};

} // namespace fm

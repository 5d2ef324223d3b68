#pragma once
// The widgets: a canvas roots a UI tree; texts, images and buttons sit on objects with a UiRect.
// Widgets are data the renderer reads and the UI system hit-tests; drawing lives in engine/render.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine::ui {

class Canvas : public Component {
public:
    // Layout is authored at this size; the canvas scales it by screen height / reference height.
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    int sortOrder = 0;  // higher draws on top and is hit first
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Text : public Component {
public:
    std::string text;
    float fontSize = 28.0f;  // reference pixels
    glm::vec4 color{1.0f};
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool bold = false;
};

enum class FillMethod { None, Horizontal, Radial360 };

class Image : public Component {
public:
    std::string sprite;  // texture resource path; empty draws a plain rectangle of `color`
    glm::vec4 color{1.0f};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1 of the fill method
    bool raycastTarget = true;
    float cornerRadius = 0.0f;  // reference pixels
};

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};  // screen pixels
};

// Anything on a hit object (or its nearest ancestor that has one) that wants pointer events.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    glm::vec4 pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 disabledTint{0.5f, 0.5f, 0.5f, 0.6f};

    void AddListener(std::function<void()> listener) { onClick_.push_back(std::move(listener)); }
    void RemoveAllListeners() { onClick_.clear(); }
    // Runs every listener in order (as a release over the button does); nothing when not interactable.
    void Click();
    bool isPressed() const { return pressedBy_ != 0; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDisable() override { pressedBy_ = 0; }

private:
    friend class UiSystem;
    std::vector<std::function<void()>> onClick_;
    int pressedBy_ = 0;  // pointer id + 1 while held
};

}  // namespace engine::ui

#pragma once
// The basic widgets: a canvas roots a UI tree; texts and images sit on objects with a UiRect.
// Pressable widgets (button.h, toggle.h, slider.h, choice_list.h) build on selectable.h.
// Widgets are data the renderer reads and the UI system hit-tests; drawing lives in engine/render.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/alignment.h"
#include "engine/ui/fill_method.h"

namespace engine::ui {

class Canvas : public Component {
  public:
    // Layout is authored at this size; the canvas scales it by screen height / reference height.
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    int sortOrder = 0;  // higher draws on top and is hit first
};

class Text : public Component {
  public:
    std::string text;
    float fontSize = 28.0f;  // reference pixels
    glm::vec4 color{1.0f};
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool bold = false;
    bool wrap = false;  // also break lines between words to fit the rect's width
};

class Image : public Component {
  public:
    std::string sprite;  // texture resource path; empty draws a plain rectangle of `color`
    glm::vec4 color{1.0f};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1 of the fill method
    bool raycastTarget = true;
    float cornerRadius = 0.0f;  // reference pixels
    // A line just inside the edge of a plain rectangle (no sprite, no fill method), so a dark
    // panel still shows its shape over a dark picture. 0: none.
    float outlineWidth = 0.0f;  // reference pixels
    glm::vec4 outlineColor{1.0f};
    // Turns the picture about its rect's centre, clockwise on screen (a dial, a steering wheel).
    // Hit tests keep the unturned rect; a turned plain rectangle loses its rounded corners.
    float rotationDeg = 0.0f;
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
    // The held pointer moved; only handlers that take drags hear it (a slider's knob). Inside a
    // scroll area, a drag that starts on anything else scrolls instead.
    virtual bool TakesDrag() const { return false; }
    virtual void OnPointerDrag(const PointerEventData& /*event*/) {}
};

}  // namespace engine::ui

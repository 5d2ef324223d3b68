/*
 * Finds the widgets one tap can work in the current layout and feeds presses on named ones into
 * the input state. A press spans two BeginFrame calls: the first picks the target and puts the
 * pointer down, the next lifts it at the remembered point and moves on. Names are taken strictly
 * in order, so one that never becomes pressable holds up those after it.
 */
#include "engine/ui/button_presser.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

// What a single tap works; a slider or a scroll area wants a drag.
bool IsPressable(Selectable* selectable) {
    return dynamic_cast<Button*>(selectable) || dynamic_cast<Toggle*>(selectable) ||
           dynamic_cast<ChoiceList*>(selectable);
}

bool IsUnder(const GameObject* object, const GameObject* root) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

std::vector<VisibleButton> VisibleButtons(Engine& engine, const UiSystem& ui) {
    std::vector<VisibleButton> out;
    const Rect screen{{0, 0}, ui.screenSize()};
    for (const LaidOutElement& e : ui.Layout(engine)) {
        Selectable* button = e.selectable;
        // IsPressable must come first: it is false for a null selectable, which the next test
        // would dereference.
        if (!IsPressable(button) || !button->isActiveAndEnabled() || !e.visible() ||
            !e.rect.Overlaps(screen))
            continue;
        // Centre of the part left after clipping, not of the whole rectangle: on an unclipped row,
        // a button from x = -40 to 60 is pressed at 30.
        const glm::vec2 centre = e.rect.Intersect(e.clip).Intersect(screen).center();
        // The hit may be a child of the button, so its parents are searched too.
        if (!IsUnder(ui.HitTest(engine, centre), &button->gameObject())) continue;
        out.push_back(
            {e.object->name(), PathOf(*e.object), e.rect, centre, button->interactable, button});
    }
    return out;
}

std::string FormatButtonList(const std::vector<VisibleButton>& buttons) {
    std::string out;
    for (const VisibleButton& b : buttons) {
        char line[96];
        std::snprintf(line, sizeof line, " x=%d y=%d w=%d h=%d",
                      static_cast<int>(std::lround(b.rect.min.x)),
                      static_cast<int>(std::lround(b.rect.min.y)),
                      static_cast<int>(std::lround(b.rect.size().x)),
                      static_cast<int>(std::lround(b.rect.size().y)));
        // The path is appended outside the fixed buffer, so a long one isn't cut short.
        out.append(b.path).append(line).append(b.interactable ? "" : " disabled").append("\n");
    }
    return out;
}

ButtonPresser::ButtonPresser(UiSystem& ui, input::InputState& input, std::vector<std::string> names,
                             int pointerId)
    : ui_(ui), input_(input), names_(std::move(names)), pointerId_(pointerId) {}

void ButtonPresser::BeginFrame(Engine& engine) {
    // Comes before the frozen check, so a press that froze the scene is still released. Returning
    // here leaves the next press to a later frame.
    if (holding_) {
        input_.PointerUp(pointerId_, x_, y_);
        holding_ = false;
        ++next_;
        return;
    }
    // Nothing under a full-screen overlay can be pressed; the overlay reads its own input.
    if (next_ >= names_.size() || engine.sceneFrozen()) return;
    for (const VisibleButton& b : VisibleButtons(engine, ui_)) {
        // Among equal names the first interactable one is pressed; with no match, the search
        // repeats next frame.
        if (b.name != names_[next_] || !b.interactable) continue;
        x_ = b.centre.x;
        y_ = b.centre.y;
        input_.PointerDown(pointerId_, x_, y_);
        holding_ = true;
        log::Info("ui", "pressing " + b.path);
        return;
    }
}

}  // namespace engine::ui

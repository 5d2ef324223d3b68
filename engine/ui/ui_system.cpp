#include "engine/ui/ui_system.h"

#include <algorithm>
#include <functional>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"

namespace engine::ui {
namespace {

void LayOut(GameObject& object, const Rect& parent, float scale, std::vector<LaidOutElement>& out) {
    if (!object.activeSelf()) return;
    Rect rect = parent;
    if (auto* r = object.GetComponent<UiRect>()) rect = r->Resolve(parent, scale);
    out.push_back({&object, rect, scale, object.GetComponent<Image>(), object.GetComponent<Text>(),
                   object.GetComponent<Button>()});
    for (auto& child : object.children()) LayOut(*child, rect, scale, out);
}

bool TakesHits(const LaidOutElement& e) {
    if (e.button) return true;
    if (e.image && e.image->enabled()) return e.image->raycastTarget;
    return false;
}

// The handlers of the hit object, or of its nearest ancestor that has any.
std::vector<PointerHandler*> HandlersFor(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        std::vector<PointerHandler*> found;
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) found.push_back(h);
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace

std::vector<LaidOutElement> UiSystem::Layout(Engine& engine) const {
    std::vector<Canvas*> canvases = engine.FindObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<LaidOutElement> out;
    for (Canvas* canvas : canvases) {
        if (!canvas->gameObject().activeInHierarchy()) continue;
        const float scale = screen_.y / canvas->referenceResolution.y;
        LayOut(canvas->gameObject(), Rect{{0, 0}, screen_}, scale, out);
    }
    return out;
}

Rect UiSystem::RectOf(Engine& engine, const GameObject& object) const {
    for (const LaidOutElement& e : Layout(engine))
        if (e.object == &object) return e.rect;
    return {};
}

GameObject* UiSystem::HitTest(Engine& engine, glm::vec2 position) const {
    const auto elements = Layout(engine);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (TakesHits(*it) && it->rect.Contains(position)) return it->object;
    return nullptr;
}

void UiSystem::InjectPointerDown(Engine& engine, int pointerId, glm::vec2 position) {
    GameObject* hit = HitTest(engine, position);
    if (!hit) return;
    pressed_[pointerId] = hit;
    const PointerEventData event{pointerId, position};
    for (PointerHandler* h : HandlersFor(hit)) {
        auto* c = dynamic_cast<Component*>(h);
        engine.Call(*c, "OnPointerDown", [&] { h->OnPointerDown(event); });
    }
}

void UiSystem::InjectPointerUp(Engine& engine, int pointerId, glm::vec2 position) {
    auto it = pressed_.find(pointerId);
    if (it == pressed_.end()) return;
    GameObject* target = it->second.Get();
    pressed_.erase(it);
    if (!target) return;
    const PointerEventData event{pointerId, position};
    for (PointerHandler* h : HandlersFor(target)) {
        auto* c = dynamic_cast<Component*>(h);
        engine.Call(*c, "OnPointerUp", [&] { h->OnPointerUp(event); });
    }
    // A click is a release over the element that took the press.
    if (HitTest(engine, position) == target)
        if (auto* button = target->GetComponent<Button>(); button && button->isActiveAndEnabled()) button->Click();
}

void UiSystem::BeforeUpdate(Engine& engine) {
    if (!input_) return;
    for (const input::PointerState& p : input_->Pointers()) {
        const glm::vec2 at{p.x_px, p.y_px};
        if (p.pressed) InjectPointerDown(engine, p.id, at);
        if (p.released) InjectPointerUp(engine, p.id, at);
    }
}

}  // namespace engine::ui

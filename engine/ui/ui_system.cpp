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
    // A press of a pointer whose release never came: its old target lets go first, unclicked.
    Release(engine, pointerId, position, false);
    carried_.erase(pointerId);
    GameObject* hit = HitTest(engine, position);
    if (!hit) return;
    pressed_[pointerId] = {hit, position};
    const PointerEventData event{pointerId, position};
    for (PointerHandler* h : HandlersFor(hit)) {
        auto* c = dynamic_cast<Component*>(h);
        engine.Call(*c, "OnPointerDown", [&] { h->OnPointerDown(event); });
    }
}

void UiSystem::InjectPointerUp(Engine& engine, int pointerId, glm::vec2 position) {
    carried_.erase(pointerId);
    Release(engine, pointerId, position, true);
}

void UiSystem::Release(Engine& engine, int pointerId, glm::vec2 position, bool mayClick) {
    auto it = pressed_.find(pointerId);
    if (it == pressed_.end()) return;
    GameObject* target = it->second.target.Get();
    pressed_.erase(it);
    if (!target) return;
    const PointerEventData event{pointerId, position};
    for (PointerHandler* h : HandlersFor(target)) {
        auto* c = dynamic_cast<Component*>(h);
        engine.Call(*c, "OnPointerUp", [&] { h->OnPointerUp(event); });
    }
    // A click is a release over the element that took the press.
    if (mayClick && HitTest(engine, position) == target)
        if (auto* button = target->GetComponent<Button>(); button && button->isActiveAndEnabled()) button->Click();
}

void UiSystem::BeforeUpdate(Engine& engine) {
    if (input_) {
        // In arrival order: a release of one button and a press of the next within one frame must
        // reach them as release, then press.
        for (const input::PointerEdge& e : input_->PointerEdges()) {
            const glm::vec2 at{e.x_px, e.y_px};
            if (e.down)
                InjectPointerDown(engine, e.id, at);
            else
                InjectPointerUp(engine, e.id, at);
        }
        for (const input::PointerState& p : input_->Pointers())
            if (auto it = pressed_.find(p.id); it != pressed_.end()) it->second.at = {p.x_px, p.y_px};
    }
    PressCarriedPointers(engine);
}

void UiSystem::OnSceneUnloading(Engine& /*engine*/, Scene& scene) {
    for (auto it = pressed_.begin(); it != pressed_.end();) {
        const GameObject* target = it->second.target.Get();
        if (target && &target->scene() != &scene) {
            ++it;
            continue;
        }
        carried_[it->first] = it->second.at;
        it = pressed_.erase(it);
    }
    // Held, but over nothing that takes hits (the scene had no controls there yet).
    if (input_)
        for (const input::PointerState& p : input_->Pointers())
            if (p.down && !carried_.count(p.id)) carried_[p.id] = {p.x_px, p.y_px};
}

void UiSystem::PressCarriedPointers(Engine& engine) {
    if (carried_.empty()) return;
    const auto carried = std::move(carried_);
    carried_.clear();
    for (auto [id, at] : carried) {
        if (const input::PointerState* p = input_ ? input_->Pointer(id) : nullptr) {
            if (!p->down) continue;
            at = {p->x_px, p->y_px};
        }
        InjectPointerDown(engine, id, at);
    }
}

}  // namespace engine::ui

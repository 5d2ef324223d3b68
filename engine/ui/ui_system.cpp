/*
 * Flattens the active objects of the canvases into one back-to-front list of rectangles, then
 * answers hit tests, wheel turns and focus moves by searching that list. The list is built anew
 * for each question and not kept, so a handler that moves or hides a widget is accounted for at
 * the next search. Pointers into a list are good only while that list lives; what must last
 * between frames, such as press targets and focus, is held in handles instead. Each frame the
 * input is read first, as pointers and then navigation; after that, presses carried over from an
 * unloaded scene are replayed, and last a lost focus is restored.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/ui_screen.h"

namespace engine::ui {
namespace {

// ---- Layout

struct LayoutFrame {
    // The visible region handed down from the ancestors, in screen pixels; a scroll area narrows
    // it for its children.
    Rect clip;
    float scale;
    // The nearest enabled scroll area above the object, null at the canvas root.
    ScrollArea* scroller;
    bool modal;
};

// A UI object's transform moves it (x, y in reference pixels, y down) and scales it about its
// centre, so an Animator's position and scale clips show on widgets too.
Rect ApplyTransform(const GameObject& object, Rect rect, float scale) {
    const Transform& t = object.transform();
    if (t.localPosition.x == 0 && t.localPosition.y == 0 && t.localScale.x == 1 &&
        t.localScale.y == 1)
        return rect;
    // localPosition is in reference pixels and needs the canvas scale, while localScale is a plain
    // ratio. With a rect from 100 to 200, a position of 10, a canvas scale of 2 and a localScale
    // of 0.5, the centre goes from 150 to 170 and the half size is 25, giving 145 to 195.
    const glm::vec2 centre = rect.center() + glm::vec2(t.localPosition) * scale;
    const glm::vec2 half = rect.size() * 0.5f * glm::vec2(t.localScale);
    return {centre - half, centre + half};
}

// Walks the tree depth first and appends an object before its children, which gives the list its
// draw order. `placed` is the cell a parent grid chose; it takes the place of the object's own
// UiRect.
void LayOut(GameObject& object, const Rect& parent, const LayoutFrame& frame,
            std::vector<LaidOutElement>& out, const Rect* placed = nullptr) {
    // An inactive object drops its whole subtree from the list, so none of it takes hits or focus.
    if (!object.activeSelf()) return;
    Rect rect = parent;
    if (placed)
        rect = *placed;
    else if (auto* r = object.GetComponent<UiRect>())
        rect = r->Resolve(parent, frame.scale);
    auto* grid = object.GetComponent<GridLayout>();
    int columns = 1;
    float rowShift = 0.0f;
    if (grid) {
        // The grid works in reference pixels, so the width is divided by the scale here and the
        // height multiplied by it below.
        columns = grid->ColumnsFor(rect.size().x / frame.scale);
        rowShift = grid->RowShift(rect.size().x / frame.scale, columns);
        // Counts active children only, matching the placement loop below, which gives no cell to
        // an inactive child. The two must agree or the height would not fit the rows.
        int active = 0;
        for (auto& child : object.children()) active += child->activeSelf() ? 1 : 0;
        rect.max.y = rect.min.y + grid->HeightFor(active, columns) * frame.scale;
    }
    // Comes after the grid has set its height, because the transform scales about the centre of
    // the final rectangle.
    rect = ApplyTransform(object, rect, frame.scale);
    // Inherited: once an ancestor is an open modal layer, everything below it counts as modal too.
    const bool modal = frame.modal || [&] {
        auto* layer = object.GetComponent<ModalLayer>();
        return layer && layer->IsOpen();
    }();
    // The element gets the clip and scroller from outside it. A scroll area is therefore not
    // clipped by its own viewport, nor listed as its own scroller.
    out.push_back({&object, rect, frame.clip, frame.scale, object.GetComponent<Image>(),
                   object.GetComponent<Text>(), object.GetComponent<Selectable>(), frame.scroller,
                   modal});

    LayoutFrame inner{frame.clip, frame.scale, frame.scroller, modal};
    Rect childParent = rect;
    auto* scroll = object.GetComponent<ScrollArea>();
    if (scroll && scroll->enabled()) {
        // Intersecting keeps nested viewports right: an item in an inner area is also cut off by
        // the outer one.
        inner.clip = frame.clip.Intersect(rect);
        inner.scroller = scroll;
        // Shifts only the rectangle the children are laid out in; the viewport itself stays put.
        // An offset of 50 down at scale 2 moves the children up 100 screen pixels.
        childParent = rect.Translated(-scroll->offset() * frame.scale);
    }
    const size_t firstChild = out.size();
    int index = 0;
    for (auto& child : object.children()) {
        if (grid && child->activeSelf()) {
            // The index advances only for active children, so hidden ones leave no gap. Cells are
            // relative to childParent, which makes them follow the scroll offset when the grid is
            // itself a scroll area.
            const Rect cell = grid->CellOf(index++, columns).Translated({rowShift, 0.0f});
            const Rect at{childParent.min + cell.min * frame.scale,
                          childParent.min + cell.max * frame.scale};
            LayOut(*child, childParent, inner, out, &at);
        } else {
            LayOut(*child, childParent, inner, out);
        }
    }
    if (scroll && scroll->enabled()) {
        // Starts with no size at the viewport's top left corner, so an area without children
        // reports empty content.
        Rect content{rect.min, rect.min};
        // The entries from firstChild on are exactly this object's descendants, since nothing else
        // is appended during the loop. Their rectangles already include the current scroll shift.
        for (size_t i = firstChild; i < out.size(); ++i)
            content.max = glm::max(content.max, out[i].rect.max);
        // Layout has this effect although it is const: a hit test or a RectOf call also reports
        // fresh measurements to the scroll areas.
        scroll->NoteLayout(rect, content, frame.scale);
    }
}

// A Selectable takes hits even when it is not interactable, so a greyed button still covers what
// lies behind it. An element with only a Text lets the pointer through.
bool TakesHits(const LaidOutElement& e) {
    if (e.selectable) return true;
    if (e.image && e.image->enabled()) return e.image->raycastTarget;
    return false;
}

// An object counts as under itself; a null object or a null root gives false.
bool IsUnder(const GameObject* object, const GameObject* root) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The handlers of the hit object, or of its nearest ancestor that has any.
std::vector<PointerHandler*> HandlersFor(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        // Handlers are gathered per object and not mixed across levels. An object whose handlers
        // are all disabled is passed over and the search goes on upward.
        std::vector<PointerHandler*> found;
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled())
                found.push_back(h);
        if (!found.empty()) return found;
    }
    return {};
}

template <class F>
void Dispatch(Engine& engine, GameObject* target, const char* what, F&& send) {
    // The handler list is complete before the first call, so components a handler adds do not join
    // this event.
    for (PointerHandler* h : HandlersFor(target)) {
        // The handlers were found by casting from components, so this cast back across the class
        // succeeds.
        auto* c = dynamic_cast<Component*>(h);
        engine.Call(*c, what, [&] { send(*h); });
    }
}

// The result points into `elements` and must not outlive it.
const LaidOutElement* ElementOf(const std::vector<LaidOutElement>& elements,
                                const GameObject* object) {
    for (const LaidOutElement& e : elements)
        if (e.object == object) return &e;
    return nullptr;
}

bool AnyModal(const std::vector<LaidOutElement>& elements) {
    return std::any_of(elements.begin(), elements.end(),
                       [](const LaidOutElement& e) { return e.modal; });
}

// Searches from the end of the list, so the element drawn last wins. While a modal element exists
// the others are skipped, and a press beside the panel hits nothing instead of falling through.
const LaidOutElement* HitElement(const std::vector<LaidOutElement>& elements, glm::vec2 position) {
    const bool modal = AnyModal(elements);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (modal && !it->modal) continue;
        // The clip test rejects the part of an element that is scrolled out of its viewport,
        // though its rectangle still reaches there.
        if (TakesHits(*it) && it->rect.Contains(position) && it->clip.Contains(position))
            return &*it;
    }
    return nullptr;
}

// ---- Navigation

// Where navigation acts: the open modal layer's front panel, else the front-most screen.
GameObject* NavigationRoot(const std::vector<LaidOutElement>& elements) {
    // Layers get a full pass of their own, so an open layer wins even over a screen that is drawn
    // in front of it.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (auto* layer = it->object->GetComponent<ModalLayer>(); layer && layer->IsOpen())
            return layer->FrontPanel();
    }
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (auto* screen = it->object->GetComponent<Screen>();
            screen && screen->isActiveAndEnabled())
            return it->object;
    }
    return nullptr;
}

// The items navigation may land on: interactable, navigable, with a size, and on screen or able to
// scroll there.
std::vector<const LaidOutElement*> NavigationTargets(const std::vector<LaidOutElement>& elements,
                                                     GameObject* root) {
    // Keeps the list's order, which is what Next and Previous step through. The pointers lead into
    // `elements`, so the caller must keep that vector alive.
    std::vector<const LaidOutElement*> out;
    for (const LaidOutElement& e : elements) {
        if (!e.selectable || !e.selectable->IsInteractable() || !e.selectable->navigable ||
            e.rect.IsEmpty())
            continue;
        // An item scrolled out of view stays reachable, because SetFocus can reveal it; one off
        // screen with no scroll area around it cannot be brought back.
        if (!e.visible() && !e.scroller) continue;
        if (IsUnder(e.object, root)) out.push_back(&e);
    }
    return out;
}

// The navigation root `object` belongs to, as NavigationRoot finds them: the modal panel it lies
// in (a layer's child, whatever screens it holds), else the nearest screen above it.
GameObject* RootOf(GameObject& object) {
    GameObject* screen = nullptr;
    for (GameObject* o = &object; o; o = o->parent()) {
        // Tested at each level up to the top, so a panel found late still wins over a screen noted
        // earlier. For a button in a screen inside a panel, the panel is returned.
        if (GameObject* parent = o->parent(); parent && parent->GetComponent<ModalLayer>())
            return o;
        if (!screen && o->GetComponent<Screen>()) screen = o;
    }
    return screen;
}

}  // namespace

// ---- Layout

std::vector<LaidOutElement> UiSystem::Layout(Engine& engine) const {
    std::vector<Canvas*> canvases = engine.FindObjectsOfType<Canvas>();
    // Stable, so canvases with equal sortOrder keep the order they were found in and do not swap
    // places in depth.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<LaidOutElement> out;
    const Rect screen{{0, 0}, screen_};
    for (Canvas* canvas : canvases) {
        if (!canvas->gameObject().activeInHierarchy()) continue;
        // The height alone sets the scale: a 720 pixel high screen with a reference height of 1080
        // gives about 0.67, whatever the width.
        const float scale = screen_.y / canvas->referenceResolution.y;
        LayOut(canvas->gameObject(), screen, {screen, scale, nullptr, false}, out);
    }
    return out;
}

Rect UiSystem::RectOf(Engine& engine, const GameObject& object) const {
    // Lays out all canvases for a single rectangle, so a caller with many objects does better to
    // call Layout once.
    const auto elements = Layout(engine);
    const LaidOutElement* e = ElementOf(elements, &object);
    return e ? e->rect : Rect{};
}

GameObject* UiSystem::HitTest(Engine& engine, glm::vec2 position) const {
    const std::vector<LaidOutElement> elements = Layout(engine);  // e points into it
    const LaidOutElement* e = HitElement(elements, position);
    return e ? e->object : nullptr;
}

bool UiSystem::ModalOpen(Engine& /*engine*/) const {
    // Asked every frame by keyboard code: the registered layers, not a search of every object.
    return modalHeldKeys_ || AnyModalOpen();
}

bool UiSystem::AnyModalOpen() const {
    return std::any_of(modalLayers_.begin(), modalLayers_.end(),
                       [](const ModalLayer* layer) { return layer->IsOpen(); });
}

// Adding a layer twice has no effect. The list holds plain pointers, so a layer must be removed
// before it is destroyed.
void UiSystem::AddModalLayer(ModalLayer& layer) {
    if (std::find(modalLayers_.begin(), modalLayers_.end(), &layer) == modalLayers_.end())
        modalLayers_.push_back(&layer);
}

void UiSystem::RemoveModalLayer(ModalLayer& layer) {
    modalLayers_.erase(std::remove(modalLayers_.begin(), modalLayers_.end(), &layer),
                       modalLayers_.end());
}

// ---- Pointers

int UiSystem::AddPressListener(std::function<void()> listener) {
    // Ids start at 1 and count up, so a removed listener's id is not handed out again and 0 is not
    // a listener.
    pressListeners_.emplace_back(nextPressListener_, std::move(listener));
    return nextPressListener_++;
}

void UiSystem::RemovePressListener(int id) {
    std::erase_if(pressListeners_, [id](const auto& entry) { return entry.first == id; });
}

void UiSystem::InjectPointerDown(Engine& engine, int pointerId, glm::vec2 position) {
    // A press of a pointer whose release never came: its old target lets go first, unclicked.
    Release(engine, pointerId, position, false);
    // A new press replaces the carried one; otherwise PressCarriedPointers would press this
    // pointer a second time.
    carried_.erase(pointerId);
    ++pointerPresses_;
    // Listeners may bring out what the press lands on, so they hear of it before the hit test.
    // A copy: a listener may add or remove listeners.
    const auto listeners = pressListeners_;
    // Runs from the copy, so a listener removed by an earlier one still hears this press, and one
    // added now waits for the next.
    for (const auto& [id, listener] : listeners) listener();
    const auto elements = Layout(engine);
    const LaidOutElement* hit = HitElement(elements, position);
    // No track is made for a press over nothing, so this pointer's later moves and release are
    // ignored.
    if (!hit) return;
    PointerTrack track;
    track.target = hit->object;
    // The hit object's own scroll area goes first, because its `scroller` names only the area
    // around it.
    track.scroller = hit->object->GetComponent<ScrollArea>()
                         ? hit->object->GetComponent<ScrollArea>()
                         : hit->scroller;
    track.start = track.last = position;
    track.scale = hit->scale;
    // Decided once, at the press. One handler that takes drags is enough to keep the gesture from
    // scrolling the area around it.
    for (PointerHandler* h : HandlersFor(hit->object)) track.takesDrag |= h->TakesDrag();
    // Stored before the handlers run, so the press is already on record if one of them calls back
    // into this system.
    pointers_[pointerId] = track;
    // Looks upward, so pressing a label inside a button focuses the button. The fields are set
    // directly instead of through SetFocus, which would show the ring and scroll the item under
    // the pointer.
    if (auto* selectable = hit->object->GetComponentInParent<Selectable>();
        selectable && selectable->IsInteractable()) {
        focused_ = selectable;
        hasFocus_ = true;
        focusVisible_ = false;
        RememberFocus(*selectable);
    }
    const PointerEventData event{pointerId, position};
    Dispatch(engine, hit->object, "OnPointerDown",
             [&](PointerHandler& h) { h.OnPointerDown(event); });
}

void UiSystem::InjectPointerMove(Engine& engine, int pointerId, glm::vec2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerTrack& track = it->second;
    const glm::vec2 delta = position - track.last;
    track.last = position;
    const PointerEventData event{pointerId, position};
    // A dragging widget gets each move, even past its own edges, and the scroll area is left
    // alone.
    if (track.takesDrag) {
        if (GameObject* target = track.target.Get())
            Dispatch(engine, target, "OnPointerDrag",
                     [&](PointerHandler& h) { h.OnPointerDrag(event); });
        return;
    }
    ScrollArea* scroller = track.scroller.Get();
    if (!scroller) return;
    // Measured from the press point and not from the last move, so slow movement adds up. With the
    // default of 10, moves to 6 and then 12 pixels away start the scroll on the second.
    if (!track.scrolling && glm::length(position - track.start) > dragThreshold_px) {
        track.scrolling = true;
        // The press becomes a scroll: the widget under it is let go and will not be clicked.
        if (GameObject* target = track.target.Get())
            Dispatch(engine, target, "OnPointerUp",
                     [&](PointerHandler& h) { h.OnPointerUp(event); });
        // With the target empty, Release later sends neither a second OnPointerUp nor a click.
        track.target.Reset();
        // Makes up the whole distance since the press, so the content catches up with the pointer;
        // later moves add just their delta. Moving 12 pixels down at scale 2 scrolls by -6
        // reference pixels.
        scroller->ScrollBy(-(position - track.start) / track.scale);
        return;
    }
    if (track.scrolling) scroller->ScrollBy(-delta / track.scale);
}

void UiSystem::InjectPointerUp(Engine& engine, int pointerId, glm::vec2 position) {
    // A pointer let go before the next scene's first frame must not be pressed there.
    carried_.erase(pointerId);
    Release(engine, pointerId, position, true);
}

void UiSystem::Release(Engine& engine, int pointerId, glm::vec2 position, bool mayClick) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    GameObject* target = it->second.target.Get();
    // Erased before any handler runs, so a handler that presses the same pointer again starts from
    // a clean record. `it` is invalid from here on, which is why the target was read first.
    pointers_.erase(it);
    if (!target) return;
    const PointerEventData event{pointerId, position};
    Dispatch(engine, target, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(event); });
    // A click is a release over the element that took the press.
    if (!mayClick || HitTest(engine, position) != target) return;
    if (auto* selectable = target->GetComponent<Selectable>();
        selectable && selectable->IsInteractable())
        engine.Call(*selectable, "OnClick", [&] { selectable->OnClick(); });
}

void UiSystem::OnSceneUnloading(Engine& /*engine*/, Scene& scene) {
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const GameObject* target = it->second.target.Get();
        // Pointers holding something in another scene keep their press. An empty target, left by a
        // scroll or a destroyed widget, is carried along with this scene's own.
        if (target && &target->scene() != &scene) {
            ++it;
            continue;
        }
        // Saves the last known position as a fallback; the old target gets no OnPointerUp.
        carried_[it->first] = it->second.last;
        it = pointers_.erase(it);
    }
    // Held, but over nothing that takes hits (the scene had no controls there yet).
    if (input_)
        for (const input::PointerState& p : input_->Pointers())
            if (p.down && !carried_.count(p.id)) carried_[p.id] = {p.x_px, p.y_px};
}

void UiSystem::PressCarriedPointers(Engine& engine) {
    if (carried_.empty()) return;
    // InjectPointerDown erases from carried_, so the loop needs a map of its own. The clear is
    // needed because a moved-from map has no guaranteed content.
    const auto carried = std::move(carried_);
    carried_.clear();
    for (auto [id, at] : carried) {
        // The live state wins over the saved one: a pointer now up is dropped, and one that moved
        // presses where it is now. A pointer the input state doesn't know, as in tests, uses the
        // saved position.
        if (const input::PointerState* p = input_ ? input_->Pointer(id) : nullptr) {
            if (!p->down) continue;
            at = {p->x_px, p->y_px};
        }
        InjectPointerDown(engine, id, at);
    }
}

void UiSystem::InjectWheel(Engine& engine, glm::vec2 position, glm::vec2 notches) {
    const auto elements = Layout(engine);
    const bool modal = AnyModal(elements);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        // Does not ask TakesHits: a plain text inside a scroll area is enough to scroll it.
        if ((modal && !it->modal) || !it->rect.Contains(position) || !it->clip.Contains(position))
            continue;
        ScrollArea* area = it->object->GetComponent<ScrollArea>();
        // An element whose own area is disabled hands the wheel to the area around it. With
        // neither, the search goes on to what lies behind.
        if (!area || !area->isActiveAndEnabled()) area = it->scroller;
        if (!area) continue;
        // Turning the wheel away from the user moves the content down (shows what is above).
        area->ScrollBy(glm::vec2(notches.x, -notches.y) * area->wheelStep);
        // The first area found takes the whole turn; nothing is passed on to an outer one.
        return;
    }
}

// ---- Focus and navigation

void UiSystem::SetFocus(Engine& engine, Selectable* selectable) {
    focused_ = selectable;
    // Tells a focus cleared on purpose from one whose item was destroyed, as both leave the handle
    // empty. RestoreLostFocus acts only on the second.
    hasFocus_ = selectable != nullptr;
    if (!selectable) return;
    focusVisible_ = true;
    RememberFocus(*selectable);
    // Innermost scroll area first; an outer one then sees the inner one's new position.
    for (GameObject* o = selectable->gameObject().parent(); o; o = o->parent()) {
        auto* area = o->GetComponent<ScrollArea>();
        if (!area || !area->isActiveAndEnabled()) continue;
        // RectOf lays out again on each pass, because revealing the item in an inner area has
        // moved it.
        area->Reveal(RectOf(engine, selectable->gameObject()));
    }
}

void UiSystem::RememberFocus(Selectable& selectable) {
    GameObject* root = RootOf(selectable.gameObject());
    if (!root) return;
    // Drops the root's former entry along with those of destroyed roots, so a root has at most one
    // entry.
    std::erase_if(focusByRoot_, [root](const auto& entry) {
        return !entry.first.Get() || entry.first.Get() == root;
    });
    focusByRoot_.emplace_back(root, &selectable);
}

Selectable* UiSystem::RememberedFocus(const GameObject& root) const {
    for (const auto& [r, selectable] : focusByRoot_)
        if (r.Get() == &root) return selectable.Get();
    return nullptr;
}

void UiSystem::RestoreLostFocus(Engine& engine) {
    if (!hasFocus_) return;
    // Asks only whether the item is active and enabled; one that merely stopped being interactable
    // keeps the focus.
    if (Selectable* f = focused_.Get(); f && f->isActiveAndEnabled()) return;
    focused_ = nullptr;
    hasFocus_ = false;
    // A screen that closed starts afresh when it opens again.
    std::erase_if(focusByRoot_, [](const auto& entry) {
        return !entry.first.Get() || !entry.first.Get()->activeInHierarchy();
    });
    const auto elements = Layout(engine);
    GameObject* root = NavigationRoot(elements);
    if (!root) return;
    Selectable* remembered = RememberedFocus(*root);
    for (const LaidOutElement* t : NavigationTargets(elements, root)) {
        // Searching the targets proves that the remembered item can still be focused. A null
        // `remembered` matches nothing, since a target always has a selectable.
        if (t->selectable != remembered) continue;
        const bool visible =
            focusVisible_;  // a ring shown before shows again, a hidden one stays hidden
        SetFocus(engine, remembered);
        focusVisible_ = visible;
        return;
    }
}

void UiSystem::InjectNavigation(Engine& engine, NavCommand command) {
    Navigate(engine, command);
}

void UiSystem::Navigate(Engine& engine, NavCommand command) {
    const auto elements = Layout(engine);
    GameObject* root = NavigationRoot(elements);
    if (!root) return;
    // Handled before the targets are gathered, so Back works on a screen with nothing to focus. If
    // the root itself has no Screen, it does nothing.
    if (command == NavCommand::Back) {
        if (auto* screen = root->GetComponent<Screen>(); screen && screen->isActiveAndEnabled())
            screen->Back();
        return;
    }
    const auto targets = NavigationTargets(elements, root);
    if (targets.empty()) return;
    // Stays -1 when nothing is focused and also when the focused item lies outside the current
    // root, for example behind a panel that just opened.
    int current = -1;
    for (int i = 0; i < static_cast<int>(targets.size()); ++i)
        if (targets[i]->selectable == focused_.Get()) current = i;
    if (current < 0) {
        // The first key only shows where the focus starts.
        Selectable* first = targets.front()->selectable;
        // firstSelected is honoured only if it is among the targets; otherwise the first item in
        // layout order is used. A Submit that arrives here is spent on showing the focus and
        // activates nothing.
        if (auto* screen = root->GetComponent<Screen>()) {
            Selectable* preferred = screen->firstSelected.Get();
            for (const LaidOutElement* t : targets)
                if (t->selectable == preferred) first = preferred;
        }
        SetFocus(engine, first);
        return;
    }
    Selectable& focus = *targets[current]->selectable;
    focusVisible_ = true;
    const int count = static_cast<int>(targets.size());
    switch (command) {
        case NavCommand::Submit:
            engine.Call(focus, "OnSubmit", [&] { focus.OnSubmit(); });
            return;
        case NavCommand::Next:
            SetFocus(engine, targets[(current + 1) % count]->selectable);
            return;
        case NavCommand::Previous:
            // Adding count keeps the value from going negative: from item 0 of 3, (0 + 3 - 1) % 3
            // gives 2, the last one.
            SetFocus(engine, targets[(current + count - 1) % count]->selectable);
            return;
        default:
            break;
    }
    const NavDirection direction = command == NavCommand::Up     ? NavDirection::Up
                                   : command == NavCommand::Down ? NavDirection::Down
                                   : command == NavCommand::Left ? NavDirection::Left
                                                                 : NavDirection::Right;
    bool used = false;
    // The focused item is offered the direction first; when it returns true, the focus stays where
    // it is.
    engine.Call(focus, "OnNavigate", [&] { used = focus.OnNavigate(direction); });
    if (used) return;
    std::vector<Rect> rects;
    rects.reserve(targets.size());
    for (const LaidOutElement* t : targets) rects.push_back(t->rect);
    // rects has the same order as targets, so the index returned serves both. A negative one means
    // no neighbour, and the focus stays.
    const int next = FindNeighbour(rects[current], direction, rects, current);
    if (next >= 0) SetFocus(engine, targets[next]->selectable);
}

// ---- The frame's input

void UiSystem::ReadPointers(Engine& engine) {
    // In arrival order: a release of one button and a press of the next within one frame must
    // reach them as release, then press.
    for (const input::PointerEdge& e : input_->PointerEdges()) {
        const glm::vec2 at{e.x_px, e.y_px};
        if (e.down)
            InjectPointerDown(engine, e.id, at);
        else
            InjectPointerUp(engine, e.id, at);
    }
    for (const input::PointerState& p : input_->Pointers()) {
        const glm::vec2 at{p.x_px, p.y_px};
        auto it = pointers_.find(p.id);
        // Sends at most one move per pointer and frame, and none for a pointer that rests.
        // Pointers without a track are skipped.
        if (p.down && it != pointers_.end() && it->second.last != at)
            InjectPointerMove(engine, p.id, at);
    }
    if (input_->WheelX() != 0 || input_->WheelY() != 0) {
        const input::PointerState* mouse = input_->Pointer(input::kMousePointer);
        if (mouse)
            InjectWheel(engine, {mouse->x_px, mouse->y_px}, {input_->WheelX(), input_->WheelY()});
    }
}

void UiSystem::ReadStick() {
    glm::vec2 stick(0.0f);  // the pad pushed furthest, per axis; +y toward the player
    for (int i = 0; i < input::kMaxGamepads; ++i) {
        const float x = input_->GamepadAxisValue(i, input::GamepadAxis::LeftX);
        const float y = input_->GamepadAxisValue(i, input::GamepadAxis::LeftY);
        // The axes are picked separately, so x and y may come from different pads. With x at 0.2
        // on one pad and -0.8 on another, -0.8 is used.
        if (std::fabs(x) > std::fabs(stick.x)) stick.x = x;
        if (std::fabs(y) > std::fabs(stick.y)) stick.y = y;
    }
    if (stick_) {
        const float along = *stick_ == NavCommand::Up     ? -stick.y
                            : *stick_ == NavCommand::Down ? stick.y
                            : *stick_ == NavCommand::Left ? -stick.x
                                                          : stick.x;
        // With the defaults, a push right to 0.6 sets Right, easing to 0.4 keeps it, and 0.3 lets
        // go. Until then, a stronger push on the other axis changes nothing.
        if (along > stickRelease) return;
        // Falls through instead of returning, so a stick flicked from right to left within one
        // frame gets its new direction at once.
        stick_.reset();
    }
    if (std::max(std::fabs(stick.x), std::fabs(stick.y)) <= stickPress) return;
    // An exact diagonal counts as horizontal.
    if (std::fabs(stick.x) >= std::fabs(stick.y))
        stick_ = stick.x > 0 ? NavCommand::Right : NavCommand::Left;
    else
        stick_ = stick.y > 0 ? NavCommand::Down : NavCommand::Up;
}

void UiSystem::RepeatHeld(Engine& engine, std::optional<NavCommand> pressed,
                          std::optional<NavCommand> held) {
    // Makes no step here, as ReadNavigation has already navigated for the press. An empty `held`
    // also lands here and stops the repeat.
    if (pressed || held != repeating_) {
        repeating_ = held;
        heldFor_s_ = 0.0f;
        nextRepeat_s_ = repeatDelay_s;
        return;
    }
    if (!repeating_) return;
    heldFor_s_ += engine.time().unscaledDeltaTime();
    // With the defaults, steps fall due at 0.4, 0.5, 0.6 seconds and so on. If a long frame jumps
    // to 0.9 when 0.5 was due, one step is made and the next is due from 0.9.
    if (heldFor_s_ < nextRepeat_s_) return;
    // One step a frame: after a long frame the focus doesn't leap several items at once.
    nextRepeat_s_ = std::max(nextRepeat_s_ + repeatInterval_s, heldFor_s_);
    Navigate(engine, *repeating_);
}

void UiSystem::ReadNavigation(Engine& engine) {
    using input::GamepadButton;
    using input::Key;
    const input::InputState& in = *input_;
    // Takes the query as a member pointer, so one loop over the pads serves both pressed and held;
    // a single pad is enough.
    auto pad = [&](GamepadButton b, bool (input::InputState::*state)(int, GamepadButton) const) {
        for (int i = 0; i < input::kMaxGamepads; ++i)
            if ((in.*state)(i, b)) return true;
        return false;
    };
    // Kept from before ReadStick, so a push counts as pressed only in the frame its direction
    // changes.
    const std::optional<NavCommand> stickBefore = stick_;
    ReadStick();
    const bool stickPushed = stick_ && stick_ != stickBefore;
    struct Direction {
        NavCommand command;
        Key key;
        GamepadButton dpad;
    };
    const Direction directions[] = {{NavCommand::Up, Key::Up, GamepadButton::DpadUp},
                                    {NavCommand::Down, Key::Down, GamepadButton::DpadDown},
                                    {NavCommand::Left, Key::Left, GamepadButton::DpadLeft},
                                    {NavCommand::Right, Key::Right, GamepadButton::DpadRight}};
    std::optional<NavCommand> pressed;
    std::optional<NavCommand> held;
    int heldRank = 0;
    for (const Direction& d : directions) {
        const bool isPressed = in.KeyPressed(d.key) ||
                               pad(d.dpad, &input::InputState::GamepadButtonPressed) ||
                               (stickPushed && *stick_ == d.command);
        const bool isHeld = in.KeyHeld(d.key) ||
                            pad(d.dpad, &input::InputState::GamepadButtonHeld) ||
                            stick_ == d.command;
        if (isPressed) {
            // Directions pressed in the same frame are carried out one after the other, in table
            // order.
            Navigate(engine, d.command);
            pressed = d.command;
        }
        // A direction pressed now wins; else the one already repeating keeps on; else any.
        const int rank = d.command == pressed ? 3 : d.command == repeating_ ? 2 : 1;
        // Strictly greater, so among equals the earlier in the table stays. With Up repeating and
        // Left newly pressed, Up ranks 2 and Left 3, so Left takes over the repeat.
        if (isHeld && rank > heldRank) {
            held = d.command;
            heldRank = rank;
        }
    }
    const bool shift = in.KeyHeld(Key::LeftShift) || in.KeyHeld(Key::RightShift);
    const std::pair<bool, NavCommand> commands[] = {
        {in.KeyPressed(Key::Tab) && !shift, NavCommand::Next},
        {in.KeyPressed(Key::Tab) && shift, NavCommand::Previous},
        {in.KeyPressed(Key::Enter) ||
             pad(GamepadButton::A, &input::InputState::GamepadButtonPressed),
         NavCommand::Submit},
        {in.KeyPressed(Key::Escape) ||
             pad(GamepadButton::B, &input::InputState::GamepadButtonPressed),
         NavCommand::Back},
    };
    // Runs after the directions, so a Submit in the same frame acts on the item the focus just
    // moved to. These commands do not repeat while held.
    for (const auto& [isPressed, command] : commands)
        if (isPressed) Navigate(engine, command);
    RepeatHeld(engine, pressed, held);
}

void UiSystem::BeforeUpdate(Engine& engine) {
    // This frame's keys belong to a layer open as they are read, even once a key closed it.
    modalHeldKeys_ = AnyModalOpen();
    if (input_) {
        ReadPointers(engine);
        ReadNavigation(engine);
    }
    // Comes after the frame's own edges, which have already taken released or newly pressed
    // pointers off the carried list. It runs without an input state too, for injected pointers.
    PressCarriedPointers(engine);
    // Last, so a focus lost to this frame's clicks or keys is restored before the frame goes on.
    RestoreLostFocus(engine);
}

void UiSystem::AfterLateUpdate(Engine& /*engine*/) {
    modalHeldKeys_ = false;  // the frame's keys have been read
}

}  // namespace engine::ui

/*
 * Maintains the object tree: each parent owns its children through unique_ptr, while parentless
 * objects are handed to and taken from the scene. An object counts as active only when its own
 * flag and those of all its ancestors are set. Changes to flags or parents bump the engine's
 * activation epoch, and in a live scene a change in that combined state is passed to the engine's
 * Wake or Sleep.
 */
#include "engine/core/game_object.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    // Children and components go with us; components first so they can still see their children.
    components_.clear();
    children_.clear();
}

Engine& GameObject::engine() const {
    return scene_->engine();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    engine().NoteActivationChange();
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent only the flag changes, since the object stays inactive in the
    // hierarchy either way.
    if (!scene_->isLive() || !parentActive || IsDestroyRequested()) return;
    if (active)
        engine().Wake(*this);
    else
        engine().Sleep(*this);
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(*scene_, std::move(name));
    child->parent_ = this;
    GameObject& ref = *child;
    children_.push_back(std::move(child));
    return ref;
}

GameObject& GameObject::GetChild(size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range("child index " + std::to_string(index) + " out of range on " +
                                name_ + " (" + std::to_string(children_.size()) + " children)");
    return *children_[index];
}

// Descends one name per segment without backtracking: for "a/b", only the first child named "a" is
// searched for "b". An empty path gives nullptr, and "a/" finds the same object as "a".
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Checked before anything is unlinked, so a throw leaves the tree as it was.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this)
            throw std::logic_error("SetParent would make " + name_ + " its own ancestor");
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    const bool wasActive = activeInHierarchy();

    // Holds ownership between the two parents; erasing the sibling entry without moving it out
    // first would destroy this object.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == this) {
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else {
        self = scene_->TakeRoot(*this);
    }
    parent_ = newParent;
    engine().NoteActivationChange();
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->AdoptRoot(std::move(self));
    }
    // The pose is reapplied once the new parent is linked but before Wake or Sleep, so callbacks
    // run with the final pose.
    if (keepWorldPose) transform_.SetPositionAndRotation(pos, rot);

    const bool nowActive = activeInHierarchy();
    // Moving between two active parents changes nothing here, so neither Wake nor Sleep runs.
    if (scene_->isLive() && wasActive != nowActive) {
        if (nowActive)
            engine().Wake(*this);
        else
            engine().Sleep(*this);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    // The reference survives the move because only the owning pointer changes hands.
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (scene_->isLive() && activeInHierarchy()) engine().ComponentAttached(ref);
}

}  // namespace engine

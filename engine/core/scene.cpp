/*
 * Owns the root objects of a scene, finds objects by path, and hands roots over or takes them in
 * by moving their unique_ptr.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    roots_.push_back(std::move(object));
    return ref;  // an empty active object has nothing to wake; its components wake as they are added
}

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->name() == first) {
            if (slash == std::string_view::npos) return r.get();
            // A miss moves on to the next root, so with two roots named "Canvas", "Canvas/Timer"
            // is found under whichever has it.
            if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
        }
    return nullptr;
}

// Ownership passes to the caller, and dropping the result destroys the object. Gives null when the
// object isn't a root here.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == &object) {
            auto owned = std::move(*it);
            roots_.erase(it);
            return owned;
        }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

}  // namespace engine

/*
 * Builds object templates and copies them into scenes. RegisterTemplate runs the builder on a
 * fresh tree, makes trial copies of its components and stores the tree only if none refuses.
 * Instantiate has ObjectCopier make a detached copy with its handles repointed, links it under a
 * parent or as a scene root, and only then restores the active flag and wakes it. A std::exception
 * on the way is logged and turned into false or nullptr.
 */
#include "engine/core/object_template.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/handle_remap.h"
#include "engine/core/type_name.h"
#include "engine/log/log.h"

namespace engine {

namespace {

// For "Shop/Characters/car0" the last slash is at 15, so the result starts at 16: "car0". A path
// without a slash comes back whole.
std::string LastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ObjectPath(const GameObject& object) {
    return object.parent() ? ObjectPath(*object.parent()) + "/" + object.name() : object.name();
}

}  // namespace

// path_ is declared before scene_, so it is already filled when the scene's name is built from it.
ObjectTemplate::ObjectTemplate(Engine& engine, std::string path)
    : path_(std::move(path)), scene_(std::make_unique<Scene>(engine, "template " + path_, -1)) {
    scene_->CreateObject(LastPart(path_));
}

// Copies object trees: objects first-to-last depth first, each object's components in order, then
// the handles noted on the way are pointed into the copy.
class ObjectCopier {
  public:
    // A detached copy of `original` and all below it, made for `scene`; its root is inactive
    // whatever the original's flag (returned in `rootActive`), so nothing wakes while it is
    // attached. Throws std::runtime_error naming a component that can't be copied.
    static std::unique_ptr<GameObject> Copy(const GameObject& original, Scene& scene,
                                            bool& rootActive) {
        // Must exist before the first component is copied, since handles report to it; its
        // destructor puts the outer remap back even when CopyObject throws.
        detail::HandleRemap remap;
        auto copy = CopyObject(original, scene, nullptr, remap);
        // Waits for the whole tree, because a handle can point at an object copied later than the
        // one holding it.
        remap.Apply();
        rootActive = copy->activeSelf_;
        copy->activeSelf_ = false;
        return copy;
    }

    // The first component under `object` that can't be copied, or nullptr.
    static const Component* FirstUncopyable(const GameObject& object) {
        // AddComponent sets copier_ for every type, but CopyAs returns null for one without a copy
        // constructor, so only a trial copy, dropped at once, tells.
        for (auto& c : object.components_)
            if (!c->copier_ || !c->Copy()) return c.get();
        for (auto& child : object.children_)
            if (const Component* c = FirstUncopyable(*child)) return c;
        return nullptr;
    }

    static std::string RefusalOf(const Component& c) {
        return ObjectPath(c.gameObject()) + " has a " + Demangle(typeid(c)) +
               ", which can't be copied (give the type a copy constructor, or hold what mustn't "
               "be copied in a NotCopied<T> or a unique_ptr)";
    }

    static void SetRootActive(GameObject& copy, bool active) { copy.activeSelf_ = active; }

  private:
    static std::unique_ptr<GameObject> CopyObject(const GameObject& original, Scene& scene,
                                                  GameObject* parent, detail::HandleRemap& remap) {
        auto copy = std::make_unique<GameObject>(scene, original.name_);
        remap.MapObject(original, *copy);
        copy->tag_ = original.tag_;
        copy->activeSelf_ = original.activeSelf_;
        copy->parent_ = parent;
        copy->transform_.localPosition = original.transform_.localPosition;
        copy->transform_.localRotation = original.transform_.localRotation;
        copy->transform_.localScale = original.transform_.localScale;
        copy->components_.reserve(original.components_.size());
        for (auto& c : original.components_) {
            // A component left out here is never mapped, so a handle to it keeps pointing at the
            // original.
            if (c->IsDestroyRequested()) continue;
            std::unique_ptr<Component> made = c->Copy();
            // The unwinding frees the half-built tree, as each copied object is held by a
            // unique_ptr.
            if (!made) throw std::runtime_error(RefusalOf(*c));
            made->gameObject_ = copy.get();
            remap.MapObject(*c, *made);
            copy->components_.push_back(std::move(made));
        }
        copy->children_.reserve(original.children_.size());
        for (auto& child : original.children_)
            if (!child->IsDestroyRequested())
                copy->children_.push_back(CopyObject(*child, scene, copy.get(), remap));
        return copy;
    }
};

bool Engine::RegisterTemplate(std::string path, const TemplateBuilder& build) {
    auto made = std::make_shared<ObjectTemplate>(*this, path);
    try {
        build(made->root());
    } catch (const std::exception& e) {
        log::Error("template", "building \"" + path + "\" failed: " + e.what());
        return false;
    }
    // Tested here so that a component that can't be copied is reported at registration and not at
    // the first Instantiate.
    if (const Component* c = ObjectCopier::FirstUncopyable(made->root())) {
        log::Error("template", "\"" + path + "\" refused: " + ObjectCopier::RefusalOf(*c));
        return false;
    }
    resources_.Register<ObjectTemplate>(std::move(path), std::move(made));
    return true;
}

GameObject* Engine::Instantiate(std::string_view path, GameObject* parent) {
    const std::shared_ptr<ObjectTemplate> found = resources_.Load<ObjectTemplate>(path);
    if (!found) {
        log::Error("template", "no template at \"" + std::string(path) + "\"");
        return nullptr;
    }
    return Instantiate(*found, parent);
}

GameObject* Engine::Instantiate(const ObjectTemplate& original, GameObject* parent) {
    Scene* scene = parent ? &parent->scene() : active_.get();
    if (!scene) {
        log::Error("template", "\"" + original.path() + "\" has no parent and no scene is loaded");
        return nullptr;
    }
    std::unique_ptr<GameObject> copy;
    bool active = true;
    try {
        copy = ObjectCopier::Copy(original.root(), *scene, active);
    } catch (const std::exception& e) {
        log::Error("template", "\"" + original.path() + "\" not copied: " + e.what());
        return nullptr;
    }
    // Taken before the move below empties copy; the object itself stays where it is on the heap.
    GameObject& ref = *copy;
    ref.parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(copy));
    else
        scene->AdoptRoot(std::move(copy));
    ++activationEpoch_;
    // This is the original root's own flag, saved by Copy; the objects below were copied with
    // theirs.
    ObjectCopier::SetRootActive(ref, active);
    if (scene->isLive() && active) Wake(ref);  // Wake checks the parents are active
    return &ref;
}

}  // namespace engine

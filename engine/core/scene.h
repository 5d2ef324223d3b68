#pragma once
// Scene: one loaded level or menu, the owner of its root objects. Scenes are built by C++ builder
// functions registered in the build list (scene_manager.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/render_data.h"

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return engine_; }

    // A new root object. Inside a scene builder it stays silent until the scene is activated;
    // in a live scene an active object wakes at once.
    GameObject& CreateObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Root object by name or path ("Canvas/Timer"); nullptr when absent.
    GameObject* Find(std::string_view path) const;

    bool isLive() const { return live_; }

    // Sky, fog and flash of this scene, read by the renderer.
    RenderSettings renderSettings;

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;
    std::unique_ptr<GameObject> TakeRoot(GameObject& object);
    void AdoptRoot(std::unique_ptr<GameObject> object);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;  // set once its objects were woken
    std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine

#pragma once
// Object templates: an object tree kept under a resource path ("UI/Level/LevelTemplate",
// "Shop/Characters/car0") and copied into scenes as often as wanted.
//
//   engine.RegisterTemplate("Shop/Characters/car0", [](GameObject& root) { ...build... });
//   GameObject* car = engine.Instantiate("Shop/Characters/car0", &showroom);
//   auto cars = engine.resources().LoadAll<ObjectTemplate>("Shop/Characters");
//
// Folder order: LoadAll returns the templates under a folder in natural order of their paths
// ("car2" before "car10"), whatever order they were registered in, so naming them car0, car1, ...
// makes template i the model of car i.
//
// A template's tree sits in a scene of its own that never goes live: none of its components'
// callbacks run and no system sees it. A copy (Engine::Instantiate) repeats every object with its
// name, tag, active flag, local transform and children, and every component with its fields (see
// component.h for what a copy leaves out); handles that point into the template point into the
// copy. Shared resources (a MeshRenderer's material) stay shared.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

class ObjectTemplate {
  public:
    // An empty tree whose root is named after the last part of `path`.
    ObjectTemplate(Engine& engine, std::string path);

    const std::string& path() const { return path_; }
    // The original tree; change it only while building the template.
    GameObject& root() const { return *scene_->roots().front(); }

  private:
    std::string path_;
    std::unique_ptr<Scene> scene_;
};

using TemplateBuilder = std::function<void(GameObject& root)>;

}  // namespace engine

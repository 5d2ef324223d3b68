#pragma once
// A class-wide reference to "the one" component of a type, as game singletons keep it: reading it
// returns the cached component while it lives, otherwise the first active one in the loaded scenes
// (cached again), otherwise nothing. It never creates one. The cache is class-wide but answers per
// engine: a second engine in the process (a test, a benchmark) never gets the first one's
// component.

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {

template <class T>
class InstanceCache {
  public:
    T* Get(Engine& engine) {
        if (T* cached = Registered(engine)) return cached;
        cached_ = engine.FindObjectOfType<T>();
        return cached_.Get();
    }
    // The cached component of `engine` while it lives, without a search.
    T* Registered(Engine& engine) const {
        T* cached = cached_.Get();
        return cached && !cached->IsDestroyRequested() && &cached->engine() == &engine ? cached
                                                                                       : nullptr;
    }
    // For a component that must be the only one and outlive scene loads, called from its Awake:
    // the first becomes the instance and keeps its object across loads; a later one destroys its
    // own object. True for the instance.
    bool KeepFirst(T& self) {
        if (T* other = Registered(self.engine()); other && other != &self) {
            self.engine().Destroy(self.gameObject());
            return false;
        }
        cached_ = &self;
        self.engine().DontDestroyOnLoad(self.gameObject().root());
        return true;
    }
    // The cached component without a search (empty once it is destroyed).
    T* Peek() const { return cached_.Get(); }
    void Set(T* instance) { cached_ = instance; }
    void Clear() { cached_.Reset(); }

  private:
    Handle<T> cached_;
};

}  // namespace engine

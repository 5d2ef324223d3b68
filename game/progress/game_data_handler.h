#pragma once
// GameDataHandler: owner of the saved-game document in memory. At creation it loads the stored
// document, or stores its initial tables on the first start. A stored document that doesn't fit
// the initial tables (a list shorter or longer, changed fields) is merged into them
// (table_merge.h), logged and saved at once. Only the progress store changes the tables; it asks
// for UpdateSave() after every change.

#include <string>

#include "engine/core/component.h"
#include "engine/core/instance_cache.h"
#include "game/progress/game_data.h"

namespace game {

// The preference key holding the whole document as one compact JSON line.
inline constexpr const char* kGameStateKey = "GameState";

class GameDataHandler : public engine::Component {
  public:
    // The cached handler, else the first one in the loaded scenes; never creates one.
    static GameDataHandler* Instance(engine::Engine& engine) { return instance_.Get(engine); }
    static void SetInstance(GameDataHandler* handler) { instance_.Set(handler); }

    // The document. Until a stored one loads, it holds the initial tables the scene configured.
    GameData gameData;

    // Writes the whole document under "GameState", logs "Saved" and flushes the store, all in the
    // routine's first step; then waits one frame and ends.
    engine::Routine UpdateSave();

    void Awake() override;

  private:
    engine::Routine LoadSave();
    // Replaces the initial tables in gameData with `stored` merged into them.
    void FitToTables(const GameData& stored);
    // A stored text we can't read is copied to a file beside the store before anything can
    // overwrite it.
    void SetAsideUnreadable(const std::string& text, const std::string& reason);

    static engine::InstanceCache<GameDataHandler> instance_;
};

}  // namespace game

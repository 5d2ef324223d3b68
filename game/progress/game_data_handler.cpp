#include "game/progress/game_data_handler.h"

#include "engine/core/engine.h"
#include "engine/json/record_json.h"
#include "engine/log/log.h"
#include "game/progress/table_merge.h"
#include "game/progress/unreadable_copy.h"

namespace game {

engine::InstanceCache<GameDataHandler> GameDataHandler::instance_;

namespace {
// The document last written or read, with its records. Every scene's handler loads the same
// stored text, so a byte-identical text is copied from here rather than parsed again (our JSON
// writes values that read back exactly, so a written text parses to the records it came from).
struct KnownDocument {
    std::string text;
    GameData data;
};
KnownDocument& Known() {
    static KnownDocument known;
    return known;
}
}  // namespace

void GameDataHandler::Awake() {
    if (engine().prefs().HasKey(kGameStateKey))
        StartRoutine(LoadSave());
    else
        StartRoutine(UpdateSave());
}

engine::Routine GameDataHandler::UpdateSave() {
    std::string text = engine::json::ToJson(gameData);
    Known() = {text, gameData};
    engine().prefs().SetString(kGameStateKey, std::move(text));
    engine::log::Write("Saved");
    engine().prefs().Save();
    co_await engine::NextFrame{};
}

engine::Routine GameDataHandler::LoadSave() {
    const engine::PrefsStore& prefs = engine().prefs();
    if (const auto type = prefs.TypeOf(kGameStateKey); type != engine::PrefsStore::Type::String) {
        // A number, or a value the store couldn't read, where the document belongs: as unreadable
        // as a malformed text, and kept the same way, with the bytes that were stored.
        const char* form = type == engine::PrefsStore::Type::Int     ? "an integer"
                           : type == engine::PrefsStore::Type::Float ? "a float"
                                                                     : "a value of unknown form";
        const std::string reason = std::string("stored as ") + form + ", not as a document";
        engine::log::Error("save", "stored game state is unreadable: " + reason);
        SetAsideUnreadable(prefs.ValueText(kGameStateKey), reason);
        co_return;
    }
    const std::string text = prefs.GetString(kGameStateKey);
    if (KnownDocument& known = Known(); !text.empty() && text == known.text) {
        FitToTables(known.data);
        co_return;
    }
    GameData stored;
    try {
        stored = engine::json::FromJson<GameData>(text);
    } catch (const engine::json::Error& e) {
        // The initial tables stay in use; the unreadable text stays stored until the next change.
        engine::log::Error("save", std::string("stored game state is unreadable: ") + e.what());
        SetAsideUnreadable(text, e.what());
        co_return;
    }
    Known() = {text, stored};
    FitToTables(stored);
}

void GameDataHandler::FitToTables(const GameData& stored) {
    TableMerge merge = MergeStoredIntoTables(stored, gameData);
    gameData = std::move(merge.merged);
    if (merge.changes.empty()) return;
    std::string changes;
    for (const std::string& change : merge.changes)
        changes += (changes.empty() ? "" : "; ") + change;
    engine::log::Info("save", "stored game state fitted to the game's tables (" + changes + ")");
    StartRoutine(UpdateSave());
}

void GameDataHandler::SetAsideUnreadable(const std::string& text, const std::string& reason) {
    KeepUnreadableCopy(engine().def().dataDir, text, reason);
}

}  // namespace game

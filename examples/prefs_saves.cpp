// The preference store in a few steps: open a store in a folder, write and save, look at it from
// outside while it is open (an inspection reads the last save and writes nothing), and see how a
// second store on the same file is kept out.
//
//   example_prefs_saves [--dir DIR]   (default: a fresh folder under the temp folder, removed
//   after)

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/prefs/prefs_store.h"

using engine::PrefsStore;

namespace {

const char* NameOf(PrefsStore::Access access) {
    switch (access) {
        case PrefsStore::Access::Writable:
            return "writable";
        case PrefsStore::Access::ReadOnly:
            return "read-only";
        case PrefsStore::Access::InUse:
            return "in use elsewhere";
        case PrefsStore::Access::Refused:
            return "refused";
        case PrefsStore::Access::Memory:
            return "in memory";
    }
    return "?";
}

void Show(const char* what, const PrefsStore& store) {
    std::printf("%-26s %-17s Coins=%d %s\n", what, NameOf(store.access()),
                store.GetInt("Coins", 100), store.saveProblem().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"preference store: open, save, inspect, one store per file"};
    std::filesystem::path dir;
    app.add_option("--dir", dir, "folder for the store");
    CLI11_PARSE(app, argc, argv);
    const bool temporary = dir.empty();
    if (temporary)
        dir = std::filesystem::temp_directory_path() /
              ("example_prefs_saves_" + std::to_string(::getpid()));
    const std::filesystem::path file = dir / "prefs.sqlite";

    // The game's store: writes land in memory, Save() makes them durable in one transaction.
    auto game = PrefsStore::Open(file);
    game->SetInt("Coins", game->GetInt("Coins", 100) + 25);
    game->Save();
    game->SetInt("Coins", 0);  // not saved: an inspection won't see it
    Show("the game's store", *game);

    // An inspection beside it: the last save, and nothing written in the folder.
    std::string problem;
    if (auto look = PrefsStore::Inspect(file, problem)) {
        Show("an inspection", *look);
    } else {
        std::printf("inspection: %s\n", problem.c_str());
    }

    // A second store on the same file stays out of it (the game refuses to start on this).
    Show("a second store", *PrefsStore::Open(file));

    game.reset();
    if (temporary) std::filesystem::remove_all(dir);
    return 0;
}

// What one progress change costs on disk: serialise the whole game-state document, store it under
// "GameState" and make the store durable, against writing the same bytes to a plain file.
//
// The files go to $PARKING_BENCH_DIR (default: the temp folder). Put it on the disk the game
// would use: on a tmpfs every sync is free and the figures mean nothing.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "bench/bench_summary.h"
#include "engine/json/record_json.h"
#include "engine/prefs/prefs_store.h"
#include "game/progress/initial_tables.h"

namespace {

const std::filesystem::path kTables =
    std::filesystem::path(__FILE__).parent_path() / "../content/progress/initial_game_state.json";

bench::Samples update_save, write_rename, write_in_place;

std::filesystem::path WorkDir() {
    const char* dir = std::getenv("PARKING_BENCH_DIR");
    const std::filesystem::path base = dir && *dir ? dir : std::filesystem::temp_directory_path();
    const std::filesystem::path work = base / ("save_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    return work;
}

const std::filesystem::path& Work() {
    static const std::filesystem::path work = WorkDir();
    return work;
}

// The shipped tables, each iteration with one lock flipped so that every save has a change to write.
game::GameData& Tables() {
    static game::GameData tables = game::LoadInitialTables(kTables);
    return tables;
}

void Flip(game::GameData& tables) { tables.data.levelModel[1].locked = !tables.data.levelModel[1].locked; }

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string(what) + " failed");
}

// The store stays open across repetitions and has run past its first WAL cycles before it is
// timed: a game that has been played for a while writes into a WAL file that no longer grows.
engine::PrefsStore& Store() {
    static const std::unique_ptr<engine::PrefsStore> store = [] {
        auto opened = engine::PrefsStore::Open(Work() / "prefs.db");
        // The small keys a running game holds next to the document.
        opened->SetInt("Coins", 100);
        opened->SetString("CurrentVersion", "1.0.0");
        opened->SetString("Parking", "GasStation");
        opened->SetString("Mode", "Easy");
        for (int n = 0; n < 10; ++n) opened->SetInt("MLTReward" + std::to_string(n), 0);
        for (int n = 0; n < 300; ++n) {
            Flip(Tables());
            opened->SetString("GameState", engine::json::ToJson(Tables()));
            Check(opened->Save(), "PrefsStore::Save");
        }
        return opened;
    }();
    return *store;
}

void BM_UpdateSave(benchmark::State& state) {
    engine::PrefsStore& store = Store();
    game::GameData& tables = Tables();
    for (auto _ : state) {
        Flip(tables);
        const double us = bench::TimeUs([&] {
            store.SetString("GameState", engine::json::ToJson(tables));
            Check(store.Save(), "PrefsStore::Save");
        });
        update_save.Add(us);
        state.SetIterationTime(us * 1e-6);
    }
}
BENCHMARK(BM_UpdateSave)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The serialiser alone: the CPU part of every save.
void BM_SerialiseDocument(benchmark::State& state) {
    game::GameData& tables = Tables();
    std::string text;
    for (auto _ : state) {
        Flip(tables);
        text.clear();
        engine::json::AppendJson(text, tables);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_SerialiseDocument)->Unit(benchmark::kMicrosecond);

// The classic safe file replace: a new file, synced, renamed over the old one.
void BM_WriteFsyncRename(benchmark::State& state) {
    const std::string bytes = engine::json::ToJson(Tables());
    const std::string file = (Work() / "state.json").string();
    const std::string temp = file + ".tmp";
    for (auto _ : state) {
        const double us = bench::TimeUs([&] {
            const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            Check(fd >= 0, "open");
            Check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
            Check(::fsync(fd) == 0, "fsync");
            ::close(fd);
            Check(::rename(temp.c_str(), file.c_str()) == 0, "rename");
        });
        write_rename.Add(us);
        state.SetIterationTime(us * 1e-6);
    }
}
BENCHMARK(BM_WriteFsyncRename)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The cheapest durable write there is: overwrite an existing file in place, sync the data only.
// Not crash safe (a torn write mixes old and new); the floor the store is measured against.
void BM_WriteInPlace(benchmark::State& state) {
    const std::string bytes = engine::json::ToJson(Tables());
    const std::string file = (Work() / "in_place.json").string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0644);
    Check(fd >= 0, "open");
    Check(::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()), "pwrite");
    Check(::fsync(fd) == 0, "fsync");
    for (auto _ : state) {
        const double us = bench::TimeUs([&] {
            Check(::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()), "pwrite");
            Check(::fdatasync(fd) == 0, "fdatasync");
        });
        write_in_place.Add(us);
        state.SetIterationTime(us * 1e-6);
    }
    ::close(fd);
}
BENCHMARK(BM_WriteInPlace)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

// Unless told otherwise, runs each benchmark in several repetitions, shuffled between the three,
// so that a change of machine load mid-run hits the store and its baselines alike.
int main(int argc, char** argv) {
    if (!bench::InitializeInterleaved(argc, argv)) return 1;
    std::printf("document: %zu bytes; files in %s\n", engine::json::ToJson(Tables()).size(), Work().c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(Work());
    if (!update_save.empty() && !write_rename.empty()) {
        bench::WriteSummaryLine("UpdateSave", update_save.MedianUs(), "us", "file write+fsync+rename",
                                write_rename.MedianUs(), "us");
    }
    if (!update_save.empty() && !write_in_place.empty()) {
        bench::WriteSummaryLine("UpdateSave", update_save.MedianUs(), "us", "in-place write+fdatasync",
                                write_in_place.MedianUs(), "us");
    }
    return 0;
}

// What a copy of an object template costs: a hundred copies of a 20-object tree (meshes, lights
// and a component holding handles into the tree) made by Engine::Instantiate, against building
// the same hundred trees by the same C++ calls that built the template. Both land in a live scene,
// so both include waking the new components.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_summary.h"
#include "engine/core/engine.h"
#include "engine/core/render_data.h"

namespace {

constexpr int kCopies = 100;
bench::Samples instantiate, by_hand;

// Points at the parts of its tree, as a scene-configured component would.
class PartList : public engine::Component {
  public:
    std::vector<engine::Handle<engine::GameObject>> parts;
    engine::Handle<engine::Light> lamp;
};

// 20 objects: the root, four arms of three parts, and a lamp post of four.
void BuildProp(engine::GameObject& root) {
    static const auto shared = std::make_shared<engine::Material>();
    auto& list = root.AddComponent<PartList>();
    auto mesh = [&](engine::GameObject& o, glm::vec3 size) {
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.mesh = "Meshes/Box";
        r.size = size;
        r.SetSharedMaterial(shared);
        list.parts.push_back(&o);
    };
    mesh(root, {2, 0.2f, 2});
    for (int arm = 0; arm < 4; ++arm) {
        engine::GameObject* at = &root;
        for (int part = 0; part < 3; ++part) {
            at = &at->CreateChild("Part" + std::to_string(part));
            at->transform().localPosition = {0.5f * static_cast<float>(arm), 0.3f, 0.4f};
            mesh(*at, {0.3f, 0.3f, 0.3f});
        }
    }
    engine::GameObject* post = &root;
    for (int part = 0; part < 3; ++part) {
        post = &post->CreateChild("Post" + std::to_string(part));
        post->transform().localPosition = {0, 1, 0};
        mesh(*post, {0.1f, 1, 0.1f});
    }
    engine::GameObject& head = post->CreateChild("Head");
    list.lamp = &head.AddComponent<engine::Light>();
}

struct Stage {
    Stage() {
        engine.RegisterTemplate("Props/Prop", BuildProp);
        engine.AddSceneToBuild("Yard", [](engine::Scene& s) { s.CreateObject("Yard"); });
        engine.LoadSceneNow("Yard");
        yard = engine.Find("Yard");
    }
    // A fresh parent for one iteration's hundred trees; the last one's go, untimed.
    engine::GameObject& FreshParent() {
        if (batch) engine.DestroyImmediate(*batch);
        batch = &yard->CreateChild("Batch");
        return *batch;
    }
    engine::Engine engine;
    engine::GameObject* yard = nullptr;
    engine::GameObject* batch = nullptr;
};

Stage& TheStage() {
    static Stage stage;
    return stage;
}

void BM_Instantiate100(benchmark::State& state) {
    Stage& s = TheStage();
    for (auto _ : state) {
        engine::GameObject& parent = s.FreshParent();
        const double us = bench::TimeUs([&] {
            for (int i = 0; i < kCopies; ++i) s.engine.Instantiate("Props/Prop", &parent);
        });
        instantiate.Add(us);
        state.SetIterationTime(us * 1e-6);
    }
}
BENCHMARK(BM_Instantiate100)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BuildByHand100(benchmark::State& state) {
    Stage& s = TheStage();
    for (auto _ : state) {
        engine::GameObject& parent = s.FreshParent();
        const double us = bench::TimeUs([&] {
            for (int i = 0; i < kCopies; ++i) BuildProp(parent.CreateChild("Prop"));
        });
        by_hand.Add(us);
        state.SetIterationTime(us * 1e-6);
    }
}
BENCHMARK(BM_BuildByHand100)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::InitializeInterleaved(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!instantiate.empty() && !by_hand.empty())
        bench::WriteSummaryLine("Instantiate 100 x 20-object template", instantiate.MedianUs(),
                                "us", "same objects built by hand", by_hand.MedianUs(), "us");
    return 0;
}

/*
 * Times the frame loop's step alone, with no drawing, over 4096 sibling nodes that all move.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { node().SetLocalPosition(node().localPosition() + engine::Vec2{0.001f, 0}); }
};

// One frame of a board-sized tree: 4096 active nodes with a component each.
void BM_FrameOf4096Nodes(benchmark::State& state) {
    // The library may call this function several times with growing iteration counts, so each call
    // resets the shared loop before building its tree.
    engine::FrameLoop::Reset();
    engine::Node& root = engine::SceneManager::Get().CreateRoot("Board");
    for (int i = 0; i < 4096; ++i) root.CreateChild("cell").AddComponent<Spinner>();
    for (auto _ : state) engine::FrameLoop::Step(1.f / 60);
    engine::FrameLoop::Reset();
}
BENCHMARK(BM_FrameOf4096Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace

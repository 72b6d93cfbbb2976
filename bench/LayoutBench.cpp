#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/layout/LayoutParser.h"

namespace {

// A layout of `nodes` labelled nodes, one per line, as a large generated screen would be.
std::string LayoutOf(int nodes) {
    std::string text = "<layout>\n  <node name=\"Root\" space=\"ui\">\n";
    for (int i = 0; i < nodes; ++i)
        text += "    <node name=\"n" + std::to_string(i) + "\" pos=\"0," + std::to_string(i) + "\"><label text=\"" +
                std::to_string(i) + "\"/></node>\n";
    return text + "  </node>\n</layout>\n";
}

// Every node is told its line for messages; the time per node must not grow with the file.
void ParseLargeLayout(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const std::string text = LayoutOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string error;
        auto roots = engine::LayoutParser::ParseText("large.xml", text, error);
        benchmark::DoNotOptimize(roots);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseLargeLayout)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

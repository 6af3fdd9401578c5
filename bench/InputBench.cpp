/*
 * Times the parsing of JSON, input scripts and content files on generated texts of growing size.
 * Each text is built before the timed loop, so only parsing is measured, and its size goes to
 * SetComplexityN, from which Complexity fits how the time grows.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "content/ContentFile.h"
#include "platform/input/InputScript.h"
#include "platform/json/Json.h"

namespace {
// A save or a tuning text of N distinct keys: the duplicate check must stay linear in N.
std::string ObjectOf(int keys) {
    std::string text = "{";
    // The comma precedes each key but the first: two keys give {"k0":1,"k1":1}.
    for (int i = 0; i < keys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    return text + "}";
}

void BM_JsonObjectKeys(benchmark::State& state) {
    const std::string text = ObjectOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Json::Parse(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
// The sizes are both ends and the powers of four between them: 1250, 4096, 16384, 65536 and 80000
// keys.
BENCHMARK(BM_JsonObjectKeys)->RangeMultiplier(4)->Range(1250, 80000)->Complexity();

void BM_InputScriptLines(benchmark::State& state) {
    std::string text;
    // The first number rises with each line, while the last wraps to stay within 0 to 1899: i =
    // 1900 gives "1900.5 move 540 0".
    for (int64_t i = 0; i < state.range(0); ++i)
        text += std::to_string(i) + ".5 move 540 " + std::to_string(i % 1900) + "\n";
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(InputScript::Parse(text, "bench", error));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_InputScriptLines)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();

void BM_ContentFileLines(benchmark::State& state) {
    std::string text;
    for (int64_t i = 0; i < state.range(0); ++i) text += "row cuts/line3@-1:carve cuts/a\n";
    for (auto _ : state) benchmark::DoNotOptimize(ContentFile::FromText("bench", text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ContentFileLines)->RangeMultiplier(4)->Range(1000, 32000)->Complexity();
}  // namespace

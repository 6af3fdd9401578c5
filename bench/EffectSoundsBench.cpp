#include <benchmark/benchmark.h>

#include "content/EffectSounds.h"
#include "content/MusicLoops.h"
#include "platform/audio/Synth.h"

// What start-up spends making the thirteen effect sounds (done once per process).
static void BM_RenderEffectSounds(benchmark::State& state) {
    std::vector<Synth::Sound> recipes;
    for (int i = 0; i < static_cast<int>(EffectSound::Count); ++i)
        recipes.push_back(EffectSoundRecipe(static_cast<EffectSound>(i)));
    size_t samples = 0;
    for (auto _ : state) {
        // Restarted on each pass, so the counter reports one pass and not a sum over iterations.
        samples = 0;
        for (const Synth::Sound& recipe : recipes) samples += Synth::Render(recipe)->samples.size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_RenderEffectSounds)->Unit(benchmark::kMillisecond);

// What making one music loop costs the frame that makes it (once per process, on the menu).
static void BM_RenderMusicLoop(benchmark::State& state) {
    auto mood = static_cast<MusicMood>(state.range(0));
    Synth::Sound recipe = MusicRecipe(mood);
    int rate = MusicSampleRate(mood);
    for (auto _ : state) benchmark::DoNotOptimize(Synth::Render(recipe, rate)->samples.size());
    state.SetLabel(recipe.name);
}
BENCHMARK(BM_RenderMusicLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

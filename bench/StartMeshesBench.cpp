#include <benchmark/benchmark.h>

#include "content/ItemMeshes.h"
#include "content/LevelMeshes.h"
#include "content/MeshTable.h"
#include "content/ProductLooks.h"
#include "platform/render/Mesh.h"

// The procedural meshes a start builds: every sword, the block shapes, the items, and the cut
// parts built ahead of the first cut. A new table drops the built meshes, so each pass builds
// them all anew.
static void BM_BuildStartMeshes(benchmark::State& state) {
    size_t vertices = 0;
    for (auto _ : state) {
        UseSceneMeshes();
        for (const char* id : {"item/door.frame", "item/door.panel", "item/pickup",
                               "item/pickup.ring", "item/shield", "item/barrier", "item/spinbar",
                               "item/prop", "item/finish.arch", "finish/line"})
            vertices += MeshLibrary::Get(id).positions.size();
        while (BuildNextItemPart()) {
        }
        for (const SwordDescription& d : ShippedLooks().swords)
            vertices += BuildSwordMesh(d).positions.size();
    }
    benchmark::DoNotOptimize(vertices);
}
BENCHMARK(BM_BuildStartMeshes)->Unit(benchmark::kMillisecond);

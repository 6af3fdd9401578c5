/*
 * Saves the colours the materials hold in Awake, paints them from a palette in UpdateColors and
 * paints the saved colours back in OnDestroy. Awake must come before the other two: a colour
 * painted earlier would be saved as the first one, and OnDestroy would have nothing to restore
 * from.
 */
#include "level/Theme.h"

#include "core/Data.h"
#include "platform/log/Check.h"
#include "platform/log/Log.h"

namespace {
Color ColorOf(const MaterialRef& material) { return material->color; }
void Paint(const MaterialRef& material, Color color) { material->color = color; }
}  // namespace

void Theme::Awake() {
    Check::Wired("Theme", "content/LevelContent.cpp",
                 {{"boxMaterial", boxMaterial},
                  {"cutMaterial", cutMaterial},
                  {"playerMaterial", playerMaterial},
                  {"roadMaterial", roadMaterial},
                  {"pathMaterial", pathMaterial},
                  {"obstacleMaterial", obstacleMaterial}});
    initial.box = ColorOf(boxMaterial);
    initial.cut = ColorOf(cutMaterial);
    initial.player = ColorOf(playerMaterial);
    initial.road = ColorOf(roadMaterial);
    initial.path = ColorOf(pathMaterial);
    // This colour is the same at each level, so it is painted once here and UpdateColors leaves it
    // alone.
    Paint(obstacleMaterial, obstacle);
}

void Theme::UpdateColors() {
    // An empty list would make the remainder below divide by zero.
    if (palettes.empty()) {
        Log::Warning("Theme: no palettes, the level keeps its colours");
        return;
    }
    // Signed, so a negative sum keeps its sign through the remainder. With 5 palettes, a sum of 7
    // gives 2, and a sum of -1 gives -1, then 4.
    const int count = static_cast<int>(palettes.size());
    // Only the developer panel can push the sum below zero; count back from the end then.
    int index = static_cast<int>((int64_t(Data::level()) + shift) % count);
    if (index < 0) index += count;
    palette = palettes[index];
    Paint(boxMaterial, palette.box);
    Paint(cutMaterial, palette.cut);
    Paint(playerMaterial, palette.player);
    Paint(roadMaterial, palette.road);
    Paint(pathMaterial, palette.path);
}

void Theme::OnDestroy() {
    Paint(boxMaterial, initial.box);
    Paint(cutMaterial, initial.cut);
    Paint(playerMaterial, initial.player);
    Paint(roadMaterial, initial.road);
    Paint(pathMaterial, initial.path);
}

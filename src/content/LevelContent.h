#pragma once
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Template.h"

class LevelGenerator;
class RoadGenerator;
class Theme;
class Transform;

// The six shared materials the theme recolours (obstacle: set once at start).
struct ThemeMaterials {
    MaterialRef box, cut, player, road, path, obstacle;
};

// Everything level construction needs, built from assets/: the three scene objects (at the world
// origin, unrotated) with their templates, palettes and settings, and the authored levels.
struct LevelContent {
    LevelGenerator* levelGenerator = nullptr;
    RoadGenerator* roadGenerator = nullptr;
    Theme* theme = nullptr;
    ThemeMaterials materials;        // the runner's character takes `materials.player`
    std::vector<Template> levels;    // for Game.levels, the hand-made first levels
    std::vector<Template> adLevels;  // for Game.adLevels, creative mode
    int errors = 0;                  // malformed entries reported (and skipped) while loading
};

// The assets folder the build points at.
std::string DefaultAssetsDir();

// Registers the road and placeholder meshes and the default spawn entries, loads the stages,
// level templates, road pieces and palettes from `assetsDir`, and creates the generator and theme
// objects under `parent`. Malformed entries are logged with file and line and left out.
// Call once at scene assembly; the theme wakes (remembering the materials' colours) when the
// outermost wake scope closes.
LevelContent BuildLevelContent(const std::string& assetsDir = DefaultAssetsDir(),
                               Transform* parent = nullptr);

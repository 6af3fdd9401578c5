/*
 * Turns the text files under the assets directory into a LevelContent: materials, a road
 * generator, a level generator, level templates and a theme. Materials come first because the
 * roads and the theme are given them, and stages come before levels because the level files are
 * read against them. Trouble in a file does not stop the build: it is added to content.errors, and
 * a built-in road piece or a bare shell stands in where one is needed.
 */
#include "content/LevelContent.h"

#include <algorithm>

#include "content/ContentFile.h"
#include "content/FinishContent.h"
#include "content/LevelFiles.h"
#include "content/LevelMeshes.h"
#include "content/LevelSettings.h"
#include "content/RoadPieces.h"
#include "content/SpawnTable.h"
#include "content/StageContent.h"
#include "level/LevelGenerator.h"
#include "level/RoadGenerator.h"
#include "level/Theme.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextFile.h"
#include "platform/text/TextParse.h"

#ifndef SABRE_ASSETS_DIR
#define SABRE_ASSETS_DIR "assets"
#endif

namespace {
// A file that could not be loaded counts as one error. A loaded one gives its own count, so call
// this after its loader has run, or the entries that loader rejects are missed.
int Errors(const std::optional<ContentFile>& file) { return file ? file->errors() : 1; }
}  // namespace

std::string DefaultAssetsDir() { return SABRE_ASSETS_DIR; }

LevelContent BuildLevelContent(const std::string& assetsDir, Transform* parent) {
    LevelContent content;
    ThemeMaterials& m = content.materials;
    m.box = MakeMaterial("box", Color::Hex(0xFF8C61));
    m.cut = MakeMaterial("cut", Color::Hex(0xFFD3B5));
    m.player = MakeMaterial("player", Color::Hex(0x5B5F97));
    m.road = MakeMaterial("road", Color::Hex(0xF7EDE2));
    m.path = MakeMaterial("path", Color::Hex(0xF25C54));
    m.obstacle = MakeMaterial("obstacle", Color::Hex(0xD7263D));

    UseSceneSpawns(m);

    WakeScope wake;  // every field is in place before the three objects wake
    GameObject* roadObject = NewObject("RoadGenerator", parent);
    RoadGenerator* road = content.roadGenerator = roadObject->AddComponent<RoadGenerator>();
    // The order matters: the same index picks the name from RoadPieceNames and the fallback from
    // DefaultRoadPiece, so index 1 must mean the right piece in all three.
    std::vector<Template*> slots = {&road->forward, &road->right, &road->left, &road->up,
                                    &road->down};
    for (int kind = 0; kind < 5; ++kind) {
        const std::string name = RoadPieceNames()[static_cast<size_t>(kind)];
        auto file = ContentFile::Load(assetsDir + "/roads/" + name + ".road");
        std::optional<RoadPieceData> piece = file ? LoadRoadPiece(*file) : std::nullopt;
        content.errors += Errors(file);
        // Empty both when the file is missing and when it loads but yields no piece, so the slot
        // is filled either way.
        if (!piece) {
            Log::Warning("Road piece '" + name + "' is built in instead");
            piece = DefaultRoadPiece(kind);
        }
        *slots[static_cast<size_t>(kind)] = MakeRoadTemplate(*piece, m);
    }
    if (auto file = ContentFile::Load(assetsDir + "/roads/generator.txt")) {
        LoadRoadSettings(*file, *road);
        content.errors += file->errors();
    } else {
        ++content.errors;
    }

    StageSet stages;
    for (const std::string& path : TextFile::List(assetsDir + "/stages", ".txt")) {
        auto file = ContentFile::Load(path);
        if (!file) {
            ++content.errors;
            continue;
        }
        for (const StageData& stage : LoadStages(*file)) {
            // byName spans all the stage files, so a name used in two of them clashes too, and the
            // file that List returns first wins.
            if (stages.byName.count(stage.name)) {
                file->Error(1, "stage '" + stage.name + "' is defined twice; the first is kept");
                continue;
            }
            AddStage(stages, stage);
        }
        content.errors += file->errors();
    }

    LevelFiles levels;
    for (const char* name : {"/levels/levels.txt", "/levels/authored.txt"}) {
        auto file = ContentFile::Load(assetsDir + name);
        if (file) LoadLevels(*file, stages, levels);
        content.errors += Errors(file);
    }
    auto templates = ContentFile::Load(assetsDir + "/levels/templates.txt");
    if (templates) LoadTemplates(*templates, levels);
    content.errors += Errors(templates);
    if (!levels.hasShell) Log::Error("Levels: no 'shell level'; a bare one is used");
    // The bare shell gets its bonus flag by hand, as no file has set it. A missing shell is logged
    // but not added to content.errors.
    if (!levels.hasBonusShell) {
        Log::Error("Levels: no 'shell bonus'; a bare one is used");
        levels.bonusShell.isBonus = true;
    }
    // Set after loading, so these names replace whatever the files gave.
    levels.shell.name = "level";
    levels.bonusShell.name = "bonus";

    GameObject* generatorObject = NewObject("LevelGenerator", parent);
    LevelGenerator* generator = content.levelGenerator =
        generatorObject->AddComponent<LevelGenerator>();
    generator->levelTemplate = MakeLevelTemplate(levels.shell);
    generator->bonusTemplate = MakeLevelTemplate(levels.bonusShell);
    FillGenerator(*generator, stages, levels);
    for (const auto* list : {&stages.cuts, &stages.swords, &stages.obstacles})
        if (list->empty()) Log::Error("Stages: a stage list is empty");
    for (const LevelData& level : levels.levels) content.levels.push_back(MakeLevelTemplate(level));
    for (const LevelData& level : levels.adLevels)
        content.adLevels.push_back(MakeLevelTemplate(level));

    GameObject* themeObject = NewObject("Theme", parent);
    Theme* theme = content.theme = themeObject->AddComponent<Theme>();
    theme->boxMaterial = m.box;
    theme->cutMaterial = m.cut;
    theme->playerMaterial = m.player;
    theme->roadMaterial = m.road;
    theme->pathMaterial = m.path;
    theme->obstacleMaterial = m.obstacle;
    // Seeded from the material before the palettes load, so the theme has an obstacle colour even
    // without a palette file.
    theme->obstacle = m.obstacle->color;
    auto palettes = ContentFile::Load(assetsDir + "/palettes.txt");
    if (palettes) LoadPalettes(*palettes, theme->palettes, theme->obstacle);
    content.errors += Errors(palettes);
    // Missing files are in this total as well, one each: two absent level files alone make it 2.
    if (content.errors > 0)
        Log::Warning("Level content: " + std::to_string(content.errors) +
                     " malformed entries were left out");
    return content;
}

#pragma once
#include <cmath>
#include <filesystem>
#include <set>

#include "FuzzSupport.h"
#include "content/AnalyticsContent.h"
#include "content/ContentFile.h"
#include "content/LevelContent.h"
#include "content/LevelFiles.h"
#include "content/LevelSettings.h"
#include "content/PanelsContent.h"
#include "content/ProductLooks.h"
#include "content/ProductsContent.h"
#include "content/RoadPieces.h"
#include "content/Spawn.h"
#include "content/StageContent.h"
#include "core/Data.h"
#include "core/Product.h"
#include "economy/Shop.h"
#include "level/Level.h"
#include "level/LevelGenerator.h"
#include "level/Road.h"
#include "level/RoadGenerator.h"
#include "level/Stage.h"
#include "level/Theme.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Attribution.h"
#include "platform/services/SystemBrowser.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// The authored files of assets/, each read from fuzzed text by the loader the game uses, and
// then used the way the game uses it, inside the real scene.
namespace Fuzz {

// The stages of the real assets, for level files to refer to.
inline const StageSet& AssetStages() {
    static const StageSet set = [] {
        StageSet stages;
        std::vector<std::string> files;
        for (const auto& entry :
             std::filesystem::directory_iterator(DefaultAssetsDir() + "/stages"))
            if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        for (const std::string& path : files)
            if (auto file = ContentFile::Load(path))
                for (const StageData& stage : LoadStages(*file)) AddStage(stages, stage);
        return stages;
    }();
    return set;
}

inline ThemeMaterials WorldMaterials() {
    Theme* theme = World::Get().game()->theme;
    return {theme->boxMaterial,  theme->cutMaterial,  theme->playerMaterial,
            theme->roadMaterial, theme->pathMaterial, theme->obstacleMaterial};
}

// A road generator of our own beside the game's, with the game's pieces.
inline RoadGenerator* NewRoadGenerator() {
    RoadGenerator* game = World::Get().game()->roadGenerator;
    GameObject* object = NewObject("FuzzRoad");
    RoadGenerator* road = object->AddComponent<RoadGenerator>();
    road->forward = game->forward;
    road->right = game->right;
    road->left = game->left;
    road->up = game->up;
    road->down = game->down;
    road->straightLevels = game->straightLevels;
    road->height = game->height;
    road->upDownDisabled = game->upDownDisabled;
    return road;
}

// Generate destroys the pieces it laid before at the end of a frame; no frame runs here.
inline void ClearRoad(RoadGenerator* road) {
    for (Road* piece : road->roads)
        if (piece) DestroyImmediate(piece->gameObject());
    road->roads.clear();
}

// What the game does with a level it shows: lay a road as long as the level and bend the level
// onto it. The road's points stay one unit apart.
inline void LayOnRoad(Level* level, RoadGenerator* road, int index) {
    ClearRoad(road);
    road->Generate(index, level->length);
    const Path& path = *road->path;
    Check(path.size() >= 2, "a road with fewer than two points");
    for (size_t i = 1; i < path.size(); ++i) {
        float gap = Vector3::Distance(path[i - 1], path[i]);
        Check(std::fabs(gap - 1.0f) < 0.01f,
              "road points " + std::to_string(gap) + " apart at " + std::to_string(i));
        if (std::fabs(gap - 1.0f) >= 0.01f) break;
    }
    level->SetPath(road->path);
}

// Stage files: every stage kept is of a known kind, places something, and only known spawns on
// the road within its row; each builds and lives through a frame.
inline int StagesTarget(const uint8_t* data, size_t size) {
    World& world = World::Get();
    ContentFile file = ContentFile::FromText("fuzz/stages.txt", Text(data, size));
    std::vector<StageData> stages = LoadStages(file);
    GameObject* parent = NewObject("FuzzStages");
    parent->transform()->setPosition({0, -1000, 0});  // away from the runner
    for (const StageData& stage : stages) {
        Check(stage.kind == "cuts" || stage.kind == "swords" || stage.kind == "obstacles" ||
                  stage.kind == "lessons",
              "a stage of kind '" + stage.kind + "'");
        Check(!stage.children.empty(), "a stage that places nothing");
        for (const StageData::Child& child : stage.children) {
            Check(Spawn::Has(child.spawn), "an unknown spawn '" + child.spawn + "'");
            Vector3 p = child.params.position;
            Check(p.z >= 1.0f && p.z < Level::rowLength && std::fabs(p.x) <= 4.5f,
                  "a child outside its row");
        }
        MakeStageTemplate(stage).Instantiate(parent->transform());
    }
    world.game().Step();
    DestroyImmediate(parent);
    world.Sweep();
    return 0;
}

// Level files (settings, shells, hand-made levels) and level templates: each hand-made level and
// a few generated ones are built, laid on a road and destroyed again.
inline int LevelsTarget(const uint8_t* data, size_t size) {
    World::Get();
    std::string text = Text(data, size);
    ContentFile file = ContentFile::FromText("fuzz/levels.txt", text);
    LevelFiles levels;
    LoadLevels(file, AssetStages(), levels);
    LoadTemplates(file, levels);
    Check(levels.bonusEach >= 1, "bonusEach below 1");
    for (const auto* list : {&levels.levels, &levels.adLevels})
        for (const LevelData& level : *list) {
            Check(level.length >= 0.0f, "a negative level length");
            for (const auto& row : level.rows)
                for (const LevelData::Entry& entry : row)
                    Check(entry.lane >= -2 && entry.lane <= 2 && entry.stage.valid(),
                          "a row entry off the lanes or without a stage");
        }

    RoadGenerator* road = NewRoadGenerator();
    int index = 0;
    for (const auto* list : {&levels.levels, &levels.adLevels})
        for (size_t i = 0; i < list->size() && i < 4; ++i) {
            Level* level = MakeLevelTemplate((*list)[i]).Instantiate<Level>();
            Check(level != nullptr, "a hand-made level that builds nothing");
            if (!level) continue;
            LayOnRoad(level, road, index++);
            DestroyImmediate(level->gameObject());
        }

    GameObject* object = NewObject("FuzzLevelGenerator");
    LevelGenerator* generator = object->AddComponent<LevelGenerator>();
    const StageSet& stages = AssetStages();
    if (levels.hasShell) generator->levelTemplate = MakeLevelTemplate(levels.shell);
    if (levels.hasBonusShell) generator->bonusTemplate = MakeLevelTemplate(levels.bonusShell);
    FillGenerator(*generator, stages, levels);
    if (levels.hasShell || levels.hasBonusShell) {
        for (int generated : {3, 4}) {
            Level* level = generator->Generate(generated);
            if (!level) continue;
            LayOnRoad(level, road, generated);
            DestroyImmediate(level->gameObject());
        }
    }
    ClearRoad(road);
    DestroyImmediate(road->gameObject());
    DestroyImmediate(object);
    World::Get().Sweep();
    return 0;
}

// Road pieces and the road generator's settings, from the same text: a piece the loader takes
// replaces the game's piece of its kind; the road laid with it keeps its points one unit apart,
// and each piece starts heading where the one before it ends.
inline int RoadTarget(const uint8_t* data, size_t size) {
    World::Get();
    Input in(data, size);
    int index = in.Byte() % 16;
    ContentFile file = ContentFile::FromText("fuzz/piece.road", in.Rest());
    std::optional<RoadPieceData> piece = LoadRoadPiece(file);
    RoadGenerator* road = NewRoadGenerator();
    LoadRoadSettings(file, *road);
    if (piece) {
        Check(piece->kind >= 0 && piece->kind <= 4, "a piece of an unknown kind");
        Template made = MakeRoadTemplate(*piece, WorldMaterials());
        Template* slots[] = {&road->forward, &road->right, &road->left, &road->up, &road->down};
        *slots[piece->kind] = made;
    }
    road->Generate(index, 60.0f);
    const Path& path = *road->path;
    for (size_t i = 1; i < path.size(); ++i) {
        float gap = Vector3::Distance(path[i - 1], path[i]);
        Check(std::fabs(gap - 1.0f) < 0.01f,
              "road points " + std::to_string(gap) + " apart at " + std::to_string(i));
        if (std::fabs(gap - 1.0f) >= 0.01f) break;
    }
    for (size_t i = 1; i < road->roads.size(); ++i) {
        Road* before = road->roads[i - 1];
        Road* after = road->roads[i];
        if (!before || !after || before->points.size() < 2) continue;
        float ends = before->points.back()->rotation().eulerAngles().y;
        float starts = after->transform()->rotation().eulerAngles().y;
        Check(std::fabs(Mathf::DeltaAngle(ends, starts)) < 1.0f,
              "piece " + std::to_string(i) + " starts heading " + std::to_string(starts) +
                  ", the one before ends heading " + std::to_string(ends));
    }
    ClearRoad(road);
    DestroyImmediate(road->gameObject());
    World::Get().Sweep();
    return 0;
}

// The palettes file: the theme recolours the level with whatever was loaded, for any level.
inline int PalettesTarget(const uint8_t* data, size_t size) {
    GameFixture& game = World::Get().game();
    Input in(data, size);
    int level = in.Byte() * 97;
    ContentFile file = ContentFile::FromText("fuzz/palettes.txt", in.Rest());
    std::vector<Palette> palettes;
    Color obstacle;
    LoadPalettes(file, palettes, obstacle);
    Theme* theme = game->theme;
    std::vector<Palette> kept = theme->palettes;
    int keptLevel = Data::level();
    theme->palettes = palettes;
    Data::setLevel(level);
    theme->UpdateColors();
    Data::setLevel(keptLevel);
    theme->palettes = kept;
    theme->UpdateColors();
    return 0;
}

// The products file: what it lists is in the catalogue, once, each shop with a free product;
// the shops built from it sell it and start on an unlocked product.
inline int ProductsTarget(const uint8_t* data, size_t size) {
    World& world = World::Get();
    static const std::vector<std::string> swordIds = [] {
        std::vector<std::string> ids;
        for (const SwordDescription& d : ShippedLooks().swords) ids.push_back(d.id);
        return ids;
    }();
    static const std::vector<std::string> skinIds = [] {
        std::vector<std::string> ids;
        for (const CharacterDescription& d : ShippedLooks().characters) ids.push_back(d.id);
        return ids;
    }();
    ContentFile file = ContentFile::FromText("fuzz/products.txt", Text(data, size));
    ProductTable table = LoadProducts(file, swordIds, skinIds);
    std::set<std::string> seen;
    for (const auto* list : {&table.swords, &table.skins}) {
        bool free = false;
        for (const ProductEntry& entry : *list) {
            Check(seen.insert(entry.id).second, "product '" + entry.id + "' taken twice");
            Check(entry.level >= 0, "a product given below the first level");
            free = free || entry.isFree;
        }
        Check(list->empty() || free, "a shop with nothing free");
    }
    for (const auto& products :
         {SwordProducts(table, ShippedLooks()), SkinProducts(table, ShippedLooks())}) {
        GameObject* object = NewObject("FuzzShop");
        Shop* shop = nullptr;
        {
            WakeScope wake;  // a shop without cells, wired as the scene wires one
            shop = object->AddComponent<Shop>();
            shop->grid = RectTransform::Create("grid", object->transform())
                             ->gameObject()
                             ->AddComponent<GridLayout>();
            shop->progress = RectTransform::Create("progress", object->transform())
                                 ->gameObject()
                                 ->AddComponent<Image>();
            shop->products = products;
        }
        Product* current = shop->current();
        Check(current != nullptr && current->unlocked(), "a shop that starts on nothing unlocked");
        Data::Set("FuzzShop", -1);
        DestroyImmediate(object);
        for (const Template& t : products)
            if (GameObject* prototype = t.prototype()) DestroyImmediate(prototype);
    }
    world.Sweep();
    return 0;
}

// The services' settings: a token taken is one the attribution service accepts, and a privacy
// address taken is an https address the opener may hand to the system unquoted.
inline int ServicesTarget(const uint8_t* data, size_t size) {
    ContentFile file = ContentFile::FromText("fuzz/services.txt", Text(data, size));
    std::string token = ReadAttributionToken(file);
    Check(token.empty() || Attribution::IsValidAppToken(token), "an invalid token was taken");
    int errors = 0;
    std::string address = ReadPrivacyPolicy(file, errors);
    Check(address.empty() == (errors > 0), "an address with errors, or none without");
    if (!address.empty()) {
        Check(address.rfind("https://", 0) == 0, "a privacy address that is not https");
        for (char c : address) {
            bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') ||
                         std::string_view("-._~:/?@&=+,%#").find(c) != std::string_view::npos;
            Check(plain, "a privacy address with the byte " + std::to_string(int(c)));
        }
    }
    return 0;
}

}  // namespace Fuzz

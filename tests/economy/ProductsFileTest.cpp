/*
 * Follows shop products from the text files to the templates the shops sell. Some tests parse
 * short texts against a fixed list of known looks, others load the shipped assets and compare them
 * with the shops of a running game, and the last ones use missing or changed asset folders. Looks
 * are loaded before products, because each product line is checked against them. Problems are
 * logged and counted, and loading carries on, so a shop still ends up with something free to use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "content/ContentFile.h"
#include "content/LevelContent.h"
#include "content/ProductLooks.h"
#include "content/ProductsContent.h"
#include "platform/TempFolder.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "runner/Player.h"
#include "runner/Sword.h"

namespace {
// The ids that count as having a look. A sword id in the skins shop, or a character id in the
// swords shop, is therefore one without a look.
const std::vector<std::string> kSwords = {"SwordA", "SwordB"};
const std::vector<std::string> kSkins = {"CharA", "CharB"};

// The name given here is the one that error messages start with, as in "products.txt:2:".
ProductTable Load(const std::string& text) {
    return LoadProducts(ContentFile::FromText("products.txt", text), kSwords, kSkins);
}
}  // namespace

TEST(ProductsFileTest, TheShippedShopsHoldWhatTheGameNeeds) {
    LogCapture log;
    // Both loads add to this one counter, so a single check afterwards covers looks and products.
    int errors = 0;
    ProductLooks looks = LoadProductLooks(DefaultAssetsDir(), errors);
    ProductTable table = LoadProductsFile(DefaultAssetsDir(), looks, errors);
    EXPECT_EQ(errors, 0);
    EXPECT_GE(table.swords.size(), 8u);
    EXPECT_GE(table.skins.size(), 6u);

    GameFixture game;
    game.Step();
    // Ids are save keys: one product each, in both shops together, and never a shop's own key.
    std::set<std::string> ids;
    int hands = 0, rv = 0, first = 0, progress = 0;
    for (Shop* shop : {game->swords, game->skins}) {
        SCOPED_TRACE(shop->gameObject()->name);
        ASSERT_EQ(shop->icons.size(), shop->products.size());
        // Reset for each shop, since a free sword does not help the skins shop.
        bool free = false;
        for (size_t i = 0; i < shop->products.size(); ++i) {
            Product* p = shop->product(i);
            EXPECT_EQ(shop->icons[i]->product, p);
            // insert reports false for an id already in the set, and the set is shared by both
            // shops, so a repeat across them fails too.
            EXPECT_TRUE(ids.insert(p->id).second) << p->id;
            EXPECT_NE(p->id, shop->gameObject()->name);
            free = free || p->isFree;
            // The flags are bools, so each adds 0 or 1 and the sums count products over both
            // shops.
            rv += p->onlyRV;
            first += p->isFirst;
            progress += p->isProgress();
            if (auto* sword = p->As<Sword>()) hands += sword->isHand;
            // Holds in both directions: every product of the sword shop is a Sword and no product
            // of the other shop is.
            EXPECT_EQ(shop == game->swords, p->As<Sword>() != nullptr) << p->id;
        }
        EXPECT_TRUE(free);
    }
    EXPECT_GE(hands, 1);
    EXPECT_GE(rv, 1);
    EXPECT_GE(first, 1);
    EXPECT_GE(progress, 2);
}

TEST(ProductsFileTest, BadLinesAreReportedWithTheirLine) {
    // A product without a look stays: its id may hold an unlock the player earned.
    struct Case {
        const char* text;
        const char* error;
        size_t kept;
    };
    // Each text opens with a good free sword, so the sword shop raises no complaint of its own and
    // the second line causes the only error. The last number counts products kept in both shops
    // together: 1 when the bad line is dropped, 2 when only its look is missing.
    const Case cases[] = {
        {"swords SwordA free\nhats SwordB", "products.txt:2: unknown shop 'hats'", 1},
        {"swords SwordA free\nswords", "products.txt:2: a product id is missing", 1},
        {"swords SwordA free\nswords CharA",
         "products.txt:2: no look for sword 'CharA' in swords.txt; it is drawn plain", 2},
        {"swords SwordA free\nskins SwordA", "products.txt:2: product 'SwordA' is listed twice", 1},
        {"swords SwordA free\nskins SwordB free", "products.txt:2: no look for character 'SwordB'",
         2},
        {"swords SwordA free\nswords SwordA", "products.txt:2: product 'SwordA' is listed twice",
         1},
        {"swords SwordA free\nswords SwordB shiny", "products.txt:2: unknown flag 'shiny'", 1},
        {"swords SwordA free\nskins CharA level=0",
         "products.txt:2: level must be a whole number from 1 to 100000, not '0'", 1},
        {"swords SwordA free\nskins CharA level=x",
         "products.txt:2: level must be a whole number from 1 to 100000, not 'x'", 1},
        {"swords SwordA free\nswords SwordB level=3", "products.txt:2: only characters", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        ProductTable table = Load(c.text);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(table.swords.size() + table.skins.size(), c.kept);
    }
}

TEST(ProductsFileTest, FlagsAreReadAndAShopWithoutAFreeProductGetsOne) {
    LogCapture log;
    ProductTable table = Load(
        "# comment\nswords SwordB rv first\nswords SwordA\nskins CharB free\n"
        "skins CharA level=4 rv\n");
    ASSERT_EQ(table.swords.size(), 2u);
    EXPECT_EQ(table.swords[0].id, "SwordB");
    EXPECT_TRUE(table.swords[0].onlyRV);
    EXPECT_TRUE(table.swords[0].isFirst);
    EXPECT_TRUE(table.swords[0].isFree);  // made free: the shop had none
    EXPECT_FALSE(table.swords[1].isFree);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "products.txt:2: swords has no free product"));
    ASSERT_EQ(table.skins.size(), 2u);
    EXPECT_TRUE(table.skins[0].isFree);
    EXPECT_EQ(table.skins[1].level, 4);
    EXPECT_TRUE(table.skins[1].onlyRV);
}

// The built shops sell what the files say: each product with its look's model and its line's
// unlock rule.
TEST(ProductsFileTest, EveryShippedProductIsBuiltFromItsLookAndItsRule) {
    int errors = 0;
    ProductLooks looks = LoadProductLooks(DefaultAssetsDir(), errors);
    ProductTable table = LoadProductsFile(DefaultAssetsDir(), looks, errors);
    // Stops here on any error, since the checks below pair file entries with shop products by
    // position.
    ASSERT_EQ(errors, 0);
    GameFixture game;
    game.Step();
    // Takes the base Product, so the same comparison serves swords and characters.
    auto sameRule = [](const ProductEntry& entry, const Product& p) {
        EXPECT_EQ(p.id, entry.id);
        EXPECT_EQ(p.isFree, entry.isFree);
        EXPECT_EQ(p.onlyRV, entry.onlyRV);
        EXPECT_EQ(p.isFirst, entry.isFirst);
        EXPECT_EQ(p.level, entry.level);
    };
    ASSERT_EQ(game->swords->products.size(), table.swords.size());
    for (size_t i = 0; i < table.swords.size(); ++i) {
        SCOPED_TRACE(table.swords[i].id);
        const SwordDescription* look = looks.Sword(table.swords[i].id);
        ASSERT_NE(look, nullptr);
        auto* sword = game->swords->products[i].prototype<Sword>();
        ASSERT_NE(sword, nullptr);
        sameRule(table.swords[i], *sword);
        // The mesh name is built from the look's mesh, not from the product id, so the two may
        // differ.
        EXPECT_EQ(sword->model->mesh, "sword/" + look->mesh);
        EXPECT_EQ(sword->power, look->power);
        EXPECT_EQ(sword->isHand, look->isHand);
    }
    ASSERT_EQ(game->skins->products.size(), table.skins.size());
    for (size_t i = 0; i < table.skins.size(); ++i) {
        SCOPED_TRACE(table.skins[i].id);
        const CharacterDescription* look = looks.Character(table.skins[i].id);
        ASSERT_NE(look, nullptr);
        auto* player = game->skins->products[i].prototype<Player>();
        ASSERT_NE(player, nullptr);
        sameRule(table.skins[i], *player);
        Transform* head = player->transform()->Find("model/Body/Hips/Spine/Head");
        ASSERT_NE(head, nullptr);
        // The colour of the head shows which look the character was built from.
        EXPECT_EQ(head->gameObject()->GetComponent<MeshRenderer>()->color(), look->look.skin);
    }
}

TEST(ProductsFileTest, MissingFilesStillLeaveShopsWithAFreeProduct) {
    Application app;
    LogCapture log;
    int errors = 0;
    ProductLooks none = LoadProductLooks("/nonexistent", errors);
    // The missing folder costs two errors for the looks, and the product file adds one more to the
    // same counter: 2 + 1 = 3.
    EXPECT_EQ(errors, 2);
    ProductTable table = LoadProductsFile("/nonexistent", none, errors);
    EXPECT_EQ(errors, 3);
    ProductLooks two;
    for (const char* id : {"SwordA", "SwordB"}) {
        SwordDescription d;
        d.id = id;
        d.mesh = std::string("test/") + id;
        two.swords.push_back(d);
    }
    struct Case {
        const char* what;
        ProductTable table;
        // Only a reference, so the looks have to outlive the list of cases; the table is copied.
        const ProductLooks& looks;
        std::vector<std::string> ids;
    };
    ProductTable unknown = Load("swords SwordZ free");
    // The fallbacks in order: an empty table takes every look as a product, no looks either leaves
    // a single "Sword", and a listed product without a look is still built.
    const Case cases[] = {
        {"no products: every look, the first free", table, two, {"SwordA", "SwordB"}},
        {"no looks either: one plain product", table, none, {"Sword"}},
        {"a product without a look: drawn plain", unknown, two, {"SwordZ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Template> products = SwordProducts(c.table, c.looks);
        ASSERT_EQ(products.size(), c.ids.size());
        for (size_t i = 0; i < products.size(); ++i) {
            auto* sword = products[i].prototype<Sword>();
            ASSERT_NE(sword, nullptr);
            EXPECT_EQ(sword->id, c.ids[i]);
            // Only the first product may be free, even where nothing in a file said so.
            EXPECT_EQ(sword->isFree, i == 0);
            EXPECT_FALSE(sword->model->mesh.empty());
            // No shop takes these prototypes over, so the test destroys them itself.
            DestroyImmediate(sword->gameObject());
        }
    }
    std::vector<Template> skins = SkinProducts(table, none);
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_TRUE(skins[0].prototype<Player>()->isFree);
    DestroyImmediate(skins[0].prototype());
}

// Each scene draws the blades of its own assets: one on another folder does not keep the meshes
// the last scene built from the shipped looks.
TEST(ProductsFileTest, ASceneOnOtherAssetsDrawsItsOwnBlades) {
    float shipped = 0;
    {
        GameFixture game;
        game.Step();
        // Kept as a plain number, since the second game looks its mesh up under the same name. The
        // inner block ends the first game before the second is built.
        shipped = MeshLibrary::Get("sword/katana").boundsMax.z;
    }
    TempFolder folder;
    // The whole folder is copied so that the swords file is the only difference between the two
    // scenes.
    std::filesystem::copy(DefaultAssetsDir(), folder.path(),
                          std::filesystem::copy_options::recursive);
    // Opening the stream empties the copied file, and the temporary closes at the end of the
    // statement, so the new text is complete before the game reads it.
    std::ofstream(folder.path() + "/swords.txt")
        << "SwordClassic mesh=classic\nSwordKatana mesh=katana length=3\n";
    GameFixture::Options options;
    options.assetsDir = folder.path();
    GameFixture game(options);
    game.Step();
    // With length=3 the blade must reach more than 1 beyond the shipped one; a mesh left over from
    // the first scene would give the same size and fail.
    EXPECT_GT(MeshLibrary::Get("sword/katana").boundsMax.z, shipped + 1.0f);
}

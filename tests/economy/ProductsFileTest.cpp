#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "content/ContentFile.h"
#include "content/LevelContent.h"
#include "content/ProductsContent.h"
#include "platform/log/Log.h"
#include "runner/Player.h"
#include "runner/Sword.h"

namespace {
const std::vector<std::string> kSwords = {"SwordA", "SwordB"};
const std::vector<std::string> kSkins = {"CharA", "CharB"};

ProductTable Load(const std::string& text) {
    return LoadProducts(ContentFile::FromText("products.txt", text), kSwords, kSkins);
}
}  // namespace

TEST(ProductsFileTest, TheShippedShopsHoldWhatTheGameNeeds) {
    LogCapture log;
    int errors = 0;
    ProductTable table = LoadProductsFile(DefaultAssetsDir(), errors);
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
        bool free = false;
        for (size_t i = 0; i < shop->products.size(); ++i) {
            Product* p = shop->product(i);
            EXPECT_EQ(shop->icons[i]->product, p);
            EXPECT_TRUE(ids.insert(p->id).second) << p->id;
            EXPECT_NE(p->id, shop->gameObject()->name);
            free = free || p->isFree;
            rv += p->onlyRV;
            first += p->isFirst;
            progress += p->isProgress();
            if (auto* sword = p->As<Sword>()) hands += sword->isHand;
            EXPECT_EQ(shop == game->swords, p->As<Sword>() != nullptr) << p->id;
        }
        EXPECT_TRUE(free);
    }
    EXPECT_GE(hands, 1);
    EXPECT_GE(rv, 1);
    EXPECT_GE(first, 1);
    EXPECT_GE(progress, 2);
}

TEST(ProductsFileTest, BadLinesAreReportedWithTheirLineAndLeftOut) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"swords SwordA free\nhats SwordB", "products.txt:2: unknown shop 'hats'"},
        {"swords SwordA free\nswords", "products.txt:2: a product id is missing"},
        {"swords SwordA free\nswords CharA", "products.txt:2: no sword 'CharA'"},
        {"swords SwordA free\nskins SwordA", "products.txt:2: no character 'SwordA'"},
        {"swords SwordA free\nswords SwordA", "products.txt:2: product 'SwordA' is listed twice"},
        {"swords SwordA free\nswords SwordB shiny", "products.txt:2: unknown flag 'shiny'"},
        {"swords SwordA free\nskins CharA level=0",
         "products.txt:2: level must be a whole number from 1 to 100000, not '0'"},
        {"swords SwordA free\nskins CharA level=x",
         "products.txt:2: level must be a whole number from 1 to 100000, not 'x'"},
        {"swords SwordA free\nswords SwordB level=3", "products.txt:2: only characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        ProductTable table = Load(c.text);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(table.swords.size() + table.skins.size(), 1u);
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

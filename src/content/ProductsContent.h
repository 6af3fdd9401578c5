#pragma once
#include <string>
#include <vector>

#include "platform/scene/Template.h"

class ContentFile;
struct ProductLooks;

// What assets/products.txt says about one product. The id is the save key of the product's
// unlocked flag and names its look in swords.txt or characters.txt.
struct ProductEntry {
    std::string id;
    bool isFree = false;
    bool onlyRV = false;
    bool isFirst = false;
    int level = 0;
    int line = 0;
};

// The two shops' products in display order.
struct ProductTable {
    std::vector<ProductEntry> swords, skins;
};

// One product a line, in shop order:
//   swords SwordClassic free          flags: free, rv (only for a rewarded ad), first (preferred
//   skins  CharacterKnight level=2           by the chest and the unlock screen), level=N
// Unknown shops, repeated ids and bad flags are errors naming the line, and the line is left
// out. An id with no look among `swordIds` or `skinIds` is an error too, but the product stays
// and is drawn plain: it may be one the player has unlocked. A shop without a free product gets
// its first one free.
ProductTable LoadProducts(const ContentFile& file, const std::vector<std::string>& swordIds,
                          const std::vector<std::string>& skinIds);

// The shops' product templates: each entry's look (a plain one when it has none) with the
// entry's flags and the picture "icon:<id>" (each model drawn as an icon). A shop the table lists
// nothing for sells every look, the first one free; with no look either, one plain free product.
std::vector<Template> SwordProducts(const ProductTable& table, const ProductLooks& looks);
std::vector<Template> SkinProducts(const ProductTable& table, const ProductLooks& looks);
// Reads `assetsDir`/products.txt against `looks`; errors are added to `errors`.
ProductTable LoadProductsFile(const std::string& assetsDir, const ProductLooks& looks, int& errors);

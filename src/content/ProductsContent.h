#pragma once
#include <string>
#include <vector>

#include "platform/scene/Template.h"

class ContentFile;

// What assets/products.txt says about one product. The id is the save key of the product's
// unlocked flag and names the catalogue model it sells.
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
// Unknown shops, ids missing from the catalogue, repeated ids and bad flags are errors naming
// the line, and the line is left out. A shop without a free product gets its first one free.
ProductTable LoadProducts(const ContentFile& file, const std::vector<std::string>& swordIds,
                          const std::vector<std::string>& skinIds);

// The shops' product templates: the catalogue's models with the table's flags and the picture
// "icon:<id>" (each model drawn as an icon). A shop the table lists nothing for sells the whole
// catalogue with the catalogue's own flags.
std::vector<Template> SwordProducts(const ProductTable& table);
std::vector<Template> SkinProducts(const ProductTable& table);
// Reads `assetsDir`/products.txt; errors are added to `errors`.
ProductTable LoadProductsFile(const std::string& assetsDir, int& errors);

#pragma once
#include <string>
#include <vector>

#include "content/CharacterContent.h"
#include "content/SwordContent.h"

class ContentFile;

// How everything the shops can sell looks, by product id: assets/swords.txt and
// assets/characters.txt. Which shop sells a product, in what order and how it unlocks is
// products.txt's business; these files say nothing about it.
struct ProductLooks {
    std::vector<SwordDescription> swords;
    std::vector<CharacterDescription> characters;

    // Null when the files have no look for `id`.
    const SwordDescription* Sword(const std::string& id) const;
    const CharacterDescription* Character(const std::string& id) const;
};

// One look a line: the product id, then key=value words and flags (the files' headers list
// them). A bad value is an error naming the line and the key, and the key keeps the plain
// look's value; an id described twice keeps its first line.
std::vector<SwordDescription> ReadSwordLooks(const ContentFile& file);
std::vector<CharacterDescription> ReadCharacterLooks(const ContentFile& file);
// Reads both files from `assetsDir`; errors are added to `errors`.
ProductLooks LoadProductLooks(const std::string& assetsDir, int& errors);
// The looks of the assets the build points at, read once: the store's keys, tools and tests.
const ProductLooks& ShippedLooks();

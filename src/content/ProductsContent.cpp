/*
 * Reads which products the two shops sell and turns them into templates. LoadProducts checks each
 * line and sorts the entries by shop; SwordProducts and SkinProducts then join each entry with its
 * look, copy the shop flags over, build the template and request its icon. The looks must be
 * loaded first, because the ids are checked against them. A missing file gives an empty table, and
 * an empty shop list is replaced by a fallback, so the product lists are never empty.
 */
#include "content/ProductsContent.h"

#include <algorithm>
#include <set>

#include "content/ContentFile.h"
#include "content/ProductLooks.h"
#include "platform/log/Log.h"
#include "platform/render/Icons.h"
#include "platform/text/Text.h"

namespace {
bool Known(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// One line's flags; false (after reporting) when one of them is not understood.
bool ReadFlags(const ContentFile& file, const ContentFile::Line& line, bool isSkin,
               ProductEntry& entry) {
    // Words 0 and 1 are the shop and the id, so flags start at 2. On false the entry may be half
    // filled, and the caller must drop it.
    for (size_t i = 2; i < line.words.size(); ++i) {
        const std::string& word = line.words[i];
        std::string key, value;
        if (word == "free") {
            entry.isFree = true;
        } else if (word == "rv") {
            entry.onlyRV = true;
        } else if (word == "first") {
            entry.isFirst = true;
        } else if (ContentFile::SplitKeyValue(word, key, value) && key == "level") {
            // The number is read before the shop is checked, so a bad level on a sword line is
            // reported as a bad number. Either way the line is refused.
            auto level = file.Int(line, "level", value, 1, 100000);
            if (!level) return false;
            if (!isSkin) {
                file.Error(line, "only characters are given on a level");
                return false;
            }
            entry.level = *level;
        } else {
            file.Error(line, "unknown flag '" + word + "' (free, rv, first, level=N)");
            return false;
        }
    }
    return true;
}

// An empty list is left for Fallback to handle, and the early return also keeps front() valid. The
// error is reported after the lines are gone, which is why an entry remembers its line number.
void EnsureFree(const ContentFile& file, const char* shop, std::vector<ProductEntry>& entries) {
    if (entries.empty()) return;
    for (const ProductEntry& e : entries)
        if (e.isFree) return;
    file.Error(entries.front().line,
               std::string(shop) + " has no free product; " + entries.front().id + " is made free");
    entries.front().isFree = true;
}

// Overwrites the flags instead of merging them, so products.txt alone decides them. `level` is not
// copied here; SkinProducts does it.
template <typename Description>
void Apply(const ProductEntry& entry, Description& d) {
    d.isFree = entry.isFree;
    d.onlyRV = entry.onlyRV;
    d.isFirst = entry.isFirst;
}
}  // namespace

ProductTable LoadProducts(const ContentFile& file, const std::vector<std::string>& swordIds,
                          const std::vector<std::string>& skinIds) {
    ProductTable table;
    // One set for both shops: the id is a save key, so a sword and a character may not share one.
    std::set<std::string> seen;
    for (const ContentFile::Line& line : file.lines()) {
        const std::string& shop = line.words[0];
        bool isSkin = shop == "skins";
        if (!isSkin && shop != "swords") {
            file.Error(line, "unknown shop '" + shop + "' (swords, skins)");
            continue;
        }
        if (line.words.size() < 2) {
            file.Error(line, "a product id is missing");
            continue;
        }
        ProductEntry entry;
        entry.id = line.words[1];
        entry.line = line.number;
        // The id is claimed before the flags are read. If the first line is then refused for a bad
        // flag, a second line with the same id is still reported as a repeat.
        if (!seen.insert(entry.id).second) {
            file.Error(line, "product '" + entry.id + "' is listed twice");
            continue;
        }
        if (!ReadFlags(file, line, isSkin, entry)) continue;
        // No `continue` here, unlike the checks above: the entry is kept and gets a plain look
        // later.
        if (!Known(isSkin ? skinIds : swordIds, entry.id))
            file.Error(line, std::string("no look for ") + (isSkin ? "character" : "sword") + " '" +
                                 entry.id + "' in " + (isSkin ? "characters.txt" : "swords.txt") +
                                 "; it is drawn plain");
        (isSkin ? table.skins : table.swords).push_back(entry);
    }
    // Has to wait for the last line, since the free product may be listed anywhere in its shop.
    EnsureFree(file, "swords", table.swords);
    EnsureFree(file, "skins", table.skins);
    return table;
}

ProductTable LoadProductsFile(const std::string& assetsDir, const ProductLooks& looks,
                              int& errors) {
    std::vector<std::string> swordIds, skinIds;
    for (const SwordDescription& d : looks.swords) swordIds.push_back(d.id);
    for (const CharacterDescription& d : looks.characters) skinIds.push_back(d.id);
    auto file = ContentFile::Load(assetsDir + "/products.txt");
    if (!file) {
        ++errors;
        return {};
    }
    ProductTable table = LoadProducts(*file, swordIds, skinIds);
    // Read after LoadProducts, so that errors from its closing check for a free product are
    // counted as well.
    errors += file->errors();
    return table;
}

namespace {
// What a shop sells when the table lists nothing for it: every look, the first one free; with
// no look either, one plain product, so the shop still has a current one.
template <typename Description>
std::vector<ProductEntry> Fallback(const char* shop, const std::vector<Description>& looks,
                                   const char* plainId) {
    Log::Error(std::string("products: no ") + shop + " listed; the shop sells every look");
    std::vector<ProductEntry> entries;
    for (const Description& d : looks) entries.push_back({d.id});
    // Guarantees at least one entry, which the front() below relies on.
    if (entries.empty()) {
        Log::Error(std::string("products: no ") + shop +
                   " have a look either; one plain one is sold");
        entries.push_back({plainId});
    }
    entries.front().isFree = true;
    return entries;
}
}  // namespace

std::vector<Template> SwordProducts(const ProductTable& table, const ProductLooks& looks) {
    std::vector<Template> out;
    // The two arms give a temporary and an existing vector, so the result is a temporary, copied
    // from the table when the table has entries. Binding it to a const reference keeps it alive
    // for the whole loop.
    const std::vector<ProductEntry>& entries =
        table.swords.empty() ? Fallback("swords", looks.swords, "Sword") : table.swords;
    for (const ProductEntry& entry : entries) {
        const SwordDescription* look = looks.Sword(entry.id);
        SwordDescription d = look ? *look : SwordDescription{};
        // A default description has no identity of its own. The mesh gets the id too, because
        // meshes are registered by name and plain swords must not share one.
        if (!look) d.id = d.mesh = entry.id;
        Apply(entry, d);
        d.image = "icon:" + d.id;
        Template t = MakeSwordTemplate(d);
        // Blades lie along +z: seen from above, corner to corner.
        Icons::View view;
        view.yaw = -90.0f;
        view.pitch = 90.0f;
        view.roll = 45.0f;
        // The lambda holds its own copy of the template, and the request comes before the move
        // below, which would leave `t` emptied.
        Icons::Request(
            d.image, [t] { return t.prototype(); }, view);
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<Template> SkinProducts(const ProductTable& table, const ProductLooks& looks) {
    std::vector<Template> out;
    const std::vector<ProductEntry>& entries =
        table.skins.empty() ? Fallback("characters", looks.characters, "Character") : table.skins;
    for (const ProductEntry& entry : entries) {
        const CharacterDescription* look = looks.Character(entry.id);
        CharacterDescription d = look ? *look : CharacterDescription{};
        // Only the id is needed here; unlike a sword, a character has no mesh name to fill in.
        if (!look) d.id = entry.id;
        Apply(entry, d);
        d.level = entry.level;
        d.image = "icon:" + d.id;
        Template t = MakeCharacterTemplate(d);
        Icons::Request(d.image, [t] { return t.prototype(); });
        out.push_back(std::move(t));
    }
    return out;
}

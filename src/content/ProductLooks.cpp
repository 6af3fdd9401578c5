/*
 * Turns the lines of swords.txt and characters.txt into look descriptions that are then found by
 * product id. Tables pair a key with a pointer to member, so one set of templates fills the fields
 * of both kinds of look. ReadLooks walks the lines, gives each word after the id to a reader for
 * that kind, then asks a second callback whether the finished look stays. Mistakes are reported on
 * the ContentFile while it is read, so its count is added to the caller's total only after the
 * reader returns.
 */
#include "content/ProductLooks.h"

#include <set>

#include "content/ContentFile.h"
#include "content/LevelContent.h"

namespace {
// `field` says which member a key fills, so a new numeric key needs only a row in the table, not
// another branch. `min` and `max` go to ContentFile::Number with the text.
template <typename Description>
struct NumberKey {
    const char* key;
    float Description::*field;
    float min, max;
};
template <typename Description>
struct ColourKey {
    const char* key;
    Color Description::*field;
};
template <typename Description>
struct FlagKey {
    const char* key;
    bool Description::*field;
};
// `name` is the word written in the file. The rows' order is also the order in which an error
// lists the names.
template <typename Enum>
struct Choice {
    const char* name;
    Enum value;
};

using Guard = SwordDescription::Guard;
// The ranges keep a mesh finite and small: no zero-length tip, no thousand prongs.
const NumberKey<SwordDescription> kSwordNumbers[] = {
    {"length", &SwordDescription::length, 0.05f, 10.0f},
    {"width", &SwordDescription::width, 0.01f, 2.0f},
    {"flare", &SwordDescription::flare, 0.0f, 5.0f},
    {"tipWidth", &SwordDescription::tipWidth, 0.0f, 2.0f},
    {"taper", &SwordDescription::taper, 0.05f, 1.0f},
    {"curve", &SwordDescription::curve, -1.0f, 1.0f},
    {"wave", &SwordDescription::wave, 0.0f, 1.0f},
    {"thickness", &SwordDescription::thickness, 0.001f, 0.5f},
    {"reachStart", &SwordDescription::reachStart, 0.0f, 2.0f},
    {"gripLength", &SwordDescription::gripLength, 0.05f, 2.0f},
};
const ColourKey<SwordDescription> kSwordColours[] = {
    {"blade", &SwordDescription::blade},
    {"edge", &SwordDescription::edge},
    {"guardColor", &SwordDescription::guardColor},
    {"grip", &SwordDescription::grip},
    {"tint", &SwordDescription::tint},
};
const FlagKey<SwordDescription> kSwordFlags[] = {{"hand", &SwordDescription::isHand}};
const Choice<Guard> kGuards[] = {{"none", Guard::None}, {"cross", Guard::Cross},
                                 {"disc", Guard::Disc}, {"bow", Guard::Bow},
                                 {"cup", Guard::Cup},   {"block", Guard::Block}};

const ColourKey<CharacterLook> kLookColours[] = {
    {"skin", &CharacterLook::skin},   {"shirt", &CharacterLook::shirt},
    {"pants", &CharacterLook::pants}, {"shoes", &CharacterLook::shoes},
    {"hair", &CharacterLook::hair},   {"accent", &CharacterLook::accent},
    {"metal", &CharacterLook::metal},
};
const FlagKey<CharacterLook> kLookFlags[] = {{"cape", &CharacterLook::cape},
                                             {"armour", &CharacterLook::armour},
                                             {"beard", &CharacterLook::beard}};
const Choice<CharacterHair> kHairStyles[] = {
    {"none", CharacterHair::None},   {"short", CharacterHair::Short},
    {"long", CharacterHair::Long},   {"ponytail", CharacterHair::Ponytail},
    {"spiky", CharacterHair::Spiky}, {"bun", CharacterHair::Bun}};
const Choice<CharacterHat> kHats[] = {
    {"none", CharacterHat::None},       {"cap", CharacterHat::Cap},
    {"helmet", CharacterHat::Helmet},   {"crown", CharacterHat::Crown},
    {"bandana", CharacterHat::Bandana}, {"horns", CharacterHat::Horns},
    {"wizard", CharacterHat::Wizard},   {"hood", CharacterHat::Hood}};

// Compares text, since one side is a std::string, and the first match wins. The result points into
// the table itself, so the table must outlive it; the tables here are namespace constants. Null
// means the key is not in this table, which callers use to try the next kind of key.
template <typename Table>
auto Find(const Table& table, const std::string& key) -> decltype(&table[0]) {
    for (const auto& entry : table)
        if (key == entry.key) return &entry;
    return nullptr;
}

// The keys of a table as an error lists them: "length=, width=" or "hand".
template <typename Table>
void ListKeys(const Table& table, const char* suffix, std::string& out) {
    // The separator depends on whether `out` is still empty, so several tables can be listed into
    // one string without a leading or doubled comma.
    for (const auto& entry : table)
        out += std::string(out.empty() ? "" : ", ") + entry.key + suffix;
}

// Collects the names while it searches, so the list is complete exactly when nothing matched. With
// guard=ring the error reads "guard must be one of none, cross, disc, bow, cup, block, not
// 'ring'", and `out` keeps the value it had.
template <typename Enum, size_t N>
void ReadChoice(const ContentFile& file, const ContentFile::Line& line, const std::string& key,
                const std::string& value, const Choice<Enum> (&choices)[N], Enum& out) {
    std::string names;
    for (const Choice<Enum>& c : choices) {
        if (value == c.name) {
            out = c.value;
            return;
        }
        names += std::string(names.empty() ? "" : ", ") + c.name;
    }
    file.Error(line, key + " must be one of " + names + ", not '" + value + "'");
}

// The result says whether the word was recognised, not whether its value was good. A known colour
// with an unreadable value still returns true; otherwise the caller would add an "unknown key"
// error for a key that exists.
template <typename Description, typename Flags, typename Colours>
bool ReadFlagOrColour(const ContentFile& file, const ContentFile::Line& line,
                      const std::string& word, const Flags& flags, const Colours& colours,
                      Description& d) {
    std::string key, value;
    if (!ContentFile::SplitKeyValue(word, key, value)) {
        // A word that does not split into key and value can only be a flag, and one that does
        // split can only be a colour. So `hand` sets the flag, while `hand=1` is looked up among
        // the colours and is not found.
        auto* flag = Find(flags, word);
        if (flag) d.*flag->field = true;
        return flag != nullptr;
    }
    auto* colour = Find(colours, key);
    if (colour)
        if (auto c = file.Colour(line, key, value)) d.*colour->field = *c;
    return colour != nullptr;
}

// One word after a sword's id; false when it is no key of a sword.
bool ReadSwordWord(const ContentFile& file, const ContentFile::Line& line, const std::string& word,
                   SwordDescription& d) {
    if (ReadFlagOrColour(file, line, word, kSwordFlags, kSwordColours, d)) return true;
    std::string key, value;
    if (!ContentFile::SplitKeyValue(word, key, value)) return false;
    // The tables are tried before the single keys below. Each of those needs its own branch
    // because it is text, a choice or a whole number, which NumberKey cannot hold.
    if (auto* number = Find(kSwordNumbers, key)) {
        // The field is written only when a number comes back, so length=20, above the limit of 10,
        // leaves the length as it was.
        if (auto v = file.Number(line, key, value, number->min, number->max)) d.*number->field = *v;
    } else if (key == "mesh") {
        // An empty name is an error and leaves `mesh` alone. If no other word on the line names
        // one, ReadSwordLooks falls back to the sword's id.
        if (value.empty())
            file.Error(line, "mesh needs a name");
        else
            d.mesh = value;
    } else if (key == "guard") {
        ReadChoice(file, line, key, value, kGuards, d.guard);
    } else if (key == "prongs") {
        if (auto v = file.Int(line, key, value, 1, 8)) d.prongs = *v;
    } else if (key == "power") {
        if (auto v = file.Int(line, key, value, 1, 100)) d.power = *v;
    } else {
        return false;
    }
    return true;
}

bool ReadLookWord(const ContentFile& file, const ContentFile::Line& line, const std::string& word,
                  CharacterLook& look) {
    // As with swords, a true result ends the matter even if the colour was bad. Only words that
    // are neither flag nor colour go on to the two choices.
    if (ReadFlagOrColour(file, line, word, kLookFlags, kLookColours, look)) return true;
    std::string key, value;
    if (!ContentFile::SplitKeyValue(word, key, value)) return false;
    if (key == "hairStyle")
        ReadChoice(file, line, key, value, kHairStyles, look.hairStyle);
    else if (key == "hat")
        ReadChoice(file, line, key, value, kHats, look.hat);
    else
        return false;
    return true;
}

// Each id once, in file order; `read` takes one word after the id, `keep` has the last word on
// the whole line.
template <typename Description, typename Read, typename Keep>
std::vector<Description> ReadLooks(const ContentFile& file, const std::string& known, Read read,
                                   Keep keep) {
    std::vector<Description> out;
    // Holds ids from the moment their line is met, before its words are read. An id whose look
    // `keep` refuses is therefore still taken, and a later line with it is reported as a repeat.
    std::set<std::string> seen;
    for (const ContentFile::Line& line : file.lines()) {
        const std::string& id = line.words[0];
        // Catches a line whose id was forgotten: "length=2 width=1" would otherwise become a
        // product named "length=2".
        if (id.find('=') != std::string::npos) {
            file.Error(line, "a look starts with its product id, not '" + id + "'");
            continue;
        }
        if (!seen.insert(id).second) {
            file.Error(line, "'" + id + "' is described twice; its first line stands");
            continue;
        }
        Description d;
        d.id = id;
        // An unknown word costs only itself: the error is reported and the other words still
        // count.
        for (size_t i = 1; i < line.words.size(); ++i)
            if (!read(line, line.words[i], d))
                file.Error(line, "unknown key '" + line.words[i] + "' (" + known + ")");
        // `keep` gets the look by reference and may complete it, so it must run before the look is
        // moved into the list.
        if (keep(line, d)) out.push_back(std::move(d));
    }
    return out;
}
}  // namespace

std::vector<SwordDescription> ReadSwordLooks(const ContentFile& file) {
    std::string known;
    ListKeys(kSwordNumbers, "=", known);
    ListKeys(kSwordColours, "=", known);
    // Starts with a comma because the two lists before it have already filled `known`. These keys
    // are in no table, so this text has to be kept in step with the branches of ReadSwordWord by
    // hand.
    known += ", mesh=, guard=, prongs=, power=";
    ListKeys(kSwordFlags, "", known);
    // Shared by all lines of this one read. The callback holds it by reference, which is sound
    // because ReadLooks returns before it goes out of scope.
    std::set<std::string> meshes;
    return ReadLooks<SwordDescription>(
        file, known,
        [&](const ContentFile::Line& line, const std::string& word, SwordDescription& d) {
            return ReadSwordWord(file, line, word, d);
        },
        [&](const ContentFile::Line& line, SwordDescription& d) {
            // Done after the last word, since mesh= may stand anywhere on the line. The default
            // counts as a use of the name too: after "A mesh=B", a line for sword B with no mesh=
            // also asks for mesh B and is left out.
            if (d.mesh.empty()) d.mesh = d.id;
            // A mesh is registered once by name: a second sword on it would draw the first blade.
            if (meshes.insert(d.mesh).second) return true;
            file.Error(line, "mesh '" + d.mesh + "' is another sword's; " + d.id + " is left out");
            return false;
        });
}

std::vector<CharacterDescription> ReadCharacterLooks(const ContentFile& file) {
    std::string known;
    ListKeys(kLookColours, "=", known);
    known += ", hairStyle=, hat=";
    ListKeys(kLookFlags, "", known);
    return ReadLooks<CharacterDescription>(
        file, known,
        [&](const ContentFile::Line& line, const std::string& word, CharacterDescription& d) {
            return ReadLookWord(file, line, word, d.look);
        },
        [](const ContentFile::Line&, CharacterDescription&) { return true; });
}

// The pointer leads into `swords`, so it is good only until that vector changes or this object
// goes away.
const SwordDescription* ProductLooks::Sword(const std::string& id) const {
    for (const SwordDescription& d : swords)
        if (d.id == id) return &d;
    return nullptr;
}

const CharacterDescription* ProductLooks::Character(const std::string& id) const {
    for (const CharacterDescription& d : characters)
        if (d.id == id) return &d;
    return nullptr;
}

// Adds to `errors` without resetting it, so a caller can total several loads. A file that cannot
// be loaded counts as one error and leaves its list empty, while the other file is still read.
ProductLooks LoadProductLooks(const std::string& assetsDir, int& errors) {
    ProductLooks looks;
    if (auto file = ContentFile::Load(assetsDir + "/swords.txt")) {
        looks.swords = ReadSwordLooks(*file);
        errors += file->errors();
    } else {
        ++errors;
    }
    if (auto file = ContentFile::Load(assetsDir + "/characters.txt")) {
        looks.characters = ReadCharacterLooks(*file);
        errors += file->errors();
    } else {
        ++errors;
    }
    return looks;
}

// The function-local static is filled on the first call and stays for the rest of the run, so the
// reference and pointers got from it remain valid, and later edits to the files are not seen. The
// error count is local to the initialiser; callers that need it use LoadProductLooks.
const ProductLooks& ShippedLooks() {
    static const ProductLooks looks = [] {
        int errors = 0;
        return LoadProductLooks(DefaultAssetsDir(), errors);
    }();
    return looks;
}

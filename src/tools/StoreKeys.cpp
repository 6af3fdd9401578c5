/*
 * Builds the list of store keys from fixed names plus the id of each shipped sword and character,
 * then answers membership by an exact, case-sensitive search of it.
 */
#include "tools/StoreKeys.h"

#include <algorithm>

#include "content/ProductLooks.h"

const std::vector<std::string>& StoreKeys() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid; products are read that once, and later changes to them would not show.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all = {
            "Level",          "LastLevel",  "LevelComplete", "LevelMoney",    "Money",
            "NoAd",           "Sound",      "Vibro",         "Zoom",          "Rated",
            "RateShowed",     "Power",      "Factor",        "UnlockIndex",   "UnlockValue",
            "UnlockUsed",     "HasZoom",    "FovValue",      "AngleValue",    "FreeRevive",
            "FreeMultiplier", "FreeFever",  "FeverLevel",    "UnlockedLevel", "ShopTutor",
            "PowersTutor",    "FeverTutor", "BonusTutor",    "Swords",        "Skins",
            "FailHint",       "Seeded"};
        for (const SwordDescription& d : ShippedLooks().swords) all.push_back(d.id);
        for (const CharacterDescription& d : ShippedLooks().characters) all.push_back(d.id);
        return all;
    }();
    return keys;
}

bool IsStoreKey(const std::string& key) {
    const std::vector<std::string>& keys = StoreKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

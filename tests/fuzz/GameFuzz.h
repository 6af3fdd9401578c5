#pragma once
#include <algorithm>
#include <set>

#include "FuzzSupport.h"
#include "core/Product.h"
#include "economy/Shop.h"
#include "platform/input/Input.h"

namespace Fuzz {

// Every key the game keeps in its store: Data's properties first, in a fixed order (so seeds can
// name them: 0 is Level, 4 is Money), then the shops' positions, each product's flag, and
// whatever else a first start writes.
inline const std::vector<std::string>& StoredKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all = {
            "Level",          "LastLevel", "LevelComplete", "LevelMoney",  "Money",
            "NoAd",           "Sound",     "Vibro",         "Zoom",        "Rated",
            "RateShowed",     "Power",     "Factor",        "UnlockIndex", "UnlockValue",
            "UnlockUsed",     "HasZoom",   "FovValue",      "AngleValue",  "FreeRevive",
            "FreeMultiplier", "ShopTutor", "PowersTutor",   "FeverTutor",  "BonusTutor"};
        std::set<std::string> more;
        GameFixture probe;
        probe.Step(3);
        for (const auto& [key, value] : probe.store.values()) more.insert(key);
        for (Shop* shop : {probe->swords, probe->skins}) {
            if (!shop) continue;
            more.insert(shop->gameObject()->name);
            for (const Template& t : shop->products)
                if (Product* p = t.prototype<Product>()) more.insert(p->id);
        }
        for (const std::string& key : more)
            if (std::find(all.begin(), all.end(), key) == all.end()) all.push_back(key);
        return all;
    }();
    return keys;
}

// Outside input that reaches the whole game: a saved progress with any values (a save edited or
// damaged behind a valid checksum) and remote tuning texts. The game starts on them, shows its
// menu, and runs a little with the finger held down.
//   Input: a count N, then N records (key number, 32-bit value), then the remote JSON text.
inline int GameTarget(const uint8_t* data, size_t size) {
    const std::vector<std::string>& keys = StoredKeys();
    Input in(data, size);
    GameFixture::Options options;
    int count = in.Byte() % 16;
    for (int i = 0; i < count; ++i) {
        const std::string& key = keys[in.Byte() % keys.size()];
        uint32_t value = 0;
        for (int b = 0; b < 4; ++b) value |= uint32_t(in.Byte()) << (8 * b);
        options.stored[key] = static_cast<int32_t>(value);
    }
    options.services.remoteConfigText = in.Rest();
    GameFixture& game = SharedGame::Start(options);
    game.Step(3);
    ::Input::injector().TouchBegin(0, {540, 700});
    game.Step(20);
    ::Input::injector().TouchMove(0, {800, 700});
    game.Step(20);
    ::Input::injector().TouchEnd(0, {800, 700});
    game.Step(2);
    return 0;
}

}  // namespace Fuzz

#pragma once
#include <map>
#include <string>

#include "GameFixture.h"
#include "core/Product.h"
#include "economy/Icon.h"
#include "economy/Shop.h"
#include "platform/scene/GameObject.h"
#include "platform/services/SimulatedAdService.h"

// Helpers for the economy tests, over the real scene.
namespace EconomyTest {

// Every menu tutorial already seen and the game rated, so nothing dims the menu, covers it or
// holds touch input off.
inline std::map<std::string, int32_t> Stored(std::map<std::string, int32_t> values) {
    values.emplace("Rated", 1);
    values.emplace("PowersTutor", 1);
    values.emplace("FeverTutor", 1);
    values.emplace("ShopTutor", 1);
    return values;
}

inline GameFixture::Options With(std::map<std::string, int32_t> values,
                                 const std::string& remote = {}, AdMode mode = AdMode::Earn) {
    GameFixture::Options options;
    options.stored = Stored(std::move(values));
    if (!remote.empty()) options.services.remoteConfigText = remote;
    options.services.ads.mode = mode;
    return options;
}

inline bool Shown(const Component* c) { return c && c->gameObject()->activeSelf(); }

inline int Position(const Shop* shop, const std::string& id) {
    for (size_t i = 0; i < shop->products.size(); ++i)
        if (shop->product(i)->id == id) return static_cast<int>(i);
    return -1;
}

inline Icon* Cell(const Shop* shop, const std::string& id) {
    int i = Position(shop, id);
    return i < 0 ? nullptr : shop->icons[static_cast<size_t>(i)];
}

}  // namespace EconomyTest

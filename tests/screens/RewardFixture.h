#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "core/Data.h"
#include "core/Product.h"
#include "economy/Shop.h"

// Helpers for the screens that give products away, over the real scene and its catalogue.
namespace RewardTest {

// Positions in the shop's products that satisfy `pick`.
inline std::vector<int> Positions(Shop* shop, const std::function<bool(const Product&)>& pick) {
    std::vector<int> out;
    for (size_t i = 0; i < shop->products.size(); ++i)
        if (const Product* p = shop->products[i].prototype<Product>(); p && pick(*p))
            out.push_back(static_cast<int>(i));
    return out;
}

inline Product* At(Shop* shop, int index) {
    return shop->products[static_cast<size_t>(index)].prototype<Product>();
}

// Stores every product of the shop as unlocked but those that satisfy `keep`.
inline void UnlockAllBut(Shop* shop, const std::function<bool(const Product&)>& keep) {
    for (const Template& t : shop->products)
        if (const Product* p = t.prototype<Product>(); p && !keep(*p)) Data::Set(p->id, 1);
}

// No character waits for the coming levels, so the skin screen passes straight on.
inline void NoCharactersToGive(GameFixture& game) {
    UnlockAllBut(game->skins, [](const Product&) { return false; });
}

}  // namespace RewardTest

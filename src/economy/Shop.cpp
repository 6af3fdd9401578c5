#include "economy/Shop.h"

#include "core/Data.h"
#include "core/Game.h"
#include "economy/Product.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

int Shop::index() const { return Data::Get(gameObject()->name, -1); }

void Shop::setIndex(int value) { Data::Set(gameObject()->name, value); }

int Shop::CurrentIndex() {
    int i = index();
    if (i == -1) {
        for (size_t p = 0; p < products.size(); ++p) {
            Product* product = products[p].prototype<Product>();
            if (product && product->isFree) {
                i = static_cast<int>(p);
                setIndex(i);
                break;
            }
        }
    }
    if (i < 0 || i >= static_cast<int>(products.size())) {
        // A damaged or hand-edited save: fall back to the first product.
        if (!products.empty())
            Log::Warning("Shop " + gameObject()->name + ": stored index " + std::to_string(i) +
                         " is outside the shop; using 0");
        return products.empty() ? -1 : 0;
    }
    return i;
}

Product* Shop::current() {
    const Template* t = currentTemplate();
    return t ? t->prototype<Product>() : nullptr;
}

const Template* Shop::currentTemplate() {
    int i = CurrentIndex();
    return i < 0 ? nullptr : &products[static_cast<size_t>(i)];
}

int Shop::unlockedCount() const {
    int count = 0;
    for (const Template& t : products)
        if (Product* product = t.prototype<Product>(); product && product->unlocked()) ++count;
    return count;
}

void Shop::Show() { gameObject()->SetActive(true); }

void Shop::Hide() { gameObject()->SetActive(false); }

void Shop::Close() {
    Hide();
    if (Game* game = Game::active()) game->CloseShop();
}

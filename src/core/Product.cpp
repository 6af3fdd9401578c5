/*
 * Reads a product's price from the live tuning and its unlock from stored data.
 */
#include "core/Product.h"

#include "core/Config.h"
#include "core/Data.h"

int Product::cost() const { return Config::data().swordCost; }

bool Product::unlocked() const { return isFree || Data::Get(id, 0) == 1; }

void Product::setUnlocked(bool value) { Data::Set(id, value ? 1 : 0); }

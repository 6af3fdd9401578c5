#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/tween/Sequence.h"

class Button;
class Product;
class Shop;
class Transform;

// What the screens that give products away share.
struct Rewards {
    // Positions in the shop's products of the locked ones that may be given away, in shop order:
    // with `preferFirst`, the `isFirst` ones while any is left; otherwise (or when none is) every
    // one without `onlyRV`, which only a rewarded ad in the shop may unlock.
    static std::vector<int> Candidates(Shop* shop, bool preferFirst);
    // The product at a position of the shop, or null when the position is outside it.
    static Product* ProductAt(Shop* shop, int index);
    // The picture of a product: its model drawn as an icon ("icon:<id>"), asked for here when
    // nobody has asked for it yet.
    static std::string Sprite(Product* product);
    // "{0}%" with the share as a whole percentage, halves to the even neighbour.
    static std::string Percent(float share);
    // Where `target` lies, in the local space of `parent`: a child of `parent` placed there
    // covers it.
    static Vector3 LocalPointOf(const Transform* target, const Transform* parent);
    // A top-bar shop button shown for a prize to fly into; it takes no taps until put away.
    static void ShowTarget(Button* button);
    static void PutAway(Button* button);
    // Appends the prize's flight into its shop button: a punch (with `alongside`, if any), a
    // move into the button while shrinking, a punch of the button. Then the picture hides, is
    // put back where and as it was, and `done` runs. Without a button it shrinks in place.
    static void AppendFlight(Sequence& sequence, Transform* picture, Button* button,
                             std::function<void()> done, Tween alongside = Tween());
};

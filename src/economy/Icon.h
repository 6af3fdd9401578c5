#pragma once
#include "core/AdTicket.h"
#include "platform/scene/Behaviour.h"

class Button;
class Image;
class Label;
class Product;
class Shop;

// One cell of a shop: the product's picture (white when unlocked, a black silhouette when
// locked), its price or level hint, the rewarded-ad marker, the selection frame and the
// unlock button shown while a locked cell is selected.
class Icon : public Behaviour {
public:
    SABRE_COMPONENT(Icon, Behaviour);
    Shop* shop = nullptr;
    Product* product = nullptr;  // the shop's prototype of the product
    Image* image = nullptr;
    Button* unlock = nullptr;
    Image* selected = nullptr;  // the frame: on while selected with the product unlocked
    Label* costLabel = nullptr;
    Image* adIcon = nullptr;

    // Prepares the cell for `product` at assembly: finds its shop among the parents and shows
    // the picture, the ad marker or the price.
    void SetProduct(Product* product);
    // Refreshes the picture, the price or level hint and the ad marker from the unlocked flag.
    void UpdateUnlock();
    // A tap on the cell.
    void Select();
    void Unselect();
    // The unlock button: with money, or for a rewarded ad when the product is `onlyRV`.
    void Unlock();
    // The purchase is done: the money has landed (the product was stored as it was paid) or
    // the ad paid out.
    void Unlocked();

protected:
    void Awake() override;
    // Each time the cell becomes active.
    void OnEnable() override { UpdateUnlock(); }

private:
    AdTicket ticket_;
};

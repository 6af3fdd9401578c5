#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

// What a shop knows of an item: identity, picture, how it unlocks and whether it has.
class Product : public Behaviour {
public:
    SABRE_COMPONENT(Product, Behaviour);
    std::string id;
    std::string image;  // sprite id
    bool isFree = false;
    bool onlyRV = false;
    bool isFirst = false;
    int level = 0;

    int cost() const;
    bool isProgress() const { return level > 0; }
    bool unlocked() const;
    void setUnlocked(bool value);

    virtual void Prepare() {}
};

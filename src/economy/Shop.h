#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

class Product;

// A shop of one kind of product. Minimal: it keeps the current product and shows and hides its
// node; the icons, purchases and selection come later.
class Shop : public Behaviour {
public:
    // Each product's template; its prototype is read for ids and flags.
    std::vector<Template> products;

    // The stored position of the current product under the shop's object name; -1 before any.
    int index() const;
    void setIndex(int value);
    // The current product: the stored one, else the first free one (which is then stored).
    Product* current();
    const Template* currentTemplate();
    int unlockedCount() const;

    void Show();
    void Hide();
    void Close();

protected:
    void Awake() override { Hide(); }

private:
    int CurrentIndex();
};

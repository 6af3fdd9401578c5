#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

class GridLayout;
class Icon;
class Image;
class Label;
class Product;

// A full-screen panel selling one kind of product (swords or characters) in a grid of cells.
// It keeps which product is the current one, stored under the shop's object name. The shop's
// enabled flag is its input guard: it is off while a purchase or an ad is under way, and then no
// cell, unlock button or close reacts.
class Shop : public Behaviour {
public:
    SABRE_COMPONENT(Shop, Behaviour);
    // Each product's template, in display order; the prototype is read for ids and flags.
    std::vector<Template> products;
    GridLayout* grid = nullptr;  // holds the cells
    Template iconTemplate;       // the cell the icons were made from
    // icons[i] shows products[i].
    std::vector<Icon*> icons;
    Image* progress = nullptr;  // filled to the share of unlocked products
    // "3/10" beside the progress bar; may be null.
    Label* progressText = nullptr;

    Product* product(size_t i) const;

    // The stored position of the current product; -1 before any.
    int index() const;
    void setIndex(int value);
    // The current product: the stored one, else the first free one (which is then stored).
    Product* current();
    const Template* currentTemplate();
    int unlockedCount() const;
    Icon* selected() const { return selected_; }

    void Show();
    // Refused (false) while a purchase is under way; otherwise `icon` becomes the selected
    // cell and the previous one is unselected.
    bool TrySelect(Icon* icon);
    // Makes a product won elsewhere the current one.
    void SetSelected(const Product* product);
    // Tweens the progress fill to the share of unlocked products.
    void UpdateProgress();
    void Close();
    void Hide();

protected:
    void Awake() override;

private:
    // A position inside `products`, or -1 for an empty shop.
    int CurrentIndex();
    float UnlockedShare() const;
    void ShowProgressText();

    Icon* selected_ = nullptr;
};

/*
 * Keeps which product of a shop is current and runs the panel where it is chosen. The stored index
 * is the lasting state; `selected_` is only the cell picked while browsing. Show marks the current
 * product's cell, TrySelect moves the pick, and Close writes it back if that product is unlocked.
 * `products` and `icons` run in parallel, so one index serves both.
 */
#include "economy/Shop.h"

#include "core/Data.h"
#include "core/Game.h"
#include "core/Product.h"
#include "economy/Icon.h"
#include "platform/log/Check.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/Effect.h"

Product* Shop::product(size_t i) const {
    return i < products.size() ? products[i].prototype<Product>() : nullptr;
}

int Shop::index() const { return Data::Get(gameObject()->name, -1); }

void Shop::setIndex(int value) { Data::Set(gameObject()->name, value); }

// With nothing stored, the first free product is stored as the current one, so that search
// normally runs once. An index outside the shop is replaced only in the result: a stored 7 among
// five products returns 0 while 7 stays stored, and the warning repeats on the next call. A shop
// with products but no free one also ends at 0.
int Shop::CurrentIndex() {
    int i = index();
    if (i == -1) {
        for (size_t p = 0; p < products.size(); ++p) {
            Product* item = product(p);
            if (item && item->isFree) {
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
    for (size_t i = 0; i < products.size(); ++i)
        if (Product* item = product(i); item && item->unlocked()) ++count;
    return count;
}

// An empty shop counts as 0, since 0 / 0 would give the progress bar NaN.
float Shop::UnlockedShare() const {
    if (products.empty()) return 0.0f;
    return static_cast<float>(unlockedCount()) / static_cast<float>(products.size());
}

void Shop::ShowProgressText() {
    if (progressText)
        progressText->text = Text::Format("{0}/{1}", unlockedCount(), products.size());
}

void Shop::Show() {
    // Every cell refreshes itself as it becomes active.
    gameObject()->SetActive(true);
    // Read after activation; the bounds and null checks cover a shop with fewer cells than
    // products.
    int i = CurrentIndex();
    if (i >= 0 && i < static_cast<int>(icons.size()) && icons[static_cast<size_t>(i)]) {
        selected_ = icons[static_cast<size_t>(i)];
        selected_->Select();
    }
    progress->setFillAmount(UnlockedShare());
    ShowProgressText();
}

// Picking the same cell again must not unselect it, hence the comparison. The new cell is only
// recorded here; Select is not called on it.
bool Shop::TrySelect(Icon* icon) {
    if (!enabled()) return false;
    if (selected_ && selected_ != icon) selected_->Unselect();
    selected_ = icon;
    return true;
}

// Products are matched by id rather than by address, so `item` need not be one of this shop's
// prototypes. An id the shop does not hold leaves the stored index alone.
void Shop::SetSelected(const Product* item) {
    if (selected_) selected_->Unselect();
    if (!item) return;
    for (size_t i = 0; i < products.size(); ++i)
        if (Product* p = product(i); p && p->id == item->id) setIndex(static_cast<int>(i));
}

void Shop::UpdateProgress() {
    UiTweens::Fill(progress, UnlockedShare(), 0.25f);
    ShowProgressText();
}

void Shop::Close() {
    if (!enabled()) return;
    Effect::Sound(&Effect::Click);
    // A locked selection leaves the current product as it was.
    if (selected_ && selected_->product && selected_->product->unlocked())
        for (size_t i = 0; i < icons.size(); ++i)
            if (icons[i] == selected_) setIndex(static_cast<int>(i));
    // The choice is already stored and the panel hidden when the game is told, so CloseShop runs
    // with the new index in place.
    Hide();
    if (Game* game = Game::active()) game->CloseShop();
}

void Shop::Awake() {
    Check::Wired("Shop", "content/EconomyContent.cpp", {{"grid", grid}, {"progress", progress}});
    Hide();
}

void Shop::Hide() { gameObject()->SetActive(false); }

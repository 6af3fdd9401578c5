/*
 * Picks which shop products can be given away, names and requests their icons, and animates a won
 * product into its shop button. Candidates returns positions rather than pointers, and ProductAt
 * turns such a position back into a product. AppendFlight adds steps to a sequence the caller
 * owns, using ShowTarget while building it and PutAway at the landing. No state is kept here
 * between calls.
 */
#include "screens/Rewards.h"

#include "core/Product.h"
#include "economy/Shop.h"
#include "platform/math/Mathf.h"
#include "platform/render/Icons.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/text/Text.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "runner/Sword.h"

namespace {
const std::string kIcon = "icon:";

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

std::vector<int> Rewards::Candidates(Shop* shop, bool preferFirst) {
    std::vector<int> first, open;
    if (!shop) return open;
    for (size_t i = 0; i < shop->products.size(); ++i) {
        Product* p = shop->products[i].prototype<Product>();
        if (!p || p->unlocked()) continue;
        // The two tests are independent: a product can land in both lists, and one with both flags
        // set can be given away only through `first`.
        if (p->isFirst) first.push_back(static_cast<int>(i));
        if (!p->onlyRV) open.push_back(static_cast<int>(i));
    }
    // With `first` {1, 4} and `open` {1, 2, 4}, preferFirst returns {1, 4}; once 1 and 4 are
    // unlocked the next call falls back to {2}.
    return preferFirst && !first.empty() ? first : open;
}

Product* Rewards::ProductAt(Shop* shop, int index) {
    // The negative check must come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (!shop || index < 0 || index >= static_cast<int>(shop->products.size())) return nullptr;
    return shop->products[static_cast<size_t>(index)].prototype<Product>();
}

std::string Rewards::Sprite(Product* product) {
    if (!product) return {};
    // An image that already names an icon serves as its own key, so products sharing it share one
    // request.
    if (StartsWith(product->image, kIcon)) {
        if (!Icons::Requested(product->image))
            Icons::Request(product->image, product->gameObject());
        return product->image;
    }
    std::string id = kIcon + product->id;
    if (!Icons::Requested(id)) {
        Icons::View view;
        if (product->As<Sword>()) {
            // Blades lie along +z: look down on them and lay them corner to corner.
            view.yaw = -90.0f;
            view.pitch = 90.0f;
            view.roll = 45.0f;
        }
        Icons::Request(id, product->gameObject(), view);
    }
    return id;
}

std::string Rewards::Percent(float share) {
    return Text::Format("{0}%", Mathf::RoundToInt(share * 100.0f));
}

Vector3 Rewards::LocalPointOf(const Transform* target, const Transform* parent) {
    if (!target) return Vector3::zero();
    return parent ? parent->InverseTransformPoint(target->position()) : target->position();
}

void Rewards::ShowTarget(Button* button) {
    if (!button) return;
    button->setInteractable(false);
    button->gameObject()->SetActive(true);
}

void Rewards::PutAway(Button* button) {
    if (!button) return;
    button->setInteractable(true);
    button->gameObject()->SetActive(false);
}

void Rewards::AppendFlight(Sequence& sequence, Transform* picture, Button* button,
                           std::function<void()> done, Tween alongside) {
    Vector3 restPosition = picture->localPosition();
    Vector3 restScale = picture->localScale();
    ShowTarget(button);
    sequence.Append(Tween::PunchScale(picture, Vector3::one() * 0.25f, 0.25f, 1, 1.0f));
    if (alongside.IsActive()) sequence.Join(alongside);
    // The button's position is read now, while the steps are being built, so a button that moves
    // later is not followed.
    Vector3 target = button ? button->transform()->position() : picture->position();
    sequence.Append(Tween::Move(picture, target, 0.5f)).Join(Tween::Scale(picture, 0.1f, 0.5f));
    if (button)
        sequence.Append(
            Tween::PunchScale(button->transform(), Vector3::one() * 0.25f, 0.25f, 1, 1.0f));
    // Too much for a tween's inline callback; this runs once, between levels.
    std::function<void()> land = [target = Handle<Button>(button), picture, restPosition, restScale,
                                  done = std::move(done)] {
        PutAway(target.get());
        picture->gameObject()->SetActive(false);
        picture->setLocalPosition(restPosition);
        picture->setLocalScale(restScale);
        // Called unchecked, so `done` must not be empty. It comes last so that it can show the
        // restored picture again.
        done();
    };
    sequence.AppendCallback(std::move(land));
}

/*
 * Decides whether the rating prompt is due, shows it and handles the answers. Show records the
 * level first, so an ignored prompt counts as shown; both answers end in Hide, which gives back
 * the touches Show took.
 */
#include "services/Rate.h"

#include <algorithm>

#include "core/Data.h"
#include "platform/input/TouchOwners.h"
#include "platform/scene/GameObject.h"
#include "platform/services/ReviewService.h"
#include "services/Analytics.h"
#include "services/Effect.h"

bool Rate::canShow() const {
    if (Data::rated()) return false;
    int level = Data::level();
    // After a showing on level 5, levels up to 5 are refused.
    if (Data::rateShowed() >= level) return false;
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

void Rate::Show(bool dialog) {
    Data::setRateShowed(Data::level());
    if (dialog) {
        // The prompt sits over the menu: no touch beside its buttons starts the run.
        TouchOwners::Take(this, "Rate");
        gameObject()->SetActive(true);
    } else
        Android();
}

void Rate::Android() {
    Effect::Sound(&Effect::Click);
    // Stored even when no review service exists.
    Data::setRated(true);
    Hide();
    Analytics::Event("Settings", "Rate", 1.0f);
    if (ReviewService* review = ReviewService::current()) review->RequestReview();
}

void Rate::Close() {
    Effect::Sound(&Effect::Click);
    Hide();
}

void Rate::Hide() {
    gameObject()->SetActive(false);
    TouchOwners::Release(this);
}

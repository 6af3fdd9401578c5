/*
 * Passes on at most one answer per rewarded ad request, using a serial number and an open flag
 * shared with the callbacks.
 */
#include "core/AdTicket.h"

#include <utility>

#include "services/Ad.h"

void AdTicket::Show(const std::string& placement, std::function<void()> onReward,
                    std::function<void()> onEnd) {
    unsigned mine = ++state_->serial;
    state_->open = true;
    std::weak_ptr<State> weak = state_;
    // The answer closes the ticket before it runs, so whatever it starts may ask again.
    auto guarded = [weak, mine](std::function<void()> action) {
        return [weak, mine, action = std::move(action)] {
            std::shared_ptr<State> state = weak.lock();
            // Drops a second answer, an answer to a replaced or closed request, and any that comes
            // after the state is gone.
            if (!state || !state->open || state->serial != mine) return;
            state->open = false;
            if (action) action();
        };
    };
    Ad* ad = Ad::active();
    if (!ad) {
        // With no active ad service, onEnd runs before Show returns.
        guarded(std::move(onEnd))();
        return;
    }
    ad->ShowRewarded(placement, guarded(std::move(onReward)), guarded(std::move(onEnd)));
}

void AdTicket::Close() {
    // The new serial makes callbacks already handed out stale.
    ++state_->serial;
    state_->open = false;
}

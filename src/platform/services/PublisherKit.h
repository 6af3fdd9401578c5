#pragma once
#include <functional>
#include <string>

#include "platform/services/CallbackList.h"
#include "platform/services/OnceEvent.h"
#include "platform/services/ServiceParameters.h"

// An event the kit raises on its analytics hub for the game to forward to other services.
struct HubEvent {
    std::string name;
    ServiceParameters parameters;
};

// The publisher's kit itself: its start-up signal and its analytics hub. Reached through
// PublisherKit::current(). Main thread only.
class PublisherKit {
public:
    virtual ~PublisherKit();
    static PublisherKit* current() { return current_; }
    static void setCurrent(PublisherKit* kit) { current_ = kit; }

    bool initialized() const { return initialized_.happened(); }
    // Runs `work` once the kit has initialised; at once when it already has.
    void WhenInitialized(std::function<void()> work) { initialized_.When(std::move(work)); }

    // The hub's two events. Subscribers hear every event raised after they subscribed.
    CallbackList<const HubEvent&> onGeneralEvent;
    CallbackList<const HubEvent&> onAcquisitionEvent;

    // The kit raises these itself (ad impressions, rewards); public so that tests and the
    // developer tools can raise their own. Subscribers are called at once.
    virtual void RaiseGeneral(const HubEvent& event) { onGeneralEvent.Invoke(event); }
    virtual void RaiseAcquisition(const HubEvent& event) { onAcquisitionEvent.Invoke(event); }

protected:
    void MarkInitialized() { initialized_.Happen(); }

private:
    static inline PublisherKit* current_ = nullptr;
    OnceEvent initialized_;
};

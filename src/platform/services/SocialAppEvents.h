#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/services/ServiceParameters.h"

// The social network's app-event service. It initialises asynchronously: the completion callback
// arrives on the main thread at a later frame. Events logged before then are dropped with a
// warning. Reached through SocialAppEvents::current().
class SocialAppEvents {
public:
    virtual ~SocialAppEvents();
    static SocialAppEvents* current() { return current_; }
    static void setCurrent(SocialAppEvents* service) { current_ = service; }

    virtual bool initialized() const = 0;
    // `onInitialized` also runs (at a later frame) when the service had already initialised.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const ServiceParameters& parameters) = 0;

private:
    static inline SocialAppEvents* current_ = nullptr;
};

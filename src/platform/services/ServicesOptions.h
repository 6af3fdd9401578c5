#pragma once
#include <optional>
#include <string>

#include "platform/services/SimulatedAdService.h"
#include "platform/services/SimulatedAppAnalytics.h"
#include "platform/services/SimulatedConsent.h"
#include "platform/services/SimulatedPublisherKit.h"
#include "platform/services/SimulatedReview.h"
#include "platform/services/SimulatedSocialAppEvents.h"
#include "platform/services/SystemBrowser.h"

// How a program wants its simulated services. The defaults are the headless ones: ads answer by
// themselves after a 1 s countdown, the consent dialog accepts itself.
struct ServicesOptions {
    SimulatedPublisherKit::Settings kit;
    SimulatedAdService::Settings ads;
    SimulatedSocialAppEvents::Settings social;
    SimulatedAppAnalytics::Settings appAnalytics;
    SimulatedConsent::Settings consent;
    SimulatedReview::Settings review;
    // The remote variables as JSON text; none: the service starts with no values.
    std::optional<std::string> remoteConfigText;
    std::string remoteConfigOrigin = "remote config";
    SystemBrowser::Opener browserOpener;  // none: addresses are refused as unopenable
    std::string analyticsLogFile;         // empty: no analytics lines
    bool install = true;                  // make these the services current() returns

    // The windowed builds: cards wait for the player's click instead of closing themselves.
    static ServicesOptions Windowed();

    // Takes one command-line option with its value; false (with `error`) when the option is one
    // of these but the value is bad, or when it is not one of these (`error` left empty).
    //   --remote-config FILE   --analytics-log FILE   --ads earn|close|fail|none
    //   --ad-countdown SECONDS --kit-init-frames N    --ads-init-frames N   (-1: never)
    //   --app-analytics available|missing|...   --consent accept|decline|none
    //   --banners-disabled 0|1  --ad-min-level N  --ad-interval SECONDS (interstitial pacing)
    bool ApplyOption(const std::string& option, const std::string& value, std::string& error);
    static bool TakesOption(const std::string& option);
};

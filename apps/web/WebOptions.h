#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ServicesOptions.h"

// What the page's address asks of the game, the web build's command line:
//   ?lang=CODE          language of the texts (default: the browser's)
//   ?ads=MODE           simulated ads: earn, close, fail or none; the other service settings
//                       by their desktop option names: ?consent=accept, ?ad-countdown=1, ...
//   ?record=1           record the session (for sabre-sim --replay): the developer panel's
//                       "Save session" and any error download it as sabre.session
//   ?icon[=PRODUCT]     draw the home-screen icon instead of the game (used by the build)
//   ?dev=1              the developer panel enabled: it opens at the first tap on its opener and
//                       its keyboard shortcuts work
//   ?dpr=N              drawing buffer pixels per CSS pixel at most (default 2; the page's
//                       index.html reads it too)
// remote-config.json beside the page is the remote tuning when the page found one.
struct WebOptions {
    std::string language;
    ServicesOptions services = ServicesOptions::Windowed();
    std::string icon;
    bool record = false;
    double maxPixelRatio = 2;
    bool dev = false;

    static WebOptions FromPage();
    // Bad values and unknown names are logged and skipped.
    static WebOptions From(const std::vector<std::pair<std::string, std::string>>& query);
};

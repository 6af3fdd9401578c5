#include "WebOptions.h"

#include <cstdlib>

#include "platform/backend/web/WebPage.h"
#include "platform/log/Log.h"

WebOptions WebOptions::FromPage() {
    WebOptions options = From(WebPage::QueryOptions());
    std::string text;
    if (WebPage::RemoteConfigText(text)) {
        options.services.remoteConfigText = std::move(text);
        options.services.remoteConfigOrigin = "remote-config.json";
    }
    return options;
}

WebOptions WebOptions::From(const std::vector<std::pair<std::string, std::string>>& query) {
    WebOptions options;
    for (const auto& [key, value] : query) {
        std::string flag = "--" + key;
        if (key == "lang") {
            options.language = value;
        } else if (key == "dpr") {
            char* end = nullptr;
            double ratio = std::strtod(value.c_str(), &end);
            if (end && *end == '\0' && ratio >= 0.5 && ratio <= 8)
                options.maxPixelRatio = ratio;
            else
                Log::Warning("Page option ?dpr=" + value +
                             " is not a pixel ratio from 0.5 to 8; "
                             "drawing at up to 2");
        } else if (key == "icon") {
            options.icon = value.empty() ? "SwordKatana" : value;
        } else if (key == "remote-config" || key == "analytics-log") {
            // Files mean nothing to a page: the remote tuning is remote-config.json beside it.
            Log::Warning("Page option ?" + key + " is not available on the web; ignored");
        } else if (ServicesOptions::TakesOption(flag)) {
            std::string error;
            if (!options.services.ApplyOption(flag, value, error))
                Log::Warning("Page option ?" + key + "=" + value + ": " + error + "; ignored");
        } else {
            Log::Info("Page option ?" + key + " is not one of the game's; ignored");
        }
    }
    return options;
}

/*
 * Turns the page's query pairs into WebOptions. From checks each pair by itself and keeps the
 * earlier value where it rejects one, so a mistyped address still yields usable options. FromPage
 * then lays the page's remote tuning text, if there is one, over that result.
 */
#include "WebOptions.h"

#include "platform/backend/web/WebPage.h"
#include "platform/log/Log.h"
#include "platform/text/TextParse.h"
#include "platform/text/TextUtil.h"
#include "tools/CommandLine.h"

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
    // Pairs apply in order, so the last good value of a repeated key wins: dpr=3 then dpr=9 leaves
    // 3.
    for (const auto& [key, value] : query) {
        // Service settings go by their desktop flag: consent=accept is passed on as --consent with
        // accept.
        std::string flag = "--" + key;
        if (key == "lang") {
            if (CommandLine::IsLanguageCode(value))
                options.language = value;
            else
                Log::Warning("Page option ?lang=" + Text::Escape(value) +
                             ": expected a language code such as en or ru; ignored");
        } else if (key == "dev") {
            // Needs exactly 1, while record below is on for anything but 0, even an empty value.
            options.dev = value == "1";
        } else if (key == "dpr") {
            std::optional<double> ratio = Text::ParseDouble(value);
            // A NaN fails both comparisons, so it is refused too.
            if (ratio && *ratio >= 0.5 && *ratio <= 8)
                options.maxPixelRatio = *ratio;
            else
                Log::Warning("Page option ?dpr=" + Text::Escape(value) +
                             " is not a pixel ratio from 0.5 to 8; "
                             "drawing at up to 2");
        } else if (key == "record") {
            options.record = value != "0";
        } else if (key == "icon") {
            // An empty icon means no icon is drawn, so a bare ?icon must get a name here.
            options.icon = value.empty() ? "SwordKatana" : value;
        } else if (key == "remote-config" || key == "analytics-log") {
            // Files mean nothing to a page: the remote tuning is remote-config.json beside it.
            Log::Warning("Page option ?" + Text::Escape(key) +
                         " is not available on the web; ignored");
        } else if (ServicesOptions::TakesOption(flag)) {
            std::string error;
            if (!options.services.ApplyOption(flag, value, error))
                Log::Warning("Page option ?" + Text::Escape(key) + ": " + error + "; ignored");
        } else {
            Log::Info("Page option ?" + Text::Escape(key) + " is not one of the game's; ignored");
        }
    }
    return options;
}

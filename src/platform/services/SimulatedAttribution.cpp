/*
 * Accepts one valid start and then logs each event that has a token. Start checks the app token,
 * settles the log level and sets started_, which TrackEvent requires; earlier events are dropped,
 * not held.
 */
#include "platform/services/SimulatedAttribution.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/AnalyticsLog.h"

void SimulatedAttribution::Start(const AttributionConfig& config) {
    if (started_) {
        Log::Warning("Attribution: already started");
        return;
    }
    // A rejected token leaves started_ false, so a later Start with a valid one still works.
    if (!IsValidAppToken(config.appToken)) {
        Log::Error("Attribution: app token \"" + config.appToken +
                   "\" is not 12 lowercase letters or digits; not started");
        return;
    }
    // A level of suppress only holds when the configuration allows it.
    AttributionLogLevel level = config.logLevel;
    // Suppress without allowSuppressLogLevel is logged as Info.
    if (level == AttributionLogLevel::Suppress && !config.allowSuppressLogLevel)
        level = AttributionLogLevel::Info;
    // A missing host does not stop the start; it gives a warning and "hosted" false in the line.
    bool hosted = FindObjectOfType<AttributionHost>() != nullptr;
    if (!hosted) Log::Warning("Attribution: started without an AttributionHost in the scene");
    started_ = true;
    if (log_)
        log_->Write(AnalyticsLog::Line("attribution", "start")
                        .Set("appToken", config.appToken)
                        .Set("environment", ToString(config.environment))
                        .Set("logLevel", ToString(level))
                        .Set("sendInBackground", config.sendInBackground)
                        .Set("hosted", hosted));
}

void SimulatedAttribution::TrackEvent(const AttributionEvent& event) {
    if (!started_) {
        // Warned once per object, while an empty token below warns every time.
        if (!warnedNotStarted_)
            Log::Warning("Attribution: not started; events are dropped until it is");
        warnedNotStarted_ = true;
        return;
    }
    if (event.token.empty()) {
        Log::Warning("Attribution: an event needs a token; dropped");
        return;
    }
    if (log_) log_->Write(AnalyticsLog::Line("attribution", "event").Set("token", event.token));
}

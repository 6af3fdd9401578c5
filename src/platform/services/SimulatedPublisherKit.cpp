/*
 * Counts frames in Tick until the kit is due to be initialised, and logs each hub event before the
 * base class raises it, so its line precedes those its listeners write.
 */
#include "platform/services/SimulatedPublisherKit.h"

#include "platform/services/AnalyticsLog.h"

SimulatedPublisherKit::SimulatedPublisherKit(Settings settings, AnalyticsLog* log)
    : settings_(settings), log_(log) {
    // Initialised here, the kit writes no "initialized" line.
    if (settings_.initFrames == 0) MarkInitialized();
}

void SimulatedPublisherKit::WriteLine(const char* kind, const HubEvent& event) {
    if (!log_) return;
    log_->Write(AnalyticsLog::Line("kit", kind)
                    .Set("name", event.name)
                    .Set("parameters", ToJson(event.parameters)));
}

void SimulatedPublisherKit::RaiseGeneral(const HubEvent& event) {
    WriteLine("general", event);
    PublisherKit::RaiseGeneral(event);
}

void SimulatedPublisherKit::RaiseAcquisition(const HubEvent& event) {
    WriteLine("acquisition", event);
    PublisherKit::RaiseAcquisition(event);
}

void SimulatedPublisherKit::Tick(float) {
    ++frame_;
    // With initFrames 3, the third tick initialises; a negative value never does.
    if (initialized() || settings_.initFrames < 0 || frame_ < settings_.initFrames) return;
    if (log_) log_->Write(AnalyticsLog::Line("kit", "initialized"));
    MarkInitialized();
}

#pragma once
#include "platform/services/PublisherKit.h"
#include "platform/services/ServiceBackend.h"

class AnalyticsLog;

struct SimulatedKitSettings {
    int initFrames = 1;
};

// The publisher's kit in test mode: initialised `initFrames` frames after it was made (1: the
// first frame, 0: at once, -1: never). Its hub carries what the simulated ad service raises
// (an "ad_impression" general event per display, an "ad_reward" acquisition event per reward)
// and whatever tests raise; each raised event is also written to the analytics log.
class SimulatedPublisherKit : public PublisherKit, public ServiceBackend {
public:
    using Settings = SimulatedKitSettings;

    explicit SimulatedPublisherKit(Settings settings = {}, AnalyticsLog* log = nullptr);

    void RaiseGeneral(const HubEvent& event) override;
    void RaiseAcquisition(const HubEvent& event) override;
    void Tick(float unscaledDeltaTime) override;

private:
    void WriteLine(const char* kind, const HubEvent& event);

    Settings settings_;
    AnalyticsLog* log_;
    int64_t frame_ = 0;
};

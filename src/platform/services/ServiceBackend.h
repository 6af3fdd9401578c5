#pragma once

// A simulated backend that the frame loop drives: Services::Tick calls it once per frame, at the
// start of the frame, with the real (unscaled) frame time. Callbacks a backend schedules are
// delivered from there, so they never run inside the call that caused them.
class ServiceBackend {
public:
    virtual ~ServiceBackend() = default;
    virtual void Tick(float unscaledDeltaTime) = 0;
};

#pragma once
#include <memory>
#include <string>

#include "platform/backend/Backend.h"

// No window, no sound, no clock: every frame lasts the given real time, so a run is the same
// every time. Input comes from the injecting source (Input::injector()), which the input phase
// polls by itself.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(float frameTime = 1.0f / 60.0f, std::string language = "en");

    bool PollEvents() override { return true; }
    float FrameTime() override { return frameTime_; }
    // The file store in `folder`; an in-memory store when `folder` is empty.
    std::unique_ptr<Store> OpenStore(const std::string& folder) override;
    std::string SystemLanguage() override { return language_; }

private:
    float frameTime_;
    std::string language_;
};

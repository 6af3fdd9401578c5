#pragma once
#include <memory>
#include <string>

#include "platform/backend/Backend.h"

// No window, no sound, no clock: every frame lasts the given real time, so a run is the same
// every time, and the screen is the size it is told. Input comes from the injecting source
// (Input::injector()), which the input phase polls by itself.
class HeadlessBackend : public Backend {
public:
    struct Options {
        float frameTime = 1.0f / 60.0f;
        std::string language = "en";
        int width = 1080, height = 1920;
    };
    HeadlessBackend() : HeadlessBackend(Options()) {}
    explicit HeadlessBackend(Options options) : options_(std::move(options)) {}

    bool Open() override { return true; }
    int width() const override { return options_.width; }
    int height() const override { return options_.height; }
    bool PollEvents() override { return true; }
    std::shared_ptr<InputSource> OpenInput() override { return nullptr; }
    void ObserveCards(CardObserver) override {}
    float FrameTime() override { return options_.frameTime; }
    bool Draws() const override { return false; }
    void Draw(Scene&) override {}
    void Present() override {}
    // The file store in `where`; an in-memory store when `where` is empty.
    std::unique_ptr<Store> OpenStore(const std::string& where) override;
    AudioOutput* OpenAudio() override { return nullptr; }
    void Vibrate(HapticType) override {}
    AddressOpener Opener() override { return {}; }
    std::string SystemLanguage() override { return options_.language; }

private:
    Options options_;
};

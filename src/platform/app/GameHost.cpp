/*
 * Assembles one game from a backend and takes it apart again. The constructor opens the store,
 * sound and haptics before it makes the application and services; Build then hands these to the
 * scene builder and calls Connect, which adds input and drawing. The destructor undoes this with
 * the users going before what they use.
 */
#include "platform/app/GameHost.h"

#include "platform/audio/AudioSource.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"

namespace {
ServicesOptions WithOpener(ServicesOptions options, Backend& backend) {
    if (Backend::AddressOpener opener = backend.Opener()) options.browserOpener = std::move(opener);
    return options;
}
}  // namespace

GameHost::GameHost(Backend& backend, Options options)
    : backend_(backend),
      language_(options.language.empty() ? backend.SystemLanguage() : options.language),
      store_(options.store ? std::move(options.store) : backend.OpenStore(options.saveWhere)) {
    if (options.audioAtStart) StartAudio();
    Haptics::SetPlayer([&backend](HapticType type) { backend.Vibrate(type); });
    app_ = std::make_unique<Application>();
    services_ = std::make_unique<Services>(WithOpener(std::move(options.services), backend));
}

GameHost::~GameHost() {
    if (input_) Input::RemoveSource(input_.get());
    input_.reset();
    // The scene was given references to the services, application and store, so it goes first. The
    // store outlasts them all, so the flush also covers what they write while being destroyed.
    scene_.reset();
    services_.reset();
    app_.reset();
    // A program that gave up before its scene leaves the saves as they were.
    if (built_) store_->Flush();
    store_.reset();
    // The player holds a reference to the backend, which may be gone soon after the host.
    Haptics::SetPlayer({});
    if (audio_) AudioOutput::setCurrent(nullptr);
}

void GameHost::StartAudio() {
    if (audio_) return;
    // Without an output audio_ stays false, so a later call asks the backend again.
    if (AudioOutput* output = backend_.OpenAudio()) {
        AudioOutput::setCurrent(output);
        audio_ = true;
    }
}

SceneSetup GameHost::Setup() {
    return {*app_, *store_, *services_, language_, backend_.width(), backend_.height()};
}

void GameHost::Connect() {
    built_ = true;
    // After the scene: installing the input phase starts the sources afresh.
    input_ = backend_.OpenInput();
    if (input_) Input::AddSource(input_);
    if (backend_.Draws())
        app_->AddHook(Application::Phase::Render, [this](float) { backend_.Draw(app_->scene()); });
}

#pragma once
#include <functional>
#include <vector>

#include "platform/services/ConsentService.h"
#include "platform/services/ServiceBackend.h"

class AnalyticsLog;
class Store;

enum class ConsentAnswer { Accept, Decline, None };

struct SimulatedConsentSettings {
    ConsentUserStatus userStatus = ConsentUserStatus::Applies;
    bool canShowDialog = true;
    bool granted = false;  // before any stored answer
    ConsentAnswer autoAnswer = ConsentAnswer::Accept;
    float answerAfterSeconds = 0.5f;
    Store* store = nullptr;
};

// The consent service in test mode. The user status is a setting; the answer is kept for the run
// and, given a store, across runs (keys "Consent.Answered", "Consent.Granted"). With an automatic
// answer the dialog answers itself `answerAfterSeconds` of real time after it opened; with None
// it waits for AnswerDialog (the windowed builds' buttons). Lines:
//   {"service":"consent","kind":"dialog"} and {"service":"consent","kind":"answer","accept":true}
class SimulatedConsent : public ConsentService, public ServiceBackend {
public:
    using Settings = SimulatedConsentSettings;

    explicit SimulatedConsent(Settings settings = {}, AnalyticsLog* log = nullptr)
        : settings_(settings), log_(log) {}

    // Where the answer is kept across runs; read when the service initialises.
    void setStore(Store* store) { settings_.store = store; }

    void Initialize() override;
    bool initialized() const override { return initialized_; }
    bool canShowDialog() const override { return initialized_ && settings_.canShowDialog; }
    ConsentUserStatus userStatus() const override {
        return initialized_ ? settings_.userStatus : ConsentUserStatus::NotSet;
    }
    bool adConsentGranted() const override { return initialized_ && granted_; }
    bool analyticsConsentGranted() const override { return initialized_ && granted_; }
    bool answered() const override { return initialized_ && answered_; }

    void ShowDialog(std::function<void()> onClosed = {}) override;
    bool dialogOpen() const override { return open_; }
    void AnswerDialog(bool accept) override;
    void Tick(float unscaledDeltaTime) override;

private:
    Settings settings_;
    AnalyticsLog* log_;
    bool initialized_ = false;
    bool granted_ = false;
    bool answered_ = false;
    bool open_ = false;
    float answerIn_ = 0.0f;
    std::vector<std::function<void()>> onClosed_;
    std::vector<std::function<void()>> toCall_;  // delivered at the next tick
};

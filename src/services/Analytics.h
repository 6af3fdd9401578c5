#pragma once
#include <string>

#include "platform/services/AppAnalytics.h"

struct HubEvent;

// The game's one door to the analytics and attribution services, all static.
//   - Start-up: once the publisher kit has initialised, starts the attribution, social,
//     game-analytics and app-analytics services and opens the consent dialog if consent is
//     missing.
//   - The game's vocabulary (Begin, Complete, ... Banner): every call reports to the
//     game-analytics service, with the level ("level" + the displayed number, "D3") in each id.
//   - Fan-out: the publisher hub's general events go to the social and app-analytics services,
//     its acquisition events to the attribution and app-analytics services.
// The vocabulary may be used before start-up; the game-analytics service holds what comes early.
class Analytics {
public:
    // The game clock at the start of this level attempt (Begin or Retry; a revive keeps it).
    static inline float levelStartTime = 0.0f;
    // The game's identity at the attribution service: 12 lowercase letters or digits, a setting
    // of the build that the scene assembly reads (assets/services.txt).
    static inline std::string appToken;

    // The start-up registration, once per game start: Initialize waits for the publisher kit.
    static void OnGameStart();

    static void Begin();
    static void Complete(int reward, int sword, int factor, int score);
    static void Fail();
    static void Retry();
    static void Earned(const std::string& item, int cost);
    static void Spent(const std::string& item, int cost);
    static void Event(const std::string& message, const std::string& param, float value);
    static void Rewarded(const std::string& button, bool earned);
    static void Interstitial(bool shown);
    static void Banner(bool shown);

    // "level001" for stored level 0, "level1000" for 999.
    static std::string level();

    // The app-analytics form of a hub event's parameters: strings, 32- and 64-bit integers and
    // doubles pass (in order); missing values and every other type are left out.
    static std::vector<AppAnalyticsParameter> ToAppParameters(const HubEvent& event);

private:
    static void Initialize();
    static void ActivateSocial();
    static void LogSocialEvent(const HubEvent& event);
    static void LogAttributionEvent(const HubEvent& event);
    static void LogAppAnalyticsEvent(const HubEvent& event);
    static void OnDependencies(DependencyStatus status);
};

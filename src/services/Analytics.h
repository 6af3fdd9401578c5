#pragma once
#include <string>

// The game's analytics vocabulary, sent to the game-analytics service with the level in every
// event ("level" + the displayed level number, at least three digits). Minimal: the start-up of
// the services and the forwarding of the publisher hub's events come later.
class Analytics {
public:
    static inline float levelStartTime = 0.0f;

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

    // "level001" for stored level 0.
    static std::string level();
};

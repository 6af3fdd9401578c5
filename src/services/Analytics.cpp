#include "services/Analytics.h"

#include "core/Data.h"
#include "platform/services/GameAnalytics.h"
#include "platform/text/Text.h"
#include "platform/time/Time.h"

namespace {
GameAnalytics* Service() { return GameAnalytics::current(); }
}  // namespace

std::string Analytics::level() { return "level" + Text::D(int64_t(Data::level()) + 1, 3); }

void Analytics::Begin() {
    levelStartTime = Time::time;
    if (auto* s = Service()) s->ProgressionEvent(ProgressionStatus::Start, {level()});
}

void Analytics::Complete(int reward, int sword, int factor, int score) {
    float duration = Time::time - levelStartTime;
    if (auto* s = Service()) s->ProgressionEvent(ProgressionStatus::Complete, {level()}, reward);
    Event("Level", "Time", duration);
    Event("Level", "Sword", static_cast<float>(sword));
    Event("Level", "Factor", static_cast<float>(factor));
    Event("Level", "Score", static_cast<float>(score));
}

void Analytics::Fail() {
    Event("Time", "Fail", Time::time - levelStartTime);
    if (auto* s = Service()) s->ProgressionEvent(ProgressionStatus::Fail, {level()}, 0);
}

void Analytics::Retry() {
    Event("Time", "Retry", Time::time - levelStartTime);
    levelStartTime = Time::time;
}

void Analytics::Earned(const std::string& item, int cost) {
    if (auto* s = Service())
        s->ResourceEvent(ResourceFlow::Source, "Money", static_cast<float>(cost), "Earned", item);
    Event("Earned", item, static_cast<float>(cost));
}

void Analytics::Spent(const std::string& item, int cost) {
    if (auto* s = Service())
        s->ResourceEvent(ResourceFlow::Sink, "Money", static_cast<float>(cost), "Spent", item);
    Event("Spent", item, static_cast<float>(cost));
}

void Analytics::Event(const std::string& message, const std::string& param, float value) {
    if (auto* s = Service()) s->DesignEvent(message + ":" + param + ":" + level(), value);
}

void Analytics::Rewarded(const std::string& button, bool earned) {
    if (earned) {
        Event("Ad", button + "Earned", 0);
        Event("Ad", "RewardEarned", 0);
        if (auto* s = Service())
            s->AdEvent(AdAction::Show, AdType::RewardedVideo, "KestrowKit", button);
    } else {
        Event("Ad", button, 0);
        Event("Ad", "Rewarded", 0);
    }
}

void Analytics::Interstitial(bool shown) {
    Event("Ad", shown ? "InterstitialShown" : "Interstitial", 0);
}

void Analytics::Banner(bool /*shown*/) { Event("Ad", "BannerShown", 0); }

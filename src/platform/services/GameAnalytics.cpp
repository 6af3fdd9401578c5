/*
 * Maps the game-analytics enums to lowercase, underscore-separated names and clears the static
 * accessor when the installed service goes. The switches have no default case, so a compiler can
 * warn when an enumerator is added without a name; the return after each switch covers values
 * outside the enumerators.
 */
#include "platform/services/GameAnalytics.h"

const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "unknown";
}

// With just two flows, any value other than Source is named "sink"; a third flow would need its
// own case here.
const char* ToString(ResourceFlow flow) { return flow == ResourceFlow::Source ? "source" : "sink"; }

const char* ToString(AdAction action) {
    switch (action) {
        case AdAction::Clicked:
            return "clicked";
        case AdAction::Show:
            return "show";
        case AdAction::FailedShow:
            return "failed_show";
        case AdAction::RewardReceived:
            return "reward_received";
        case AdAction::Request:
            return "request";
        case AdAction::Loaded:
            return "loaded";
    }
    return "unknown";
}

const char* ToString(AdType type) {
    switch (type) {
        case AdType::Video:
            return "video";
        case AdType::RewardedVideo:
            return "rewarded_video";
        case AdType::Playable:
            return "playable";
        case AdType::Interstitial:
            return "interstitial";
        case AdType::OfferWall:
            return "offer_wall";
        case AdType::Banner:
            return "banner";
    }
    return "unknown";
}

GameAnalytics::~GameAnalytics() {
    // Compared first, because a newer service may have taken the accessor meanwhile.
    if (current_ == this) current_ = nullptr;
}

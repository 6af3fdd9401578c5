/*
 * Plays the part of an ad network on a frame counter, reporting most outcomes from a later Tick
 * than the call that caused them. A full-screen ad occupies one slot, showing_: a show call fills
 * it, Tick displays it and counts it down, and Finish grants the reward or empties the slot.
 * Banners have a slot of their own with the same one-frame wait. Handlers may call back into the
 * service or end a request's life, so the code looks up the target again after a callback and
 * compares serials before touching the slot.
 */
#include "platform/services/SimulatedAdService.h"

#include <utility>

#include "platform/input/TouchOwners.h"
#include "platform/log/Log.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/PublisherKit.h"

namespace {
// Frame times are summed in floats; without a tolerance 60 frames of 1/60 s can fall short of 1 s.
constexpr float kTimeTolerance = 1e-4f;
}  // namespace

// ParseAdMode compares against these spellings, so changing one also changes what the --ads option
// accepts.
const char* ToString(AdMode mode) {
    switch (mode) {
        case AdMode::Earn:
            return "earn";
        case AdMode::Close:
            return "close";
        case AdMode::Fail:
            return "fail";
        case AdMode::None:
            return "none";
    }
    return "unknown";
}

// `out` is left alone when nothing matches. A new mode has to be added to this list as well as to
// ToString.
bool ParseAdMode(const std::string& text, AdMode& out) {
    for (AdMode mode : {AdMode::Earn, AdMode::Close, AdMode::Fail, AdMode::None}) {
        if (text == ToString(mode)) {
            out = mode;
            return true;
        }
    }
    return false;
}

// With initFrames 0 the service is ready from construction, and work passed to WhenInitialized
// runs at once. Other values are left to Tick.
SimulatedAdService::SimulatedAdService(Settings settings, AnalyticsLog* log)
    : settings_(std::move(settings)), log_(log) {
    if (settings_.initFrames == 0) MarkInitialized();
}

// Gives up the touch claim that Display made under this pointer, in case the service is destroyed
// while a card is up.
SimulatedAdService::~SimulatedAdService() { TouchOwners::Release(this); }

// Stamps the work with the current frame; Tick fires only work with a smaller stamp. A call made
// while frame_ is 7 is answered by the Tick that raises it to 8.
void SimulatedAdService::Later(std::function<void()> fire) {
    pending_.push_back({frame_, std::move(fire)});
}

void SimulatedAdService::WriteLine(const char* kind, const AdRequest& request,
                                   const std::string& placement, int level) {
    if (!log_) return;
    Json line = AnalyticsLog::Line("ads", kind);
    line.Set("type", ToString(request.kind())).Set("unit", request.adUnitId());
    // An empty placement and a negative level are left out of the line; loads and banners pass -1
    // because they carry no level.
    if (!placement.empty()) line.Set("placement", placement);
    if (level >= 0) line.Set("level", level);
    log_->Write(line);
}

void SimulatedAdService::Load(AdRequest& request) {
    WriteLine("load", request, request.placement, -1);
    // In this mode the call is logged and then never answered, so a caller gets neither success
    // nor failure.
    if (settings_.mode == AdMode::None) return;
    Target target{&request, request.lifeToken()};
    std::string id = request.adUnitId();
    if (!initialized() || settings_.mode == AdMode::Fail) {
        // The reason is fixed now, not at delivery: a load made just before start-up completes
        // still reports "not initialised".
        int code = initialized() ? kAdErrorNoFill : kAdErrorNotReady;
        std::string message = initialized() ? "no fill" : "ad service not initialised";
        Later([target, id, code, message] {
            if (AdRequest* r = target.get()) r->onLoadFailed.Invoke(id, code, message);
        });
        return;
    }
    Later([target, id] {
        AdRequest* r = target.get();
        // Two loads queued together give one onLoaded: the first makes the request ready and the
        // second stops here. Loading a request that is already ready is silent for the same
        // reason.
        if (!r || r->ready()) return;
        SetReady(*r, true);
        r->onLoaded.Invoke(id);
    });
}

void SimulatedAdService::ShowRewarded(AdRequest& request, int level, const std::string& placement) {
    ShowFullScreen(request, level, placement);
}

void SimulatedAdService::ShowInterstitial(AdRequest& request, int level,
                                          const std::string& placement) {
    ShowFullScreen(request, level, placement);
}

void SimulatedAdService::ShowFullScreen(AdRequest& request, int level,
                                        const std::string& placement) {
    // A negative level keeps the one the request already has, which is why the code below reads
    // request.level and not the parameter.
    if (level >= 0) request.level = level;
    std::string shownAs = !placement.empty()           ? placement
                          : !request.placement.empty() ? request.placement
                                                       : request.adUnitId();
    WriteLine("show", request, shownAs, request.level);
    if (settings_.mode == AdMode::None) return;

    Target target{&request, request.lifeToken()};
    std::string id = request.adUnitId();
    auto failLater = [&](int code) {
        // Copies everything it needs, since it runs after this call has returned.
        Later([target, id, code] {
            if (AdRequest* r = target.get()) r->onDisplayFailed.Invoke(id, code);
        });
    };
    if (!initialized()) return failLater(kAdErrorNotReady);
    // Pacing applies to interstitials only. With a minimum level of 3, level 2 is declined, while
    // a negative level skips that test. With an interval of 30 s, an ad asked for 12 s after the
    // last one appeared is declined; an interval of 0 turns this off, and a negative
    // sinceInterstitial_ passes.
    if (request.kind() == AdKind::Interstitial) {
        const char* declined = nullptr;
        if (request.level >= 0 && request.level < settings_.interstitialMinLevel)
            declined = "below the minimum level";
        else if (settings_.interstitialIntervalSeconds > 0.0f && sinceInterstitial_ >= 0.0f &&
                 sinceInterstitial_ < settings_.interstitialIntervalSeconds)
            declined = "too soon after the last one";
        if (declined) {
            if (log_)
                log_->Write(AnalyticsLog::Line("ads", "declined")
                                .Set("type", ToString(request.kind()))
                                .Set("reason", declined));
            return;
        }
    }
    // The slot counts as taken from the show call on, so a second ad is refused even before the
    // first is on screen.
    if (showing_.active) return failLater(kAdErrorAlreadyShowing);
    if (settings_.mode == AdMode::Fail) return failLater(kAdErrorDisplayFailed);

    showing_ = Showing{};
    showing_.active = true;
    showing_.target = target;
    showing_.kind = request.kind();
    // Copied so that a later change of the setting does not alter how this ad ends.
    showing_.mode = settings_.mode;
    showing_.placement = shownAs;
    showing_.adUnitId = id;
    showing_.level = request.level;
    showing_.shownAtFrame = frame_;
    // Tells this showing apart from a later one in the same slot; Finish and Tick compare it after
    // running handlers.
    showing_.serial = ++lastSerial_;
}

// Called by Tick in a frame after the show call. The times are set before any handler runs, so a
// handler that reads card() sees a complete card.
void SimulatedAdService::Display() {
    showing_.displayed = true;
    // A full-screen ad covers the game: no touch reaches the world under it.
    TouchOwners::Take(this, "Ad");
    showing_.secondsLeft = settings_.countdownSeconds;
    showing_.closeIn = settings_.closeAfterSeconds;
    // In Close mode the button works from the start; in Earn mode Tick enables it when the
    // countdown ends.
    showing_.canClose = showing_.mode == AdMode::Close;
    // The interval runs from the moment the ad appears, not from the request or the close.
    if (showing_.kind == AdKind::Interstitial) sinceInterstitial_ = 0.0f;
    std::string id = showing_.adUnitId;
    if (AdRequest* r = showing_.target.get()) {
        // A request shown without a load reports onLoaded first, so its handlers still see loaded
        // before displayed. The target is looked up again afterwards because that handler may have
        // ended the request's life.
        if (!r->ready()) {
            SetReady(*r, true);
            r->onLoaded.Invoke(id);
        }
        // Shown ads are used up; a real kit loads the next one by itself.
        if ((r = showing_.target.get())) SetReady(*r, false);
        if (r) r->onDisplayed.Invoke(id);
    }
    // A handler above may have closed the card, which empties showing_, so the impression is
    // raised only while an ad is active.
    if (hub_ && showing_.active) {
        hub_->RaiseGeneral({"ad_impression",
                            {{"ad_type", std::string(ToString(showing_.kind))},
                             {"ad_unit", id},
                             {"placement", showing_.placement},
                             {"level", static_cast<int32_t>(showing_.level)},
                             {"revenue", 0.0},
                             {"test", true}}});
    }
}

// Ends the countdown's reward step, the showing, or both. A reward is reported immediately, within
// Tick, whereas onClosed goes through Later. Only Tick passes true; CloseCard passes false, so
// closing a card after its reward does not grant a second one.
void SimulatedAdService::Finish(bool rewarded) {
    if (!showing_.active) return;
    Target target = showing_.target;
    std::string id = showing_.adUnitId;
    if (rewarded && showing_.kind == AdKind::Rewarded) {
        ++rewardsGranted_;
        // Copied before the handler runs, because it may replace showing_; the hub event must
        // still describe the ad that earned the reward.
        AdReward reward = settings_.reward;
        std::string placement = showing_.placement;
        int32_t level = showing_.level;
        uint64_t serial = showing_.serial;
        if (AdRequest* r = target.get()) r->onRewardReceived.Invoke(id, reward);
        if (hub_)
            hub_->RaiseAcquisition({"ad_reward",
                                    {{"placement", placement},
                                     {"level", level},
                                     {"rewards", static_cast<int64_t>(rewardsGranted_)}}});
        // The reward callback may itself have closed the card (and even shown another ad).
        bool same = showing_.active && showing_.serial == serial;
        // If ad 4's handler closed it and showed ad 5, the serials differ and ad 5 is left
        // untouched. With autoClose off, the rewarded card stays up for the player to close.
        if (!same || !settings_.autoClose) return;
    }
    // The slot is free before onClosed is delivered, so that handler can show the next ad without
    // meeting kAdErrorAlreadyShowing.
    showing_ = Showing{};
    TouchOwners::Release(this);
    // Closing is reported from the frame loop, like every other callback.
    Later([target, id] {
        if (AdRequest* r = target.get()) r->onClosed.Invoke(id);
    });
}

AdCard SimulatedAdService::card() const {
    AdCard card;
    // Between the show call and Display the ad is active but not yet visible, so an empty card is
    // returned.
    if (!showing_.active || !showing_.displayed) return card;
    card.visible = true;
    card.kind = showing_.kind;
    card.placement = showing_.placement;
    card.adUnitId = showing_.adUnitId;
    card.secondsLeft = showing_.secondsLeft;
    card.canClose = showing_.canClose;
    return card;
}

bool SimulatedAdService::CloseCard() {
    if (!showing_.active || !showing_.displayed || !showing_.canClose) return false;
    Finish(false);
    return true;
}

// A click is reported in a later frame and leaves the card up; it does not affect the countdown.
void SimulatedAdService::ClickCard() {
    if (!showing_.active || !showing_.displayed) return;
    Target target = showing_.target;
    std::string id = showing_.adUnitId;
    Later([target, id] {
        if (AdRequest* r = target.get()) r->onClicked.Invoke(id);
    });
}

void SimulatedAdService::ShowBanner(AdRequest& request) {
    WriteLine("show", request, request.placement, -1);
    if (settings_.mode == AdMode::None) return;
    if (settings_.bannersDisabled) {
        Log::Info("Ads: banners are disabled; banner not shown");
        return;
    }
    Target target{&request, request.lifeToken()};
    std::string id = request.adUnitId();
    if (!initialized() || settings_.mode == AdMode::Fail) {
        bool ready = initialized();
        // A failed banner reports both a load and a display failure. The target is looked up twice
        // because the first handler may end the request's life.
        Later([target, id, ready] {
            if (AdRequest* r = target.get())
                r->onLoadFailed.Invoke(id, ready ? kAdErrorNoFill : kAdErrorNotReady,
                                       ready ? "no fill" : "ad service not initialised");
            if (AdRequest* r = target.get())
                r->onDisplayFailed.Invoke(id, ready ? kAdErrorDisplayFailed : kAdErrorNotReady);
        });
        return;
    }
    // Repeating the call for the banner already up or waiting changes nothing, so a game may ask
    // again without a second impression.
    if ((banner_.visible || banner_.pending) && banner_.target.get() == &request) return;
    // Not visible yet but pending; DeliverBanner completes it in a later frame.
    banner_ = Banner{target, false, true, frame_};
}

void SimulatedAdService::HideBanner() {
    if (log_) log_->Write(AnalyticsLog::Line("ads", "hide").Set("type", "banner"));
    bool wasVisible = banner_.visible;
    Target target = banner_.target;
    banner_ = Banner{};
    // A banner hidden while still pending was never displayed, so it is dropped without onClosed.
    if (!wasVisible) return;
    AdRequest* r = target.get();
    std::string id = r ? r->adUnitId() : std::string();
    Later([target, id] {
        if (AdRequest* r = target.get()) r->onClosed.Invoke(id);
    });
}

void SimulatedAdService::DeliverBanner() {
    if (!banner_.pending || banner_.requestedAtFrame >= frame_) return;
    banner_.pending = false;
    banner_.visible = true;
    AdRequest* r = banner_.target.get();
    // The request is gone before its banner could appear, so the slot is emptied and no impression
    // is raised.
    if (!r) {
        banner_ = Banner{};
        return;
    }
    // Taken before onLoaded, since the hub event below needs them even if a handler ends the
    // request's life.
    std::string id = r->adUnitId();
    std::string placement = r->placement;
    Target target = banner_.target;
    if (!r->ready()) {
        SetReady(*r, true);
        r->onLoaded.Invoke(id);
    }
    if ((r = target.get())) r->onDisplayed.Invoke(id);
    if (hub_)
        hub_->RaiseGeneral({"ad_impression",
                            {{"ad_type", std::string("banner")},
                             {"ad_unit", id},
                             {"placement", placement},
                             {"revenue", 0.0},
                             {"test", true}}});
}

// The order matters: start-up first, then queued callbacks, then the full-screen ad, then the
// banner. With initFrames 3, start-up happens in the third Tick; a load made by work waiting for
// it is stamped 3 and answered in the fourth.
void SimulatedAdService::Tick(float dt) {
    ++frame_;
    if (!initialized() && settings_.initFrames >= 0 && frame_ >= settings_.initFrames)
        MarkInitialized();
    if (sinceInterstitial_ >= 0.0f) sinceInterstitial_ += dt;

    // What was scheduled in an earlier frame; what these callbacks schedule waits a frame.
    std::vector<Pending> due;
    std::vector<Pending> later;
    // Due work is moved out before any of it runs, because its handlers can call Later, which
    // appends to pending_ and would upset a loop over it.
    for (Pending& p : pending_) (p.frame < frame_ ? due : later).push_back(std::move(p));
    pending_ = std::move(later);
    for (Pending& p : due) p.fire();

    bool justDisplayed = false;
    // An ad shown by one of the callbacks just fired carries this frame's number and so waits for
    // the next Tick.
    if (showing_.active && !showing_.displayed && showing_.shownAtFrame < frame_) {
        Display();
        justDisplayed = true;
    }
    if (showing_.active && showing_.displayed) {
        // The frame that displays the ad uses up none of its time, so a 1 s countdown at 60 frames
        // per second ends 60 frames later.
        float step = justDisplayed ? 0.0f : dt;
        uint64_t serial = showing_.serial;
        if (!showing_.countdownDone) {
            showing_.secondsLeft -= step;
            if (showing_.secondsLeft <= kTimeTolerance) {
                showing_.secondsLeft = 0.0f;
                showing_.countdownDone = true;
                // In Close mode the countdown just stops at zero: no reward is granted, and the
                // timer below ends the ad.
                if (showing_.mode == AdMode::Earn) {
                    showing_.canClose = true;
                    if (showing_.kind == AdKind::Rewarded)
                        Finish(true);
                    else if (settings_.autoClose)
                        Finish(false);
                }
            }
        }
        // Finish may have run handlers that closed this ad or put another in the slot; the serial
        // keeps this step from being charged to the newcomer.
        if (showing_.active && showing_.serial == serial && showing_.mode == AdMode::Close &&
            settings_.autoClose) {
            showing_.closeIn -= step;
            if (showing_.closeIn <= kTimeTolerance) Finish(false);
        }
    }
    DeliverBanner();
}

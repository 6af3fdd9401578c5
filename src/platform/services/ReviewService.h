#pragma once
#include <string>

// A short notice the review prompt puts on the screen, for the renderer to draw.
struct ReviewNotice {
    bool visible = false;
    std::string text;
    float secondsLeft = 0.0f;
};

// The platform's in-app review prompt; whether it appears is the platform's decision.
// Reached through ReviewService::current().
class ReviewService {
public:
    virtual ~ReviewService();
    static ReviewService* current() { return current_; }
    static void setCurrent(ReviewService* service) { current_ = service; }

    virtual void RequestReview() = 0;
    virtual ReviewNotice notice() const = 0;

private:
    static inline ReviewService* current_ = nullptr;
};

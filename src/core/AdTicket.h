#pragma once
#include <functional>
#include <memory>
#include <string>

// What a screen keeps of the rewarded ad it asked for, so that the ad's answer reaches it only
// while it still waits for that ad. The screen closes the ticket when it moves on (declined,
// hidden, rebuilt); an answer that comes after that does nothing. One ticket holds one request
// at a time: asking again drops the answer to the one before.
//
//   ticket_.Show("Revive", [this] { Revived(); }, [this] { setEnabled(true); });
//   ...
//   void FailState::Hide() { ticket_.Close(); ... }
class AdTicket {
public:
    // Asks the ad front. `onReward` runs if the reward comes, `onEnd` if the ad ends without
    // it; at most one of them, once, and only while this request is the ticket's open one.
    // Without an ad front `onEnd` runs at once.
    void Show(const std::string& placement, std::function<void()> onReward,
              std::function<void()> onEnd);
    void Close();
    // A request is out and has not been answered or closed.
    bool waiting() const { return state_->open; }

private:
    struct State {
        unsigned serial = 0;
        bool open = false;
    };
    // Shared with the callbacks, which may outlive the screen.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

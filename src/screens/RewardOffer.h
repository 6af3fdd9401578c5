#pragma once
#include <functional>

#include "core/AdTicket.h"

class Behaviour;
class Transform;
class Game;

// The offer a reward screen makes: the screen opens holding the touches, its accept button
// pulses once the offer takes taps, the prize is taken behind a rewarded ad or for nothing, it is
// paid once, and the screen moves on. The owner's enabled flag is the input gate.
//
//   offer_.Open();                          // Show: touches held, screen shown, gate closed
//   ...AppendCallback([this] { offer_.Arm(1.25f); });
//   void Unlock() { offer_.AskAd("Mystery", [this] { Unlocked(); }); }
//   void Unlocked() { if (!offer_.Claim()) return; ...pay... }
//   void Hide() { offer_.Close(); ...AppendCallback([this] { offer_.Leave(&Game::Skin); }); }
class RewardOffer {
public:
    // `name` holds the touches; `accept` is the button that pulses.
    RewardOffer(Behaviour& owner, const char* name, Transform*& accept);

    void Open();
    // The offer takes taps: the accept button pulses up to `scale`.
    void Arm(float scale);
    // The rewarded ad, asked for from the accept button; an ad that ends without its reward
    // opens the gate again. False while the gate is closed.
    bool AskAd(const char* placement, std::function<void()> onReward);
    // The prize taken for nothing, or the offer declined: false while the gate is closed, else
    // it closes with the click and the accept button stops.
    bool Take();
    // The reward arrived: true once, while the screen still waits for it (not declined, hidden
    // or gone), and then nothing more is asked or tapped.
    bool Claim();
    // From the start of the hiding: a late answer gives nothing.
    void Close();
    // The end of the hiding: the screen goes, lets go of the touches and the game moves on.
    void Leave(void (Game::*next)());
    // For the owner's OnDisable: a screen that goes away gives back its hold on the touches,
    // however it went (its gate closing keeps it).
    void Disabled();

private:
    Behaviour& owner_;
    const char* name_;
    Transform*& accept_;
    AdTicket ticket_;
    bool closing_ = false;  // from Close until the next Open
};

#pragma once
#include "core/AdTicket.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Sequence.h"

class Image;
class Label;
class Transform;

// The screen after a failed run: a revive against a countdown, the decline button, and the
// level restarting from the menu when the countdown runs out. The first revive of the
// installation is free; later ones cost a rewarded advertisement.
//
// The behaviour's enabled flag is the input guard: Revive and Retry do nothing while it is off,
// and the screen switches it off while an action runs.
class FailState : public Behaviour {
public:
    SABRE_COMPONENT(FailState, Behaviour);
    Image* timer = nullptr;  // countdown ring, 1 to 0
    Transform* revive = nullptr;
    Transform* heart = nullptr;
    Image* adIcon = nullptr;
    Label* get = nullptr;  // shown instead of the ad mark while the revive is free
    Transform* no = nullptr;
    Label* hint =
        nullptr;  // on a backing: what ended the first run of the installation that failed
    float time = 5.0f;

    void Show();
    void Hide();
    void Revive();
    void Retry();
    void Revived();

    const Sequence& showing() const { return showing_; }

protected:
    void Awake() override;

private:
    void Explain();

    Sequence showing_;
    AdTicket ticket_;
};

#pragma once
#include "platform/scene/Behaviour.h"

class Image;
class Label;
class Transform;

// The tap screen of the Slice finish: every tap strikes (the runner's part), and the first tap
// after the intro starts the clock that ends the tapping with the last hit. For the Build finish
// it is up but shows nothing and ignores taps.
class FinishState : public Behaviour {
public:
    SABRE_COMPONENT(FinishState, Behaviour);
    Transform* clock = nullptr;
    Image* timer = nullptr;  // countdown ring, 1 to 0
    Label* hint = nullptr;
    bool tapStarted = false;

    void Show();
    void Hide();

    float time() const { return time_; }

protected:
    void Awake() override;
    void Update() override;

private:
    float time_ = 2.0f;  // tapping window after the first tap
};

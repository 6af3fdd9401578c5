#pragma once
#include <array>

#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"

class Image;
class Label;
class Slider;

// The power meter of the Throw finish: a pointer swings over five zones while the character
// winds up; one tap stops it, and the zone gives the throw a power of 1 to 3. The first time,
// a short tutorial dims the screen and throbs the meter before taps count.
class BonusState : public Behaviour {
public:
    SABRE_COMPONENT(BonusState, Behaviour);
    struct Zone {
        int index;
        int power;
    };

    Image* back = nullptr;
    Label* hint = nullptr;
    Slider* power = nullptr;            // the pointer, 0..1
    std::array<Image*, 5> powers = {};  // the zones, low end first
    float time = 1.0f;                  // one sweep of the pointer

    void Show();
    void Hide();

    // The zone under the pointer and the throwing power it gives.
    static Zone ZoneFor(float value);

protected:
    void Awake() override;
    void Update() override;

private:
    Tween throwing_;  // the character's wind-up loop
};

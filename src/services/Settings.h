#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

class Image;
class Slider;

// The settings panel over the menu: sound and vibration switches, the camera's zoom step, the
// privacy information and rating the game. While it is open no touch reaches the world.
class Settings : public Behaviour {
public:
    SABRE_COMPONENT(Settings, Behaviour);
    Image* vibro = nullptr;  // shown while vibration is on
    Image* sound = nullptr;  // shown while sound is on
    // Its value, rounded to a whole number, is the camera's zoom step.
    Slider* zoom = nullptr;
    // Opened when the consent service has no dialog to show; an https address.
    std::string privacyPolicy;

    void Show();
    void ToggleVibro();
    void ToggleSound();
    void ChangeZoom();
    void Close();
    void Rate();
    void PrivacyPolicy();
    void Hide();

protected:
    void Awake() override;
    // A screen that goes away gives back its hold on the touches, however it went.
    void OnDisable() override;

private:
    void ShowSwitches();
};

#pragma once
#include <functional>

#include "platform/scene/Behaviour.h"

class Camera;
class GameObject;
class Label;
class Shop;

// The hidden developer panel: level jumps, money, a progress reset, sword and character
// changes, creative mode, ads and the bonus offer, palettes and box shapes, and the camera's
// pitch and field of view. It opens after `maxCounter` taps on a hidden opener (the first tap in
// a development build). Its keyboard shortcuts work, open or not, once the panel was enabled (a
// development build, or the opener reached) or from the start with `shortcutsFromStart`.
//
// The camera's pitch and field of view set here are stored and applied when the scene starts.
// The palette and shape offsets, creative mode and the bonus offer live in memory only.
class Cheats : public Behaviour {
public:
    SABRE_COMPONENT(Cheats, Behaviour);
    GameObject* menu = nullptr;  // the panel
    Label* creative = nullptr;
    Label* ad = nullptr;
    Label* fps = nullptr;  // the frame-rate readout, hidden until switched on
    Label* fov = nullptr;
    Label* angle = nullptr;
    Label* bonusRV = nullptr;
    int maxCounter = 10;
    bool shortcutsFromStart = false;  // the simulator: its scripts press keys

    // Builds made for development open the panel on the first tap.
    static inline bool developmentBuild = false;
    // Saves the session being recorded (the web build's download); none: nothing is recorded.
    static inline std::function<void()> sessionSaver;

    // Stored; until then the camera's authored values, cut to whole degrees.
    static int fovValue();
    static void setFovValue(int value);
    static int angleValue();
    static void setAngleValue(int value);

    int counter() const { return counter_; }
    bool shortcutsEnabled() const { return shortcutsFromStart || developmentBuild || unlocked_; }

    // The hidden opener.
    void Show();
    void Close();
    void Retry();
    void Next();
    void Back();
    void Next10();
    void Back10();
    void Money();
    void ResetProgress();
    void Fps();
    void SaveSession();
    void SwordPlus();
    void SwordMinus();
    void Sword();
    void Character();
    void Unlock();
    void AdMode();
    void Noad();
    void BonusForRV();
    void ThemeNext();
    void ThemeBack();
    void ShapeNext();
    void ShapeBack();
    void AngleInc();
    void AngleDec();
    void FOVInc();
    void FOVDec();

protected:
    void Awake() override;
    void Update() override;

private:
    void Shortcuts();
    void NextProduct(Shop* shop);
    void WriteAd();
    void WriteCreative();
    void WriteBonus();
    void ApplyFov(int value);
    void ApplyAngle(int value);

    int counter_ = 0;
    bool unlocked_ = false;  // the panel was opened in this session
};

#pragma once
#include "platform/tween/Tween.h"

class CanvasGroup;
class Graphic;
class Image;
class Slider;

// Tweens of user-interface widgets. Each is linked to its widget: Tween::Kill(widget) stops it,
// and destroying the widget ends it silently. Images and labels are both graphics.
struct UiTweens {
    static Tween GraphicColor(Graphic* graphic, Color end, float duration);
    static Tween Fade(Graphic* graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
    static Tween Fill(Image* image, float amount, float duration);
    // Goes through Slider::setValue, so listeners hear every change.
    static Tween SliderValue(Slider* slider, float value, float duration);
};

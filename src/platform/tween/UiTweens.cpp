/*
 * Builds tweens that read and write one widget property through a pair of lambdas holding the
 * widget as a bare pointer. The link ends each tween with its widget, so those pointers are not
 * used after it is destroyed.
 */
#include "platform/tween/UiTweens.h"

#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {
// True tells the caller to return an empty handle before a null pointer reaches the lambdas.
bool Missing(const void* widget) {
    if (widget) return false;
    Log::Warning("Tween: no widget to tween");
    return true;
}
}  // namespace

Tween UiTweens::GraphicColor(Graphic* g, Color end, float duration) {
    if (Missing(g)) return Tween();
    // The whole colour is written, alpha included, so changes made to it meanwhile are
    // overwritten.
    return Tween::To([g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration)
        .SetLink(g);
}

Tween UiTweens::Fade(Graphic* g, float alpha, float duration) {
    if (Missing(g)) return Tween();
    return Tween::To([g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, alpha, duration)
        .SetLink(g);
}

Tween UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
    if (Missing(group)) return Tween();
    return Tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                     alpha, duration)
        .SetLink(group);
}

Tween UiTweens::Fill(Image* image, float amount, float duration) {
    if (Missing(image)) return Tween();
    // Steps blend the captured start and the end: from 0.2 to 0.6, an eased 0.5 writes 0.4.
    return Tween::To([image] { return image->fillAmount(); },
                     [image](float v) { image->setFillAmount(v); }, amount, duration)
        .SetLink(image);
}

Tween UiTweens::SliderValue(Slider* slider, float value, float duration) {
    if (Missing(slider)) return Tween();
    return Tween::To([slider] { return slider->value(); },
                     [slider](float v) { slider->setValue(v); }, value, duration)
        .SetLink(slider);
}

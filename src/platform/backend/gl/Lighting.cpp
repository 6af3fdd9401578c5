#include "platform/backend/gl/Lighting.h"

Lighting Lighting::FromBackground(Color background) {
    Lighting l;
    l.skyTop = background.WithAlpha(1);
    l.horizon = Color::Lerp(background, Color::white(), 0.55f).WithAlpha(1);
    l.fog = l.horizon;
    l.skyAmbient = Color::Lerp(Color(0.56f, 0.58f, 0.64f), background, 0.2f);
    return l;
}

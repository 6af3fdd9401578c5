#include "runner/View.h"

void View::UpdateState(float /*duration*/) {}

void View::UpdateZoom(int /*zoomSetting*/) {}

void View::ShowFever() {}

#pragma once
#include <vector>

#include "level/Palette.h"
#include "platform/math/Color.h"

class ContentFile;
class RoadGenerator;

// The palettes file: 'palette NAME BOX CUT PLAYER ROAD PATH' lines and one 'obstacle COLOUR',
// colours in RRGGBB hex ('#' would start a comment). Bad lines are reported and left out.
void LoadPalettes(const ContentFile& file, std::vector<Palette>& palettes, Color& obstacle);
// The road generator's settings: straightLevels, height, upDownDisabled, template.
void LoadRoadSettings(const ContentFile& file, RoadGenerator& road);

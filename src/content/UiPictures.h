#pragma once

// Adds the game's icons to the UI pictures (platform/render/Picture.h): coin, gem, lock, arrow,
// arrow-left, arrow-up, star, heart, check, plus, ad, gear, hand, chest, sword, character,
// sound, sound-off, vibration, vibration-off, clock, hourglass, bolt, fire, shield, gift, key,
// home, retry, crown, question; the coin is the texts' "$". Once per scene; again changes nothing.
void AddUiPictures();

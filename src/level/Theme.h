#pragma once
#include <vector>

#include "level/Palette.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

// Recolours the five shared materials for each level, cycling through the palettes by level, and
// puts their first colours back when it goes, so the material assets end as they began.
// Set the materials before the object wakes (build it inside a wake scope or inactive).
class Theme : public Behaviour {
public:
    SABRE_COMPONENT(Theme, Behaviour);
    // Added to the level index when choosing the palette; only the developer panel changes it.
    static inline int shift = 0;

    MaterialRef boxMaterial;
    MaterialRef cutMaterial;
    MaterialRef playerMaterial;
    MaterialRef roadMaterial;
    MaterialRef pathMaterial;
    MaterialRef obstacleMaterial;
    std::vector<Palette> palettes;
    // The palette in use: a copy, so later edits of `palettes` do not reach it.
    Palette palette;
    Palette initial;
    Color obstacle;

    void UpdateColors();

protected:
    void Awake() override;
    void OnDestroy() override;
};

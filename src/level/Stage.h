#pragma once
#include "core/BoxType.h"
#include "platform/scene/Behaviour.h"

// A short group of track items placed as one row of a level.
class Stage : public Behaviour {
public:
    SABRE_COMPONENT(Stage, Behaviour);
    bool onlyCenter = false;
    BoxType boxType = BoxType::Cut;

protected:
    // Tells each direct child's box which block to show.
    void Start() override;
};

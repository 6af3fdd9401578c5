#pragma once
#include <string>
#include <vector>

#include "core/BoxType.h"
#include "platform/scene/Behaviour.h"

class GameObject;
class MeshRenderer;

// A slot in a stage that shows either its cut block or its carve block, in a shape picked by level.
class Box : public Behaviour {
public:
    SABRE_COMPONENT(Box, Behaviour);
    // Added to the level index when choosing the shape; only the developer panel changes it.
    static inline int shift = 0;

    BoxType type = BoxType::Cut;
    // The two blocks, children of the box (their items are the Cut and Carve behaviours).
    GameObject* cut = nullptr;
    GameObject* carve = nullptr;
    // Mesh ids to cycle through by level, and the renderers that receive the chosen one.
    std::vector<std::string> shapes;
    std::vector<MeshRenderer*> filters;

    // Creative mode forces the game's ad box type instead of `t`.
    void SetType(BoxType t);

protected:
    void Awake() override;
};

#pragma once
#include "items/Item.h"
#include "platform/render/Material.h"

class Collider;
class MeshRenderer;
class Rigidbody;

// A block the blade carves the top off, for a point of score. What is left behind drops onto
// the road in the carved material.
class Carve : public Item {
public:
    SABRE_COMPONENT(Carve, Item);
    Rigidbody* lowerBody = nullptr;  // kinematic until carved
    Collider* lowerColl = nullptr;   // off until carved
    MeshRenderer* lowerRend = nullptr;
    MaterialRef carvedMaterial;

    using Item::Enter;
    void Enter(Sword& sword) override;

protected:
    void Awake() override;
};

#pragma once
#include "items/Item.h"
#include "platform/render/Material.h"

class MeshCollider;
class MeshRenderer;
class Rigidbody;

// An item the blade slices in two (the sliced gate and the cut block). Each half has its own
// body, kinematic until the cut, and its own mesh collider, off until the cut; the upper half
// flies off in a direction that depends on how the blade met the item.
class SplitItem : public Item {
public:
    SABRE_COMPONENT(SplitItem, Item);
    Rigidbody* upperBody = nullptr;
    Rigidbody* lowerBody = nullptr;
    MeshRenderer* upperModel = nullptr;
    MeshRenderer* lowerModel = nullptr;
    MeshCollider* upperMesh = nullptr;
    MeshCollider* lowerMesh = nullptr;

protected:
    void Awake() override;
    // Throws the upper half off and drops the lower one; both go 3 s later. With `inactive`
    // both halves take that material.
    void Split(Sword& sword, const MaterialRef& inactive = nullptr);
    // A block whose whole shape stands in the lower renderer until it is cut (the box chooses
    // the shape by level) shows its two halves instead, and fits the halves' colliders to them.
    void ShowHalves();
};

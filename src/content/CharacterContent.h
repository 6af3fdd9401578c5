#pragma once
#include <string>
#include <vector>

#include "platform/animation/CharacterRig.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Template.h"

// How a character looks and what it is as a product.
struct CharacterDescription {
    std::string id;  // product id, also the save key of its unlocked flag
    CharacterLook look;
    bool isFree = false;
    bool onlyRV = false;
    bool isFirst = false;
    int level = 0;      // above 0: given when that level is reached
    std::string image;  // shop picture; "char/<id>" when empty
};

// Height of the node that carries the sword, above the feet.
inline constexpr float kControlHeight = 0.95f;

// A character template: the root with the Player, a kinematic body and the body's trigger
// capsule; "model" with the animator, the hand IK and the procedural body; "control", which
// carries the sword; and the hidden "ragdoll" of physics parts that take over the body on failure.
Template MakeCharacterTemplate(const CharacterDescription& character);
// The meshes every character template adds to the procedural body: the sash and the blob
// shadow under the feet.
std::vector<MeshEntry> CharacterMeshEntries();

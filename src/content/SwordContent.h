#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Template.h"

// How a sword looks and what it is as a product. The blade lies along +z from the hilt at the
// origin, its edge on -x and its spine on +x, flat side up; the model is drawn from the mesh
// "sword/<mesh>".
struct SwordDescription {
    enum class Guard { None, Cross, Disc, Bow, Cup, Block };

    std::string id;         // product id, also the save key of its unlocked flag
    std::string mesh;       // mesh name under "sword/"
    float length = 1.25f;   // blade length at scale 1
    float width = 0.16f;    // edge to spine at the base
    float flare = 0.0f;     // extra width toward the tip, times the base width
    float tipWidth = 0.0f;  // 0 for a point; broad blades end square
    float taper = 0.82f;    // where the tip begins, as a share of the length
    float curve = 0.0f;     // sideways bend of the tip toward the spine, share of the length
    float wave = 0.0f;      // waves along the blade, share of the width
    float thickness = 0.035f;
    int prongs = 1;           // parallel blades (claws)
    float reachStart = 0.0f;  // the blade starts this far ahead of the grip (hand weapons)
    Guard guard = Guard::Cross;
    float gripLength = 0.28f;
    Color blade = Color::Hex(0xd8dde6);
    Color edge = Color::Hex(0xffffff);
    Color guardColor = Color::Hex(0xc9a227);
    Color grip = Color::Hex(0x5a3a22);
    Color tint = Color::Hex(0xe8ecf4);  // the material's colour, the one that flashes

    int power = 3;
    bool isHand = false;
    bool isFree = false;
    bool onlyRV = false;
    bool isFirst = false;
    std::string image;  // shop picture; the mesh id when empty
};

// The mesh of a sword, from its description.
MeshData BuildSwordMesh(const SwordDescription& sword);
// A sword template: root with the Sword and a kinematic body, a "model" child with the blade's
// renderer, the trigger box sized to the blade and the solid box a dropped sword lands on.
// Adds the mesh "sword/<mesh>" to the scene's table, unless it holds one of that name already.
Template MakeSwordTemplate(const SwordDescription& sword);

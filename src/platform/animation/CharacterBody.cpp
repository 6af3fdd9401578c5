// The standard procedural character: its part meshes, looks and assembly.
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/animation/CharacterRig.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
const Color kDark = Color::Hex(0x1c1c24);

// Sizes of the figure (units); feet at 0, about 1.75 tall.
constexpr float kHipsY = 0.93f;
// These are both the lengths of the limb meshes and the offsets of the next joint, so a change
// moves the two together. The leg has to add up to the hip height: 0.93 less 0.05 to the thigh,
// 0.45, 0.34 and the foot's 0.09 puts the soles at 0.
constexpr float kThigh = 0.45f, kShin = 0.34f;
constexpr float kUpperArm = 0.33f, kForearm = 0.31f;
constexpr float kShoulderX = 0.25f, kShoulderY = 0.50f;
// Just above the torso's top edge at 0.56; the neck cylinder reaches down to cover the gap.
constexpr float kNeckY = 0.58f;

// The origin is the neck joint and the face looks along +z. The skull box spans y 0.03 to 0.35 and
// its face lies at z 0.145. Hair, hats and beards are attached to the head with no offset, so
// their numbers are in this same space and must follow a change of the skull's size.
MeshData Head() {
    MeshBuilder b;
    b.Cylinder({0, -0.02f, 0}, 0.06f, 0.1f, 6);  // neck
    b.Box({0, 0.19f, 0}, {0.3f, 0.32f, 0.29f});
    b.Box({0, 0.19f, 0.16f}, {0.05f, 0.07f, 0.05f});  // nose
    // Eyes: the front lies at z 0.151, a little ahead of the face at 0.145, so they are not buried
    // in the skull or level with its surface.
    b.Box({-0.07f, 0.23f, 0.146f}, {0.045f, 0.06f, 0.01f}, kDark);
    b.Box({0.07f, 0.23f, 0.146f}, {0.045f, 0.06f, 0.01f}, kDark);
    b.Box({-0.157f, 0.19f, 0}, {0.02f, 0.08f, 0.06f});  // ears
    b.Box({0.157f, 0.19f, 0}, {0.02f, 0.08f, 0.06f});
    return b.Build();
}

MeshData Torso() {
    MeshBuilder b;
    // A trapezoid prism: broad shoulders, narrower waist; the extrusion runs along z.
    b.Prism({{-0.16f, 0.0f}, {0.16f, 0.0f}, {0.22f, 0.56f}, {-0.22f, 0.56f}}, 0.24f);
    // Slightly larger than the torso at this height (0.25 deep against 0.24), so it shows on all
    // sides.
    b.Box({0, 0.05f, 0}, {0.34f, 0.07f, 0.25f}, Color(0.85f, 0.85f, 0.85f));  // belt line
    return b.Build();
}

// The limb hangs from its origin down to -length, so turning the part swings it about its upper
// joint, and the next part attaches at -length. The optional ball sits on that joint, a little
// wider than the limb: for the upper arm its radius is 0.066 against a half width of 0.06.
MeshData Limb(float length, float width, float depth, bool rounded) {
    MeshBuilder b;
    b.Box({0, -length * 0.5f, 0}, {width, length, depth});
    if (rounded) b.Sphere({0, 0, 0}, width * 0.55f, 3, 6);
    return b.Build();
}

// The origin is the ankle. The sole is 0.09 below it, and the box reaches from z -0.09 to 0.18,
// which puts the toes in front.
MeshData Foot() {
    MeshBuilder b;
    b.Box({0, -0.045f, 0.045f}, {0.14f, 0.09f, 0.27f});
    return b.Build();
}

// Built in the head's space, around a skull whose top is at 0.35. A new style needs a case here
// and in HairId, and a place in the list in RegisterMeshes.
MeshData Hair(CharacterHair style) {
    MeshBuilder b;
    switch (style) {
        case CharacterHair::None:
            break;
        case CharacterHair::Short:
            b.Box({0, 0.36f, -0.01f}, {0.32f, 0.07f, 0.31f});
            b.Box({0, 0.24f, -0.14f}, {0.32f, 0.2f, 0.05f});
            b.Box({0, 0.33f, 0.14f}, {0.3f, 0.05f, 0.04f});
            break;
        case CharacterHair::Long:
            b.Box({0, 0.36f, -0.01f}, {0.33f, 0.08f, 0.32f});
            b.Box({0, 0.14f, -0.15f}, {0.34f, 0.44f, 0.06f});
            b.Box({-0.16f, 0.2f, -0.04f}, {0.04f, 0.3f, 0.2f});
            b.Box({0.16f, 0.2f, -0.04f}, {0.04f, 0.3f, 0.2f});
            break;
        case CharacterHair::Ponytail:
            b.Box({0, 0.36f, -0.01f}, {0.32f, 0.07f, 0.31f});
            b.Box({0, 0.26f, -0.14f}, {0.32f, 0.18f, 0.05f});
            b.Box({0, 0.2f, -0.22f}, {0.1f, 0.3f, 0.1f});
            break;
        case CharacterHair::Spiky:
            b.Box({0, 0.35f, 0}, {0.31f, 0.05f, 0.3f});
            // Every second spike stands 0.05 further forward and is 0.04 taller: z goes -0.03,
            // 0.02, -0.03 and so on, with heights 0.14 and 0.18.
            for (int i = 0; i < 5; ++i) {
                float x = -0.12f + i * 0.06f;
                b.Cone({x, 0.36f, (i % 2) * 0.05f - 0.03f}, 0.06f, 0.14f + (i % 2) * 0.04f, 4);
            }
            b.Box({0, 0.24f, -0.14f}, {0.31f, 0.2f, 0.05f});
            break;
        case CharacterHair::Bun:
            b.Box({0, 0.36f, -0.01f}, {0.32f, 0.07f, 0.31f});
            b.Box({0, 0.24f, -0.14f}, {0.32f, 0.2f, 0.05f});
            b.Sphere({0, 0.44f, -0.06f}, 0.08f, 4, 6);
            break;
    }
    return b.Build();
}

// A hat is worn over the hair, not in its place, so its size has to allow for both: the cap is
// 0.33 wide against 0.32 for short hair. A new hat needs the same three entries as a hair style,
// with HatId.
MeshData Hat(CharacterHat hat) {
    MeshBuilder b;
    switch (hat) {
        case CharacterHat::None:
            break;
        case CharacterHat::Cap:
            b.Box({0, 0.375f, -0.005f}, {0.33f, 0.09f, 0.32f});
            b.Box({0, 0.34f, 0.22f}, {0.3f, 0.025f, 0.16f});
            break;
        case CharacterHat::Helmet:
            b.Box({0, 0.3f, -0.005f}, {0.34f, 0.2f, 0.33f});
            b.Box({0, 0.405f, 0}, {0.05f, 0.04f, 0.3f}, Color(0.8f, 0.8f, 0.8f));
            b.Box({-0.16f, 0.12f, 0.02f}, {0.03f, 0.2f, 0.24f});
            b.Box({0.16f, 0.12f, 0.02f}, {0.03f, 0.2f, 0.24f});
            b.Box({0, 0.2f, 0.16f}, {0.05f, 0.12f, 0.03f});  // nose guard
            break;
        case CharacterHat::Crown:
            b.Box({0, 0.37f, 0}, {0.3f, 0.06f, 0.29f});
            // Eight points 45 degrees apart on a circle of radius 0.13, starting at the front: i =
            // 0 is at +z and i = 2 at +x.
            for (int i = 0; i < 8; ++i) {
                float a = i * Mathf::PI / 4;
                b.Cone({std::sin(a) * 0.13f, 0.39f, std::cos(a) * 0.13f}, 0.04f, 0.1f, 4);
            }
            break;
        case CharacterHat::Bandana:
            b.Box({0, 0.3f, 0}, {0.32f, 0.07f, 0.31f});
            b.Box({0, 0.27f, -0.19f}, {0.06f, 0.14f, 0.06f});
            break;
        case CharacterHat::Horns:
            b.Box({0, 0.34f, -0.005f}, {0.34f, 0.12f, 0.33f});
            b.Box({0, 0.28f, 0}, {0.35f, 0.03f, 0.34f}, Color(0.8f, 0.8f, 0.8f));
            // Each horn gets a frame of its own at the side of the helmet, so its cone is built at
            // the frame's origin; the opposite angles lean the two outward as mirror images. The
            // boxes come first because they are placed in the head's own space.
            b.SetFrame({-0.17f, 0.36f, 0}, Quaternion::Euler(0, 0, 60));
            b.Cone({}, 0.045f, 0.18f, 5, Color(0.95f, 0.92f, 0.8f));
            b.SetFrame({0.17f, 0.36f, 0}, Quaternion::Euler(0, 0, -60));
            b.Cone({}, 0.045f, 0.18f, 5, Color(0.95f, 0.92f, 0.8f));
            break;
        case CharacterHat::Wizard:
            b.Cylinder({0, 0.34f, 0}, 0.26f, 0.025f, 10);
            b.Cone({0, 0.36f, 0}, 0.16f, 0.4f, 8);
            break;
        case CharacterHat::Hood:
            b.Box({0, 0.29f, -0.03f}, {0.36f, 0.22f, 0.3f});
            b.Box({0, 0.13f, -0.16f}, {0.36f, 0.26f, 0.06f});
            b.Box({-0.17f, 0.16f, 0.02f}, {0.03f, 0.3f, 0.26f});
            b.Box({0.17f, 0.16f, 0.02f}, {0.03f, 0.3f, 0.26f});
            break;
    }
    return b.Build();
}

MeshData Cape() {
    MeshBuilder b;
    // Hung at shoulder height, behind the torso's back at z -0.12. The 8 degree tilt carries the
    // hem about 0.13 further back, which leaves the legs some room.
    b.SetFrame({0, 0.56f, -0.14f}, Quaternion::Euler(8, 0, 0));
    b.Prism({{-0.2f, 0.0f}, {-0.3f, -0.95f}, {0.3f, -0.95f}, {0.2f, 0.0f}}, 0.03f);
    return b.Build();
}

// The torso's shape made slightly larger, so that it encloses the shirt: 0.28 deep against 0.24,
// and at its lower edge a half width of 0.17 where the torso has about 0.169. Change it along with
// Torso.
MeshData ChestPlate() {
    MeshBuilder b;
    b.Prism({{-0.17f, 0.08f}, {0.17f, 0.08f}, {0.235f, 0.54f}, {-0.235f, 0.54f}}, 0.28f);
    b.Box({0, 0.31f, 0.145f}, {0.04f, 0.4f, 0.02f}, Color(0.75f, 0.75f, 0.75f));
    return b.Build();
}

// Symmetrical from left to right, so one mesh serves both arms.
MeshData ShoulderPad() {
    MeshBuilder b;
    b.Box({0, 0.02f, 0}, {0.18f, 0.08f, 0.18f});
    b.Box({0, -0.04f, 0}, {0.19f, 0.05f, 0.19f}, Color(0.8f, 0.8f, 0.8f));
    return b.Build();
}

MeshData Beard() {
    MeshBuilder b;
    b.Box({0, 0.09f, 0.13f}, {0.3f, 0.14f, 0.06f});
    b.Box({0, 0.0f, 0.12f}, {0.2f, 0.1f, 0.06f});
    return b.Build();
}

// RegisterMeshes and BuildCharacterBody both take the id from here, so the name a mesh is added
// under and the name it is asked for cannot drift apart.
const char* HairId(CharacterHair h) {
    switch (h) {
        case CharacterHair::None:
            return "";
        case CharacterHair::Short:
            return "char/hair/short";
        case CharacterHair::Long:
            return "char/hair/long";
        case CharacterHair::Ponytail:
            return "char/hair/ponytail";
        case CharacterHair::Spiky:
            return "char/hair/spiky";
        case CharacterHair::Bun:
            return "char/hair/bun";
    }
    return "";
}

// Shared by registration and assembly in the same way as HairId.
const char* HatId(CharacterHat h) {
    switch (h) {
        case CharacterHat::None:
            return "";
        case CharacterHat::Cap:
            return "char/hat/cap";
        case CharacterHat::Helmet:
            return "char/hat/helmet";
        case CharacterHat::Crown:
            return "char/hat/crown";
        case CharacterHat::Bandana:
            return "char/hat/bandana";
        case CharacterHat::Horns:
            return "char/hat/horns";
        case CharacterHat::Wizard:
            return "char/hat/wizard";
        case CharacterHat::Hood:
            return "char/hat/hood";
    }
    return "";
}

// The parts every character is built from, added to the scene's mesh table by the first body
// built in it.
void RegisterMeshes() {
    // The head stands for the whole set: once it is in the table, the others are taken to be there
    // too. A part added to the set must be registered in this function, after this test.
    if (MeshLibrary::Has("char/head")) return;
    auto add = [](const std::string& id, std::function<MeshData()> build) {
        MeshLibrary::Add({id, std::move(build)});
    };
    add("char/head", Head);
    add("char/torso", Torso);
    add("char/hips", [] {
        MeshBuilder b;
        b.Box({0, -0.02f, 0}, {0.34f, 0.16f, 0.23f});
        return b.Build();
    });
    add("char/upperarm", [] { return Limb(kUpperArm, 0.12f, 0.13f, true); });
    add("char/forearm", [] { return Limb(kForearm, 0.105f, 0.11f, false); });
    add("char/hand", [] {
        MeshBuilder b;
        b.Box({0, -0.05f, 0}, {0.11f, 0.12f, 0.12f});
        return b.Build();
    });
    add("char/thigh", [] { return Limb(kThigh, 0.16f, 0.17f, false); });
    add("char/shin", [] { return Limb(kShin, 0.135f, 0.145f, false); });
    add("char/foot", Foot);
    add("char/cape", Cape);
    add("char/armour/chest", ChestPlate);
    add("char/armour/pad", ShoulderPad);
    add("char/beard", Beard);
    // The style is captured by value, because the library holds on to the function after the loop
    // variable is gone. None is left out, as BuildCharacterBody makes no part for it; the hats
    // below work the same way.
    for (auto h : {CharacterHair::Short, CharacterHair::Long, CharacterHair::Ponytail,
                   CharacterHair::Spiky, CharacterHair::Bun})
        add(HairId(h), [h] { return Hair(h); });
    for (auto h :
         {CharacterHat::Cap, CharacterHat::Helmet, CharacterHat::Crown, CharacterHat::Bandana,
          CharacterHat::Horns, CharacterHat::Wizard, CharacterHat::Hood})
        add(HatId(h), [h] { return Hat(h); });
}

// Two materials shared by the parts of every character, both made on the first call. They stay
// white because each part's colour is set on its renderer; changing one of them here would change
// all the characters at once.
MaterialRef CharacterMaterial(bool metal) {
    static MaterialRef cloth = [] {
        auto m = MakeMaterial("character", Color::white());
        m->glossiness = 0.12f;
        return m;
    }();
    static MaterialRef shiny = [] {
        auto m = MakeMaterial("character metal", Color::white());
        m->glossiness = 0.7f;
        return m;
    }();
    return metal ? shiny : cloth;
}

// Makes one joint or attachment under the parent, at a position in the parent's space. Its mesh
// must already be registered, since the bounds are read from the library.
Transform* Part(const char* name, Transform* parent, Vector3 position, const std::string& mesh,
                Color color, bool metal = false) {
    GameObject* o = NewObject(name, parent);
    o->transform()->setLocalPosition(position);
    if (!mesh.empty()) {
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material = CharacterMaterial(metal);
        r->SetColor(color);
        r->castShadow = true;
        // The renderer keeps its own copy of the bounds, so they are taken from the mesh just
        // assigned.
        const MeshData& data = MeshLibrary::Get(mesh);
        r->boundsMin = data.boundsMin;
        r->boundsMax = data.boundsMax;
    }
    return o->transform();
}
}  // namespace

// Builds the tree the rig turns: the hips carry the spine and thighs, and the spine carries the
// head and arms, so leaning the torso takes the arms along. With no parent there is no animator,
// and the figure stays in its rest pose because the rig's Pose returns at once.
CharacterRig* BuildCharacterBody(Transform* parent, const CharacterLook& look) {
    RegisterMeshes();
    GameObject* owner = parent ? parent->gameObject() : nullptr;
    Animator* animator = owner ? owner->GetComponent<Animator>() : nullptr;
    // An animator already on the owner is reused, so parameters set through it drive this body.
    if (owner && !animator) animator = owner->AddComponent<Animator>();

    // The rig sits on this object, above the hips, and poses only what is below it; the game can
    // move the parent freely.
    GameObject* body = NewObject("Body", parent);
    Transform* root = body->transform();
    Transform* hips = Part("Hips", root, {0, kHipsY, 0}, "char/hips", look.pants);
    Transform* spine = Part("Spine", hips, {0, 0.04f, 0}, "char/torso", look.shirt);
    // Armour and cape are modelled in the torso's space, so they need no offset. The rig does not
    // know them; they move as children of the spine.
    if (look.armour) Part("Armour", spine, {}, "char/armour/chest", look.metal, true);
    if (look.cape) Part("Cape", spine, {}, "char/cape", look.accent);
    Transform* head = Part("Head", spine, {0, kNeckY, 0}, "char/head", look.skin);
    if (look.hairStyle != CharacterHair::None)
        Part("Hair", head, {}, HairId(look.hairStyle), look.hair);
    if (look.beard) Part("Beard", head, {}, "char/beard", look.hair);
    if (look.hat != CharacterHat::None) {
        // These two take the metal colour and the shiny material together; other hats take the
        // accent colour and the cloth material.
        bool metal = look.hat == CharacterHat::Helmet || look.hat == CharacterHat::Horns;
        Part("Hat", head, {}, HatId(look.hat), metal ? look.metal : look.accent, metal);
    }

    Transform* arms[2][3];
    Transform* legs[2][2];
    const char* names[2][5] = {{"UpperArm.L", "Forearm.L", "Hand.L", "Thigh.L", "Shin.L"},
                               {"UpperArm.R", "Forearm.R", "Hand.R", "Thigh.R", "Shin.R"}};
    // Side 0 is the left, at negative x, and side 1 the right. The names and the rig's fields
    // below rely on that order.
    for (int side = 0; side < 2; ++side) {
        float x = side ? 1.0f : -1.0f;
        Transform* upper = Part(names[side][0], spine, {x * kShoulderX, kShoulderY, 0},
                                "char/upperarm", look.shirt);
        // A child of the upper arm rather than the torso, so that it lifts with the arm; it sits
        // 0.02 outward.
        if (look.armour)
            Part("Pad", upper, {x * 0.02f, 0.02f, 0}, "char/armour/pad", look.metal, true);
        // The elbow is at the lower end of the upper arm, and the wrist likewise at the end of the
        // forearm.
        Transform* fore =
            Part(names[side][1], upper, {0, -kUpperArm, 0}, "char/forearm", look.skin);
        Transform* hand = Part(names[side][2], fore, {0, -kForearm, 0}, "char/hand", look.skin);
        arms[side][0] = upper;
        arms[side][1] = fore;
        arms[side][2] = hand;
        Transform* thigh =
            Part(names[side][3], hips, {x * 0.095f, -0.05f, 0}, "char/thigh", look.pants);
        Transform* shin = Part(names[side][4], thigh, {0, -kThigh, 0}, "char/shin", look.pants);
        Part("Foot", shin, {0, -kShin, 0}, "char/foot", look.shoes);
        legs[side][0] = thigh;
        legs[side][1] = shin;
    }

    auto* rig = body->AddComponent<CharacterRig>();
    rig->animator = animator;
    rig->hips = hips;
    rig->spine = spine;
    rig->head = head;
    rig->upperArmL = arms[0][0];
    rig->forearmL = arms[0][1];
    rig->handL = arms[0][2];
    rig->upperArmR = arms[1][0];
    rig->forearmR = arms[1][1];
    rig->handR = arms[1][2];
    rig->thighL = legs[0][0];
    rig->shinL = legs[0][1];
    rig->thighR = legs[1][0];
    rig->shinR = legs[1][1];
    // Last, once the joints are in place and assigned: it records their local positions and
    // rotations, and later poses are offsets from those.
    rig->CaptureRestPose();
    return rig;
}

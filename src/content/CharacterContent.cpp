/*
 * Builds a playable character from its description: the returned template's function makes the
 * whole node tree in one call and wires it together through raw pointers held by the Player. The
 * order matters inside that function. The animator exists before the hand IK that refers to it,
 * the control node is made before the IK takes it as its rotation target, and the ragdoll comes
 * last because it measures the parts of the finished rig. The meshes named for the sash and the
 * foot shadow are the ones the mesh entries here describe.
 */
#include "content/CharacterContent.h"

#include <algorithm>

#include "core/Game.h"
#include "level/Theme.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "runner/IKControl.h"
#include "runner/Player.h"
#include "runner/Ragdoll.h"

namespace {
// Ragdoll masses, so that the failure impulse throws the torso less far than the limbs.
struct BoneSpec {
    // A pointer to member, so one static table serves every rig: the row is resolved against a
    // particular rig with rig->*part.
    Transform* CharacterRig::*part;
    int parent;
    float mass;
};
// The second value is the row of the parent bone in this same table, -1 for the root: forearmL
// says 3, which is upperArmL. Inserting or moving a row shifts those indexes, so they must be
// renumbered with it. The hips must stay first, because BuildRagdoll takes the first bone as the
// player's main body.
const BoneSpec kBones[] = {
    {&CharacterRig::hips, -1, 2.5f},    {&CharacterRig::spine, 0, 2.5f},
    {&CharacterRig::head, 1, 1.5f},     {&CharacterRig::upperArmL, 1, 1.2f},
    {&CharacterRig::forearmL, 3, 1.0f}, {&CharacterRig::upperArmR, 1, 1.2f},
    {&CharacterRig::forearmR, 5, 1.0f}, {&CharacterRig::thighL, 0, 2.0f},
    {&CharacterRig::shinL, 7, 1.5f},    {&CharacterRig::thighR, 0, 2.0f},
    {&CharacterRig::shinR, 9, 1.5f},
};

// Asked at the moment a character is built: one made before the theme has a material gets the
// fallback, which is a single static shared by all such characters.
MaterialRef PlayerMaterial() {
    Game* game = Game::active();
    if (game && game->theme && game->theme->playerMaterial) return game->theme->playerMaterial;
    static MaterialRef fallback = MakeMaterial("player", Color::Hex(0xffc52e));
    return fallback;
}

// A physics stand-in for one part: its box is the part's mesh bounds, a little smaller so that
// neighbours do not start out touching.
Rigidbody* MakeBone(Transform* ragdoll, Transform* part, float mass) {
    GameObject* bone = NewObject("bone:" + part->gameObject()->name, ragdoll);
    auto* body = bone->AddComponent<Rigidbody>();
    body->setIsKinematic(true);
    body->mass = mass;
    body->angularDrag = 0.5f;
    auto* box = bone->AddComponent<BoxCollider>();
    // A part without a renderer gets a cube of 0.16 around its own origin, which the shrinking
    // below brings down to 0.136.
    Vector3 lo{-0.08f, -0.08f, -0.08f}, hi{0.08f, 0.08f, 0.08f};
    if (auto* r = part->gameObject()->GetComponent<MeshRenderer>()) {
        lo = r->boundsMin;
        hi = r->boundsMax;
    }
    // The bounds are in the part's own space and the bone is not posed here, so the box fits the
    // part only once the bone has been given the part's pose.
    box->setCenter((lo + hi) * 0.5f);
    // The floor of 0.04 keeps thin parts from becoming slivers: an extent of 0.2 gives 0.17, while
    // 0.02 would give 0.017 and is raised to 0.04.
    box->setSize(Vector3::Max((hi - lo) * 0.85f, Vector3{0.04f, 0.04f, 0.04f}));
    return body;
}

void BuildRagdoll(Player* player, CharacterRig* rig) {
    GameObject* holder = NewObject("ragdoll", player->transform());
    // Switched off before the bones are added, so that their bodies and boxes take no part in
    // physics while the character runs.
    holder->SetActive(false);
    auto* ragdoll = holder->AddComponent<Ragdoll>();
    for (const BoneSpec& spec : kBones) {
        Transform* part = rig->*spec.part;
        Ragdoll::Bone bone;
        bone.part = part;
        bone.parent = spec.parent;
        // A part the rig lacks still gets an entry, with a null body: parent indexes count entries
        // in this list, and skipping one would make the later ones point at the wrong bone. The
        // player's own list below holds only real bodies, so its indexes do not match the table's.
        bone.body = part ? MakeBone(holder->transform(), part, spec.mass) : nullptr;
        ragdoll->bones.push_back(bone);
        if (bone.body) player->parts.push_back(bone.body);
    }
    player->ragdoll = holder;
    // The hips' body, null when the rig has no hips.
    player->body = ragdoll->bones.front().body;
}

}  // namespace

std::vector<MeshEntry> CharacterMeshEntries() {
    return {
        // The band round the waist takes the level's player colour from the theme.
        {"char/sash",
         [] {
             MeshBuilder b;
             b.Box({0, 0.06f, 0}, {0.35f, 0.06f, 0.26f});
             b.Box({0.12f, -0.03f, -0.13f}, {0.06f, 0.14f, 0.02f});
             return b.Build();
         }},
        {"char/footprint",
         [] {
             MeshBuilder b;
             b.Box({}, {0.55f, 0.04f, 0.45f});
             return b.Build();
         }},
    };
}

Template MakeCharacterTemplate(const CharacterDescription& d) {
    // The description is captured by value, since the template may be used long after the caller's
    // object is gone.
    return Template(d.id, [d](Transform* parent) {
        GameObject* root = NewObject(d.id, parent);
        auto* player = root->AddComponent<Player>();
        player->id = d.id;
        player->image = d.image.empty() ? "char/" + d.id : d.image;
        player->isFree = d.isFree;
        player->onlyRV = d.onlyRV;
        player->isFirst = d.isFirst;
        player->level = d.level;
        auto* body = root->AddComponent<Rigidbody>();
        body->setIsKinematic(true);
        auto* capsule = root->AddComponent<CapsuleCollider>();
        capsule->setIsTrigger(true);
        capsule->setRadius(0.3f);
        capsule->setHeight(1.75f);
        // Half the height, so the capsule stands on the root's origin and reaches from 0 to 1.75.
        capsule->setCenter({0.0f, 0.875f, 0.0f});
        player->capsule = capsule;

        GameObject* model = NewObject("model", root->transform());
        auto* animator = model->AddComponent<Animator>();
        CharacterRig* rig = BuildCharacterBody(model->transform(), d.look);
        if (rig && rig->hips) {
            // Hung on the hips rather than on the model, so that the band follows the body's
            // animation.
            GameObject* sash = NewObject("Sash", rig->hips);
            auto* renderer = sash->AddComponent<MeshRenderer>();
            renderer->mesh = "char/sash";
            renderer->material = PlayerMaterial();
        }
        // One soft blob right under the feet: the limbs' own shadows fall behind the legs from
        // the run camera.
        GameObject* feet = NewObject("FeetShadow", model->transform());
        feet->transform()->setLocalPosition({0.0f, 0.02f, 0.0f});
        auto* blob = feet->AddComponent<MeshRenderer>();
        blob->mesh = "char/footprint";
        blob->castShadow = true;
        blob->shadowOnly = true;
        auto* ik = model->AddComponent<IKControl>();
        ik->animator = animator;
        player->animator = animator;
        player->ikControl = ik;
        player->hand = rig ? rig->handR : nullptr;

        GameObject* control = NewObject("control", root->transform());
        control->transform()->setLocalPosition({0.0f, kControlHeight, 0.0f});
        player->control = control->transform();
        ik->rotation = player->control;

        if (rig) BuildRagdoll(player, rig);
        return root;
    });
}

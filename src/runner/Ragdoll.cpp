/*
 * Keeps physics bodies and animated parts in step, with the lead changing sides. While all the
 * bodies are kinematic, each late update copies the parts onto them and measures the joint anchors
 * anew. Once one body is dynamic, the last anchors are kept, the joints are pulled back to them,
 * and the bodies then place the parts.
 */
#include "runner/Ragdoll.h"

#include "platform/log/Check.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

void Ragdoll::Awake() {
    // Every bone carries a part of the rig, hanging from one listed before it.
    SABRE_CHECK(!bones.empty(), "Ragdoll has no bones: build them in content/CharacterContent.cpp");
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& bone = bones[i];
        Check::Wired("Ragdoll", "content/CharacterContent.cpp",
                     {{"bone body", bone.body}, {"bone part", bone.part}});
        // A negative parent marks a root and passes; a bone naming itself as parent fails as well.
        SABRE_CHECK(bone.parent < static_cast<int>(i),
                    "Ragdoll bone hangs from one listed after it: order the bones parents first "
                    "in content/CharacterContent.cpp");
    }
}

void Ragdoll::OnEnable() { Snap(); }

void Ragdoll::Snap() {
    anchors_.assign(bones.size(), Vector3::zero());
    for (const Bone& bone : bones) {
        bone.body->transform()->setPosition(bone.part->position());
        bone.body->transform()->setRotation(bone.part->rotation());
        // Clearing both velocities leaves no old motion in a body that turns dynamic later.
        bone.body->velocity = bone.body->angularVelocity = Vector3::zero();
    }
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& bone = bones[i];
        if (bone.parent < 0) continue;
        Rigidbody* parent = bones[static_cast<size_t>(bone.parent)].body;
        // Held in the parent's local space, so the joint point turns with the parent body.
        anchors_[i] =
            parent->transform()->InverseTransformPoint(bone.body->transform()->position());
    }
}

void Ragdoll::LateUpdate() {
    if (anchors_.size() != bones.size()) Snap();
    bool dynamic = false;
    for (const Bone& bone : bones)
        if (!bone.body->isKinematic()) dynamic = true;
    if (!dynamic) {
        Snap();
        return;
    }
    SolveJoints(Time::fixedDeltaTime);
    // Parents first: placing a part moves the parts below it.
    for (const Bone& bone : bones) {
        bone.part->setPosition(bone.body->transform()->position());
        bone.part->setRotation(bone.body->transform()->rotation());
    }
}

void Ragdoll::SolveJoints(float dt) {
    std::vector<Vector3>& before = before_;
    before.assign(bones.size(), Vector3::zero());
    for (size_t i = 0; i < bones.size(); ++i) before[i] = bones[i].body->transform()->position();
    // Closing one joint can reopen its neighbour, so the whole list is gone through several times.
    for (int pass = 0; pass < iterations; ++pass) {
        for (size_t i = 0; i < bones.size(); ++i) {
            const Bone& bone = bones[i];
            if (bone.parent < 0) continue;
            Rigidbody* parent = bones[static_cast<size_t>(bone.parent)].body;
            if (parent->isKinematic() || bone.body->isKinematic()) continue;
            Transform* child = bone.body->transform();
            Transform* holder = parent->transform();
            Vector3 gap = child->position() - holder->TransformPoint(anchors_[i]);
            // Split by mass, the heavier part moving less.
            float wc = 1.0f / std::max(bone.body->mass, 0.01f);
            float wp = 1.0f / std::max(parent->mass, 0.01f);
            // For a child of mass 1 on a parent of mass 3, wc is 1, wp 0.33 and k 0.75: the child
            // takes 0.75 of the gap, the parent 0.25.
            float k = 1.0f / (wc + wp);
            child->setPosition(child->position() - gap * (wc * k));
            holder->setPosition(holder->position() + gap * (wp * k));
        }
    }
    // Without a step length there is nothing to divide by: the positions stay corrected, the
    // velocities unchanged.
    if (dt <= 0.0f) return;
    // The corrections become velocity over the physics step that stretched the joints, so the
    // parts swing together instead of pulling apart.
    for (size_t i = 0; i < bones.size(); ++i) {
        Rigidbody* body = bones[i].body;
        if (body->isKinematic()) continue;
        Vector3 moved = body->transform()->position() - before[i];
        // A body moved by 0.01 over a 0.02 s step gains 0.5 units per second.
        body->velocity += moved / dt;
    }
}

#include "runner/Sword.h"

#include <cmath>

#include "core/Data.h"
#include "core/Game.h"
#include "items/Item.h"
#include "platform/log/Check.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/Tween.h"
#include "runner/Player.h"
#include "screens/RunState.h"
#include "services/Effect.h"

void Sword::Awake() {
    Check::Wired("Sword", "content/SwordContent.cpp",
                 {{"model", model}, {"body", body}, {"box", box}, {"solid", solid}});
    size_ = box->size();
    speedScale_ = 1.0f;
    sizeScale_ = 1.0f;
    const MeshData& mesh = MeshLibrary::Get(model->mesh);
    model->boundsMin = mesh.boundsMin;
    model->boundsMax = mesh.boundsMax;
    baseMat_ = model->material ? model->material : MakeMaterial("sword", Color::white());
    // The flash recolours this sword only, never the shared material.
    ownMat_ = std::make_shared<Material>(*baseMat_);
    model->material = ownMat_;
    solid->setEnabled(false);
}

float Sword::scaling() const {
    Game* game = Game::active();
    return game && game->creative ? 0.4f : 0.2f;
}

float Sword::speed() const {
    Player* player = Game::activePlayer();
    return player ? std::fabs(player->lookVelocity) : 0.0f;
}

void Sword::Update() {
    speedScale_ = Mathf::Clamp(speed() * 0.25f + 1.0f, 1.0f, 7.0f);
    box->setSize({speedScale_ * sizeScale_ * size_.x, size_.y, size_.z});
}

void Sword::OnTriggerEnter(Collider& other) {
    // The blade acts on the road until the run has ended: not after a failure (the dropped
    // sword would go on cutting and breaking), nor at the finish.
    Game* game = Game::active();
    if (game && game->state != GameState::Run && game->state != GameState::Menu) return;
    if (Item* item = other.gameObject()->GetComponent<Item>()) item->Enter(*this);
}

void Sword::Growth(int delta, bool hasEffect) {
    power = Data::Clamp32(int64_t(power) + delta);
    Rescale(delta, true);
    if (hasEffect) {
        ShowText("+{0}", delta);
        Effect::Sound(&Effect::SwordGrow);
    }
}

void Sword::Reduction(int delta) {
    Transform* node = transform();
    // A shake cut short leaves the node turned, so the rotation is reset before the next one
    // starts from it.
    Tween::Kill(node);
    node->setLocalEulerAngles(Vector3::zero());
    Tween::ShakeRotation(node, 0.2f, Vector3{0.0f, 15.0f, 0.0f}, 1, 90.0f, true);
    // Power 3 less 2 goes on with 1, while 3 less 3 already fails.
    if (int64_t(power) - delta <= 0) {
        // The power stays as it was, so a revive goes on with it.
        if (Game* game = Game::active()) game->Fail();
        gameObject()->SetActive(false);
        return;
    }
    power -= delta;
    Rescale(delta, false);
    ShowText("-{0}", delta);
}

void Sword::Rescale(int delta, bool increase) {
    Transform* node = model->transform();
    Tween::Kill(node);
    node->setLocalScale(Vector3::one() * ScaleFor(power));
    float punch = scaling() * static_cast<float>(delta) * (increase ? 1.0f : -1.0f);
    Tween::PunchScale(node, Vector3::one() * punch, 0.2f, 1, 1.0f);
    sizeScale_ = 1.0f / (1.0f + scaling() * static_cast<float>(power - 1) * 0.5f);

    // Made when the sword wakes; a sword grown before that (still being built) has no flash.
    if (!ownMat_) return;
    Tween::Kill(ownMat_);
    Color base = baseMat_->color;
    ownMat_->color = base;
    Color toward = increase ? Color::white() : Color::black();
    Color flash = Color::Lerp(base, toward, 0.5f);
    Tween::MaterialColor(ownMat_, flash, 0.1f).SetLoops(2, LoopType::Yoyo).SetLink(gameObject());
}

void Sword::SizeReduction(int p) {
    model->transform()->setLocalScale(Vector3::one() * ScaleFor(p));
}

void Sword::Revive() { gameObject()->SetActive(true); }

void Sword::SetDropped(bool dropped) {
    body->setIsKinematic(!dropped);
    if (!dropped) body->velocity = body->angularVelocity = Vector3::zero();
    solid->setEnabled(dropped);
    // A dropped sword touches nothing: the failed run has ended.
    box->setEnabled(!dropped);
}

void Sword::ShowText(const char* pattern, int delta) {
    Game* game = Game::active();
    if (game) game->run->Scale(Text::Format(pattern, delta));
}

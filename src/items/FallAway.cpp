#include "items/FallAway.h"

#include <cmath>

#include "core/Game.h"
#include "level/Level.h"
#include "platform/app/Application.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "runner/PieceCollector.h"

namespace {
// Further than any part of a piece lies from its pivot.
constexpr float kRadius = 2.0f;

// Whether a sphere around `p` may show in the camera's picture.
bool Seen(const Camera& camera, Vector3 p) {
    // Another camera may be drawn in place of one that is off.
    if (!camera.enabled || !camera.gameObject()->activeInHierarchy()) return true;
    Vector3 v = camera.transform()->InverseTransformPoint(p);
    if (v.z < camera.nearClipPlane - kRadius || v.z > camera.farClipPlane + kRadius) return false;
    float tanY = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    float tanX = tanY * camera.aspect;
    // The sphere's reach across each side plane, widened by that plane's slant.
    float y = v.z * tanY + kRadius * std::sqrt(1.0f + tanY * tanY);
    float x = v.z * tanX + kRadius * std::sqrt(1.0f + tanX * tanX);
    return std::fabs(v.y) <= y && std::fabs(v.x) <= x;
}
}  // namespace

float FallAway::LowestRoad(Vector3 around) {
    Level* level = Game::activeLevel();
    if (!level || !level->path || level->path->empty()) return around.y;
    float low = INFINITY;
    for (const Vector3& p : *level->path) {
        float dx = p.x - around.x, dz = p.z - around.z;
        if (dx * dx + dz * dz <= reach * reach) low = std::fmin(low, p.y);
    }
    // A piece that began below the road is measured from where it began.
    return std::fmin(low, around.y);
}

void FallAway::Watch(Rigidbody* body) {
    if (!body) return;
    // Only a level that ends in a build collects pieces, even one cut while the runner lies
    // fallen (it may be picked up after a revive). Elsewhere a piece is only a picture: as
    // debris it cannot move what plays, and where no frame is drawn it has nothing left to do.
    if (!PieceCollector::Builds()) {
        body->debris = true;
        if (!Application::Drawing()) {
            body->gameObject()->SetActive(false);
            return;
        }
    }
    auto* watch = body->gameObject()->AddComponent<FallAway>();
    watch->body = body;
    watch->floor = LowestRoad(body->transform()->position());
}

void FallAway::Update() {
    Rigidbody* body = this->body.get();
    if (!body || body->isKinematic() || body->velocity.y >= 0.0f) return;
    Vector3 p = body->transform()->position();
    if (!(p.y < floor - depth)) return;
    // The one camera that is drawn: see Camera::main.
    if (Camera* camera = Camera::main())
        if (Seen(*camera, p)) return;
    gameObject()->SetActive(false);
}

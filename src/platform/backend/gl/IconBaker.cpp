/*
 * Renders models to small pictures and publishes each as a sprite. Requests move from Icons into
 * deferred_; Bake takes them from the front while BakeNow picks one id, and both end in Draw,
 * which frames the model by its bounds, renders it at double size offscreen and filters it down
 * into an atlas cell. cells_ remembers the cell of each id, so a repeated picture replaces the old
 * one in place. The GL targets are made on first need, and a failure to make them is final.
 */
#include "platform/backend/gl/IconBaker.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/gl/SceneRenderer.h"
#include "platform/backend/gl/SpriteAtlas.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr float kFieldOfView = 28.0f;

// World bounds of the renderers in a tree, the root's own active flag ignored.
bool TreeBounds(GameObject& o, bool root, Vector3& lo, Vector3& hi, bool& any) {
    // An inactive child hides its whole subtree; returning any keeps what was found before it.
    if (!root && !o.activeSelf()) return any;
    Transform* t = o.transform();
    for (MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
        if (!r->enabled) continue;
        const MeshData& mesh = MeshLibrary::Get(r->mesh);
        Vector3 c = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
        Vector3 h = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the signs: i = 5 (binary 101) gives +x, -y, +z. All eight corners
            // are transformed, since a rotation can make any of them the extreme one.
            Vector3 corner{c.x + (i & 1 ? h.x : -h.x), c.y + (i & 2 ? h.y : -h.y),
                           c.z + (i & 4 ? h.z : -h.z)};
            Vector3 p = t->TransformPoint(corner);
            // The first corner seeds both limits, so lo and hi need no starting value from the
            // caller.
            lo = any ? Vector3::Min(lo, p) : p;
            hi = any ? Vector3::Max(hi, p) : p;
            any = true;
        }
    }
    for (Transform* child : t->children()) TreeBounds(*child->gameObject(), false, lo, hi, any);
    return any;
}
}  // namespace

IconBaker::~IconBaker() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (atlasFbo_) glDeleteFramebuffers(1, &atlasFbo_);
    if (drawColor_) glDeleteRenderbuffers(1, &drawColor_);
    if (drawDepth_) glDeleteRenderbuffers(1, &drawDepth_);
    if (!atlases_.empty()) glDeleteTextures(static_cast<GLsizei>(atlases_.size()), atlases_.data());
}

bool IconBaker::EnsureTargets() {
    // Runs its body once: afterwards either drawFbo_ is set or failed_ is, and a failure is not
    // retried or logged again.
    if (drawFbo_ || failed_) return !failed_;
    // Drawn at twice the size and filtered down: smooth edges without multisampling, which some
    // drivers resolve only once per target.
    glGenRenderbuffers(1, &drawColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kCell * 2, kCell * 2);
    glGenRenderbuffers(1, &drawDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kCell * 2, kCell * 2);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
    // Not asked whether the target is complete: the answer waits for the GPU (a whole frame in a
    // browser), and RGBA8 colour with 24-bit depth of one size is complete on every GL ES 3 and
    // WebGL 2. Only a target that could not be made at all is a failure.
    bool ok = drawColor_ && drawDepth_ && drawFbo_;
    glGenFramebuffers(1, &atlasFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!ok || !atlasFbo_) {
        Log::Error("Product icons cannot be drawn: no offscreen target");
        failed_ = true;
    }
    return !failed_;
}

void IconBaker::NewAtlas() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlas, kAtlas, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    atlases_.push_back(texture);
    // Cells are handed out from the newest atlas only, so counting restarts; older textures stay
    // alive for the sprites that point at them.
    nextCell_ = 0;
}

void IconBaker::Defer() {
    for (Icons::Pending& request : Icons::TakePending()) deferred_.push_back(std::move(request));
}

int IconBaker::Bake(SceneRenderer& world, SpriteAtlas& sprites, int count) {
    Defer();
    // Without targets the requests stay queued and nothing is drawn.
    if (deferred_.empty() || !EnsureTargets()) return 0;
    int drawn = 0;
    while (count-- > 0 && !deferred_.empty()) {
        Icons::Pending request = std::move(deferred_.front());
        deferred_.erase(deferred_.begin());
        // A later request for the same id replaces this one: only the latest is drawn.
        auto same = [&request](const Icons::Pending& p) { return p.spriteId == request.spriteId; };
        if (std::any_of(deferred_.begin(), deferred_.end(), same)) {
            // Gives back the turn the loop condition took, as a replaced request costs no drawing.
            // With count 1 and the queue A, B, A, the first A is dropped, B is drawn and the
            // second A waits.
            ++count;
            continue;
        }
        drawn += Draw(request, world, sprites) ? 1 : 0;
    }
    return drawn;
}

bool IconBaker::BakeNow(const std::string& spriteId, SceneRenderer& world, SpriteAtlas& sprites) {
    Defer();
    // The latest request for the id is the one that counts.
    auto same = [&spriteId](const Icons::Pending& p) { return p.spriteId == spriteId; };
    auto it = std::find_if(deferred_.rbegin(), deferred_.rend(), same);
    if (it == deferred_.rend() || !EnsureTargets()) return false;
    Icons::Pending request = std::move(*it);
    deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(), same), deferred_.end());
    return Draw(request, world, sprites);
}

bool IconBaker::Draw(const Icons::Pending& request, SceneRenderer& world, SpriteAtlas& sprites) {
    const int perRow = kAtlas / kCell;
    // A ready model is preferred; make runs only when there is none.
    GameObject* model = request.model  ? request.model.get()
                        : request.make ? request.make()
                                       : nullptr;
    if (!model) return false;
    Vector3 lo, hi;
    bool any = false;
    // Checked before a cell is chosen, so a model without visible meshes uses up no atlas space.
    if (!TreeBounds(*model, true, lo, hi, any)) {
        Log::Warning("Icon '" + request.spriteId + "': the model draws nothing");
        return false;
    }
    // The same cell again for a repeated id, else the next free one.
    GLuint atlas;
    int cell;
    auto known = cells_.find(request.spriteId);
    if (known != cells_.end()) {
        atlas = known->second.first;
        cell = known->second.second;
    } else {
        // An atlas holds 4 x 4 = 16 cells, so the seventeenth new id opens another one.
        if (atlases_.empty() || nextCell_ >= perRow * perRow) NewAtlas();
        atlas = atlases_.back();
        cell = nextCell_++;
        cells_[request.spriteId] = {atlas, cell};
    }

    const Icons::View& v = request.view;
    // The camera looks along +z unrotated, so the half turn puts it on the model's +z side,
    // looking back, when all view angles are zero.
    Quaternion rotation = Quaternion::Euler(v.pitch, 180.0f + v.yaw, v.roll);
    Vector3 center = (lo + hi) * 0.5f;
    Vector3 right = rotation * Vector3::right(), up = rotation * Vector3::up();
    Vector3 forward = rotation * Vector3::forward();
    // Back off until every corner of the bounds is inside the picture, with the margin.
    float slope = std::tan(kFieldOfView * 0.5f * Mathf::Deg2Rad) / std::max(1.0f, v.margin);
    float distance = 0.01f, nearest = 1e9f, farthest = -1e9f;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        Vector3 d = corner - center;
        float x = std::fabs(Vector3::Dot(d, right)), y = std::fabs(Vector3::Dot(d, up));
        float z = Vector3::Dot(d, forward);
        // A corner lies distance + z in front of the eye, where the picture reaches (distance + z)
        // * slope to each side. Solving for distance gives this bound: with margin 1 the slope is
        // tan(14°), about 0.249, so a corner 1 to the side and 1 nearer than the centre needs 4.01
        // + 1 = 5.01.
        distance = std::max(distance, std::max(x, y) / slope - z);
        nearest = std::min(nearest, z);
        farthest = std::max(farthest, z);
    }
    Vector3 eye = center - forward * distance;
    // The depth planes hug the bounds with a tenth to spare. For distance 5.01 and z from -1 to 1
    // they lie near 3.61 and 6.62; the floor of 0.01 keeps the near plane in front of the eye.
    RenderView view = RenderView::LookingAt(eye, rotation, kFieldOfView, 1.0f,
                                            std::max(0.01f, (distance + nearest) * 0.9f),
                                            (distance + farthest) * 1.1f + 0.01f);
    view.lighting.fogStart = view.lighting.fogEnd = 1e9f;

    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, kCell * 2, kCell * 2);
    // glClear leaves depth alone while the depth mask is off, so the mask must be on first.
    glDepthMask(GL_TRUE);
    // The background is stored multiplied by its alpha, so filtering an edge against a transparent
    // background does not bleed that background's colour into it.
    glClearColor(v.background.r * v.background.a, v.background.g * v.background.a,
                 v.background.b * v.background.a, v.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    world.RenderObject(*model, view);

    // Filter down into the atlas cell.
    int cx = (cell % perRow) * kCell, cy = (cell / perRow) * kCell;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, atlasFbo_);
    // One framebuffer serves all atlases because the target texture is attached anew for each
    // picture.
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    // Halving both sides with a linear filter makes each cell pixel the average of a 2 x 2 block.
    glBlitFramebuffer(0, 0, kCell * 2, kCell * 2, cx, cy, cx + kCell, cy + kCell,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    UiSprite s;
    s.texture = atlas;
    // Cell 6 sits in column 2, row 1: cx = 512 and cy = 256, hence u from 0.5 to 0.75 and v from
    // 0.25 to 0.5.
    s.u0 = float(cx) / kAtlas;
    s.u1 = float(cx + kCell) / kAtlas;
    s.v0 = float(cy) / kAtlas;
    s.v1 = float(cy + kCell) / kAtlas;
    s.width = s.height = kCell;
    sprites.Add(request.spriteId, s);
    return true;
}

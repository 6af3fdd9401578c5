#include "platform/backend/gl/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Picture.h"

namespace {
// A multisampled edge pixel takes the picture at its centre, up to half a pixel outside the
// quad: several texels for a small icon. A gutter that wide keeps the neighbour out (and still
// seven cells a row).
constexpr int kCell = PictureCanvas::kSize, kGutter = 8, kStride = kCell + 2 * kGutter;
constexpr int kAtlasWidth = 1024;

// Paints a picture's shapes into its pixels. A shape given as a distance (it changes no faster
// than the point moves) needs no distance per pixel in a block whose centre is farther from the
// edge than the block's half-diagonal and a pixel: the block is wholly outside (no cover) or
// wholly inside (full cover).
class Raster final : public PictureCanvas {
public:
    std::vector<Color> px = std::vector<Color>(kCell * kCell, Color::clear());
    bool everyPixel = false;  // no blocks skipped (to check that skipping changes nothing)

private:
    void Paint(Color c, Field sdf, const void* f, bool isDistance) override {
        bool skipBlocks = isDistance && !everyPixel;
        constexpr int kBlock = 4;
        constexpr float kReach = (kBlock * 0.5f * 1.41421356f + 1.0f) * 2.0f / kCell;
        for (int by = 0; by < kCell; by += kBlock)
            for (int bx = 0; bx < kCell; bx += kBlock) {
                bool full = false;
                if (skipBlocks) {
                    float d = sdf(Vector2{float(bx + kBlock / 2) / kCell * 2 - 1,
                                          float(by + kBlock / 2) / kCell * 2 - 1},
                                  f);
                    if (d > kReach) continue;
                    full = d < -kReach;
                }
                for (int y = by; y < by + kBlock; ++y)
                    for (int x = bx; x < bx + kBlock; ++x) {
                        Vector2 p{(x + 0.5f) / kCell * 2 - 1, (y + 0.5f) / kCell * 2 - 1};
                        float cover =
                            full ? c.a : Mathf::Clamp01(0.5f - sdf(p, f) * kCell * 0.5f) * c.a;
                        if (cover <= 0) continue;
                        Color& d = px[y * kCell + x];
                        float a = cover + d.a * (1 - cover);
                        auto mix = [&](float s, float t) {
                            return a > 0 ? (s * cover + t * d.a * (1 - cover)) / a : 0;
                        };
                        d = Color(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), a);
                    }
            }
    }
    void Fade(Field alpha, const void* f) override {
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                Vector2 p{(x + 0.5f) / kCell * 2 - 1, (y + 0.5f) / kCell * 2 - 1};
                px[y * kCell + x].a *= Mathf::Clamp01(alpha(p, f));
            }
    }
};

const std::vector<PictureDescription>& Defs() { return Pictures::All(); }

int PerRow() { return kAtlasWidth / kStride; }
}  // namespace

// Deleting the texture needs the GL context to be still current.
SpriteAtlas::~SpriteAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

std::vector<std::string> SpriteAtlas::ProceduralIds() {
    std::vector<std::string> ids;
    for (const PictureDescription& d : Defs()) ids.push_back(d.id);
    return ids;
}

// Every picture gets its place now, but is drawn only when first asked for, or a few a frame
// later on (DrawPending): drawing them all took a good part of the start-up on a slow phone.
bool SpriteAtlas::Build() {
    const std::vector<PictureDescription>& defs = Defs();
    int rows = (static_cast<int>(defs.size()) + PerRow() - 1) / PerRow();
    height_ = 1;
    while (height_ < rows * kStride) height_ *= 2;
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Cells are filled as they are drawn; none is sampled before, the gutters see to that.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasWidth, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    pending_.clear();
    revision_ = Pictures::Revision();
    for (size_t i = 0; i < defs.size(); ++i) {
        int cx = static_cast<int>(i % PerRow()) * kStride,
            cy = static_cast<int>(i / PerRow()) * kStride;
        UiSprite s;
        s.texture = texture_;
        s.u0 = float(cx + kGutter) / kAtlasWidth;
        s.u1 = float(cx + kGutter + kCell) / kAtlasWidth;
        s.v0 = float(cy + kGutter) / height_;
        s.v1 = float(cy + kGutter + kCell) / height_;
        s.width = s.height = kCell;
        s.border = defs[i].border;
        sprites_[defs[i].id] = s;
        pending_[defs[i].id] = static_cast<int>(i);
    }
    Draw("white");
    white_ = sprites_["white"];
    // Sample the middle of the white cell so stretched quads stay pure white.
    float mu = (white_.u0 + white_.u1) * 0.5f, mv = (white_.v0 + white_.v1) * 0.5f;
    white_.u0 = white_.u1 = mu;
    white_.v0 = white_.v1 = mv;
    return true;
}

bool SpriteAtlas::Stale() const { return revision_ != Pictures::Revision(); }

std::vector<uint8_t> SpriteAtlas::Pixels(const std::string& id, bool everyPixel) {
    const std::vector<PictureDescription>& defs = Defs();
    auto def = std::find_if(defs.begin(), defs.end(),
                            [&id](const PictureDescription& d) { return id == d.id; });
    if (def == defs.end()) return {};
    return Pixels(static_cast<size_t>(def - defs.begin()), everyPixel);
}

std::vector<uint8_t> SpriteAtlas::Pixels(size_t index, bool everyPixel) {
    Raster picture;
    picture.everyPixel = everyPixel;
    Defs()[index].draw(picture);
    // With the edge pixels repeated into the gutter, so filtering never reads a neighbour.
    std::vector<uint8_t> cell(static_cast<size_t>(kStride) * kStride * 4);
    for (int y = -kGutter; y < kCell + kGutter; ++y)
        for (int x = -kGutter; x < kCell + kGutter; ++x) {
            const Color& c =
                picture.px[std::clamp(y, 0, kCell - 1) * kCell + std::clamp(x, 0, kCell - 1)];
            uint8_t* out = &cell[((y + kGutter) * kStride + x + kGutter) * 4];
            // Premultiplied, so soft edges blend without dark fringes.
            out[0] = static_cast<uint8_t>(c.r * c.a * 255 + 0.5f);
            out[1] = static_cast<uint8_t>(c.g * c.a * 255 + 0.5f);
            out[2] = static_cast<uint8_t>(c.b * c.a * 255 + 0.5f);
            out[3] = static_cast<uint8_t>(c.a * 255 + 0.5f);
        }
    return cell;
}

// Does nothing for ids already painted or not in the table, so callers may call it freely. It
// leaves no 2D texture bound on the active unit, so bind a texture after looking up its sprite,
// not before.
void SpriteAtlas::Draw(const std::string& id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    // The index has to be copied before the erase. DrawPending passes the entry's own key as id,
    // so id is no longer valid once the entry is gone.
    int i = it->second;
    pending_.erase(it);
    std::vector<uint8_t> cell = Pixels(static_cast<size_t>(i), false);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Stays set after the call, so later uploads also read tightly packed rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, (i % PerRow()) * kStride, (i / PerRow()) * kStride, kStride,
                    kStride, GL_RGBA, GL_UNSIGNED_BYTE, cell.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Paints up to `count` pictures and tells whether some are still left; with a count of zero it
// merely reports.
bool SpriteAtlas::DrawPending(int count) {
    while (count-- > 0 && !pending_.empty()) {
        // In atlas order, so every run draws them alike.
        auto next =
            std::min_element(pending_.begin(), pending_.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        Draw(next->first);
    }
    return !pending_.empty();
}

// The way to get a picture that is ready to use: it is painted here if it was still pending. Null
// means that the caller draws a plain rectangle, either on purpose for an empty id or because the
// id is unknown.
const UiSprite* SpriteAtlas::Find(const std::string& id) {
    if (id.empty()) return nullptr;
    auto it = sprites_.find(id);
    // The maker is asked only for ids not in the map, and must add the sprite to it before
    // returning true, since the result is read by a second lookup. An id it refuses is offered to
    // it again at the next call.
    if (it == sprites_.end() && maker_ && maker_(id)) it = sprites_.find(id);
    if (it != sprites_.end()) {
        Draw(id);
        return &it->second;
    }
    // A new entry starts out false, so each unknown id is logged once and not at every frame that
    // draws it.
    if (!missing_[id]) {
        missing_[id] = true;
        Log::Warning("Unknown sprite '" + id + "', drawing a plain rectangle");
    }
    return nullptr;
}

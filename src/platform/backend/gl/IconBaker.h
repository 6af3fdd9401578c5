#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/gl/Gl.h"
#include "platform/render/Icons.h"

class SceneRenderer;
class SpriteAtlas;

// Draws requested product models into cells of icon atlases (offscreen, supersampled) and
// registers each cell as a sprite. Done between frames; the pictures a screen asks for before
// their turn are drawn at once (BakeNow), so none is ever shown blank.
class IconBaker {
public:
    ~IconBaker();
    // Draws up to `count` pending requests, oldest first; returns how many were drawn.
    int Bake(SceneRenderer& world, SpriteAtlas& sprites, int count);
    // Keeps the pending requests for a later Bake: the shops' pictures, and the product models
    // they need, are not wanted on the first screen.
    void Defer();
    // Draws the pending request for `spriteId` now; false when there is none.
    bool BakeNow(const std::string& spriteId, SceneRenderer& world, SpriteAtlas& sprites);

private:
    bool EnsureTargets();
    void NewAtlas();
    bool Draw(const Icons::Pending& request, SceneRenderer& world, SpriteAtlas& sprites);

    std::vector<Icons::Pending> deferred_;
    // 16 pictures an atlas (4 MiB): a new one is made only when the pictures asked for fill it.
    static constexpr int kCell = 256, kAtlas = 1024;
    GLuint drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;
    GLuint atlasFbo_ = 0;
    std::vector<GLuint> atlases_;
    std::unordered_map<std::string, std::pair<GLuint, int>> cells_;  // id -> atlas, cell
    int nextCell_ = 0;
    bool failed_ = false;
};

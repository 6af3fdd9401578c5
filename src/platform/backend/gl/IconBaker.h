#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/gl/Gl.h"
#include "platform/render/Icons.h"

class SceneRenderer;
class SpriteAtlas;

// Draws requested product models into cells of icon atlases (offscreen, supersampled) and
// registers each cell as a sprite. Done between frames, so a shop built at start-up shows its
// pictures from its first frame.
class IconBaker {
public:
    ~IconBaker();
    // Draws every pending request; returns how many were drawn.
    int Bake(SceneRenderer& world, SpriteAtlas& sprites);

private:
    bool EnsureTargets();
    void NewAtlas();

    static constexpr int kCell = 256, kAtlas = 2048;
    GLuint drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;
    GLuint atlasFbo_ = 0;
    std::vector<GLuint> atlases_;
    std::unordered_map<std::string, std::pair<GLuint, int>> cells_;  // id -> atlas, cell
    int nextCell_ = 0;
    bool failed_ = false;
};

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/gl/Gl.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

// A picture for UI images: a region of a texture, with a nine-slice border for panels.
struct UiSprite {
    GLuint texture = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the bottom
    float width = 1, height = 1;           // pixels of the source picture
    float border = 0;                      // nine-slice border in source pixels; 0 = stretched
    bool alphaOnly = false;                // the texture's red channel is the coverage
};

// The UI pictures (platform/render/Picture.h), painted on the CPU into one atlas, each when
// first needed, under their ids. Icons of products rendered at start-up are added as
// "icon:<id>".
class SpriteAtlas {
public:
    ~SpriteAtlas();
    // Lays out every picture described so far; none is painted yet but "white".
    bool Build();
    // Pictures were described since the last Build (the game adds its own after the renderer
    // starts): Build again before drawing.
    bool Stale() const;
    // Null for unknown ids (logged once each).
    const UiSprite* Find(const std::string& id);
    void Add(const std::string& id, const UiSprite& sprite) { sprites_[id] = sprite; }
    // Asked for an id the atlas does not have yet (a product icon still waiting its turn); true
    // when it added the picture.
    void setMaker(std::function<bool(const std::string&)> maker) { maker_ = std::move(maker); }
    const UiSprite& white() const { return white_; }
    static std::vector<std::string> ProceduralIds();
    // Draws up to `count` of the pictures nobody has asked for yet; true while some are left.
    bool DrawPending(int count);
    bool HasPending() const { return !pending_.empty(); }
    // The RGBA bytes (premultiplied) of a procedural picture's cell with its gutter, as the atlas
    // gets them; empty for an unknown id. `everyPixel` works out each pixel's cover on its own
    // instead of skipping the blocks wholly inside or outside a shape.
    static std::vector<uint8_t> Pixels(const std::string& id, bool everyPixel = false);

private:
    static std::vector<uint8_t> Pixels(size_t index, bool everyPixel);
    void Draw(const std::string& id);  // a procedural picture not drawn yet; else nothing

    GLuint texture_ = 0;
    int height_ = 1;
    int revision_ = -1;                             // of the pictures laid out
    std::unordered_map<std::string, int> pending_;  // id -> place in the atlas
    std::unordered_map<std::string, UiSprite> sprites_;
    std::unordered_map<std::string, bool> missing_;
    std::function<bool(const std::string&)> maker_;
    UiSprite white_;
};

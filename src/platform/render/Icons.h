#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

// Pictures of products made from their own models: the windowed renderer draws each requested
// model once into a texture and offers it as a UI sprite under the given id, so an Image with
// `sprite = "icon:katana"` shows it. Headless builds only keep the requests.
//
//   Icons::Request("icon:" + product->id, product->gameObject());
//   image->sprite = "icon:" + product->id;
namespace Icons {
struct View {
    // Degrees the camera goes round the model from straight in front of it (its +z side, where a
    // character's face is); positive goes to the model's left.
    float yaw = 30.0f;
    float pitch = 12.0f;  // degrees looking down
    float roll = 0.0f;    // turns the picture, e.g. 45 to show a sword corner to corner
    float margin = 1.1f;  // 1 touches the picture's edges
    Color background = Color::clear();
};
struct Pending {
    std::string spriteId;
    Handle<GameObject> model;
    View view;
    std::function<GameObject*()> make;  // gives the model when there is none yet
};

// Draws `model` and everything below it, whether active or not (a template's prototype will
// do). Taken before the next frame is drawn; the model must live until then. A second request
// for the same id replaces the picture.
void Request(const std::string& spriteId, GameObject* model, const View& view = {});
// The same with the model made only when the picture is drawn (after the first frame, or when a
// screen shows it; never headless), so that the models cost nothing at start-up.
void Request(const std::string& spriteId, std::function<GameObject*()> model,
             const View& view = {});
bool Requested(const std::string& spriteId);
// For the renderer: the requests not yet drawn, oldest first.
std::vector<Pending> TakePending();
void Reset();
}  // namespace Icons

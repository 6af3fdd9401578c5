/*
 * Looks up the main camera through one object kept between calls.
 */
#include "platform/render/Camera.h"

#include "platform/scene/Scene.h"

Camera* Camera::main() {
    static SingleObject<Camera> single;
    return single.get();
}

#pragma once
// The one place that includes the GL headers. Only OpenGL ES 3.0 API is used, so the same code
// runs on desktop Mesa and in the browser's WebGL 2.
#include <GLES3/gl3.h>

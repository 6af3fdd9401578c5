/*
 * Saves the framebuffer as a PNG. The define above the stb header compiles that library's code
 * here, so no other source file may repeat it.
 */
#include "Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/backend/gl/Renderer.h"
#include "platform/log/Log.h"

bool WriteScreenshot(const std::string& path, int width, int height) {
    std::vector<uint8_t> pixels = Renderer::ReadPixels(width, height);
    // GL rows start at the bottom; PNG rows at the top.
    stbi_flip_vertically_on_write(1);
    // Four bytes a pixel without padding, hence rows of width * 4 bytes.
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error("Cannot write the screenshot " + path);
        return false;
    }
    Log::Info("Screenshot written to " + path);
    return true;
}

#pragma once
#include <string>

// Writes the current framebuffer (width x height) as a PNG; false with a log line on failure.
bool WriteScreenshot(const std::string& path, int width, int height);

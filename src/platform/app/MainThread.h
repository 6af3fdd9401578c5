#pragma once
#include <functional>

// Work posted from any thread runs on the main thread at the start of the next frame.
namespace MainThread {
void Post(std::function<void()> work);
// Runs what was posted so far; called by the frame loop.
void Drain();
size_t pending();
}  // namespace MainThread

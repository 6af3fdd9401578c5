#pragma once
// What a backend provides to the frame loop. Each of headless/, glfw/ and web/ implements it.
#include <memory>
#include <string>

class Store;

struct Backend {
    virtual ~Backend() = default;
    // Fills the input state for this frame; returns false when the program should quit.
    virtual bool PollEvents() = 0;
    // Real seconds since the previous call.
    virtual float FrameTime() = 0;
    virtual void Present() {}
    virtual std::unique_ptr<Store> OpenStore(const std::string& folder) = 0;
    virtual std::string SystemLanguage() = 0;
};

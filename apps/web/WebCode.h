#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/backend/web/WebBackend.h"
#include "platform/input/InputSource.h"

// The code comes in two parts when the build splits it (stage.py): what the page runs up to its
// first frame and through the menu's first seconds, and the rest, which the page fetches right
// after the first frame. No run may start on code still on its way, so the player's input waits
// (kept, in order) until the rest is in: a hold begun meanwhile is taken the frame it arrives.
namespace WebCode {
// True once the whole code is in (at once for a build in one part).
bool Ready();
}  // namespace WebCode

// Hands on another source's events once the whole code is in, and none before.
class WaitForCode : public InputSource {
public:
    explicit WaitForCode(std::shared_ptr<InputSource> source) : source_(std::move(source)) {}
    void Poll(std::vector<InputEvent>& events) override {
        if (WebCode::Ready()) source_->Poll(events);
    }

private:
    std::shared_ptr<InputSource> source_;
};

// The web backend whose input waits for the whole code.
class WebBackendAwaitingCode : public WebBackend {
public:
    std::shared_ptr<InputSource> OpenInput() override {
        return std::make_shared<WaitForCode>(WebBackend::OpenInput());
    }
};

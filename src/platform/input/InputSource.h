#pragma once
#include <vector>

#include "platform/input/InputEvent.h"

// Implemented by each backend (window, browser, injection). Polled once per frame in the input
// phase; appends what happened since the previous poll, oldest first.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(std::vector<InputEvent>& events) = 0;
};

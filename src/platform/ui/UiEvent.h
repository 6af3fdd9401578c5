#pragma once
#include <functional>
#include <vector>

// A list of listeners, called in the order they were added. Invoking works on a copy, so a
// listener may add or clear listeners (the change applies from the next call).
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        std::vector<Listener> copy = listeners_;
        for (auto& listener : copy) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

#pragma once
#include <functional>
#include <utility>
#include <vector>

// Something that happens once, such as a service finishing its start-up. Work registered before
// it happens runs when it does, in registration order; work registered afterwards runs at once.
class OnceEvent {
public:
    bool happened() const { return happened_; }

    void When(std::function<void()> work) {
        if (!work) return;
        if (happened_)
            work();
        else
            waiting_.push_back(std::move(work));
    }

    // Later calls do nothing.
    void Happen() {
        if (happened_) return;
        happened_ = true;
        auto batch = std::move(waiting_);
        waiting_.clear();
        for (auto& work : batch) work();
    }

private:
    bool happened_ = false;
    std::vector<std::function<void()>> waiting_;
};

#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A list of subscribers that a service calls back. Subscribers may add or remove entries
// (themselves included) while being called: a removed entry is not called again, an added one
// only from the next Invoke on. Main thread only.
template <typename... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Callback callback) {
        auto entry = std::make_shared<Entry>();
        entry->id = ++lastId_;
        entry->callback = std::move(callback);
        entries_.push_back(std::move(entry));
        return lastId_;
    }
    bool Remove(int id) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->id == id) {
                entries_[i]->removed = true;
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (auto& entry : entries_) entry->removed = true;
        entries_.clear();
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (auto& entry : snapshot)
            if (!entry->removed && entry->callback) entry->callback(args...);
    }

private:
    struct Entry {
        int id = 0;
        bool removed = false;
        Callback callback;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int lastId_ = 0;
};

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/services/OnceEvent.h"

// Remote variables of the publisher's kit: field name -> text. The game overwrites its tuning
// record's fields by name and converts the texts itself. Reached through RemoteConfig::current().
// Main thread only.
class RemoteConfig {
public:
    virtual ~RemoteConfig();
    static RemoteConfig* current() { return current_; }
    static void setCurrent(RemoteConfig* service) { current_ = service; }

    // False until the service has started; then TryGet finds nothing and the game should log it.
    virtual bool initialized() const = 0;
    // True with the value's text when the key is present. An empty text counts as present.
    virtual bool TryGet(const std::string& key, std::string& out) const = 0;
    // Every key present, in the order the source gave them.
    virtual std::vector<std::string> keys() const = 0;

    bool fetched() const { return fetched_.happened(); }
    // Runs `work` once the values of this start have arrived; at once when they have. The ad
    // service's initialised notification comes before it.
    void WhenFetched(std::function<void()> work) { fetched_.When(std::move(work)); }

protected:
    void MarkFetched() { fetched_.Happen(); }

private:
    static inline RemoteConfig* current_ = nullptr;
    OnceEvent fetched_;
};

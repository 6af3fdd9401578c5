/*
 * Holds icon requests in a queue until the renderer takes them, and separately remembers each id
 * asked for. Both live until Reset, but taking the queue empties only the queue.
 */
#include "platform/render/Icons.h"

#include <set>

namespace {
std::vector<Icons::Pending>& Queue() {
    static std::vector<Icons::Pending> queue;
    return queue;
}
std::set<std::string>& Seen() {
    static std::set<std::string> seen;
    return seen;
}
}  // namespace

namespace Icons {
void Request(const std::string& spriteId, GameObject* model, const View& view) {
    if (spriteId.empty() || !model) return;
    // The id stays here after its request is taken or dropped, so Requested means asked for since
    // the last Reset, not still waiting.
    Seen().insert(spriteId);
    // Headless nobody draws them: keep the queue from growing without end.
    if (Queue().size() >= 1024) Queue().erase(Queue().begin());
    Queue().push_back({spriteId, Handle<GameObject>(model), view, nullptr});
}

void Request(const std::string& spriteId, std::function<GameObject*()> model, const View& view) {
    if (spriteId.empty() || !model) return;
    Seen().insert(spriteId);
    if (Queue().size() >= 1024) Queue().erase(Queue().begin());
    Queue().push_back({spriteId, Handle<GameObject>(), view, std::move(model)});
}

bool Requested(const std::string& spriteId) { return Seen().count(spriteId) > 0; }

std::vector<Pending> TakePending() {
    std::vector<Pending> out;
    // Swapping hands over the whole batch and leaves the queue empty for new requests.
    out.swap(Queue());
    return out;
}

void Reset() {
    Queue().clear();
    Seen().clear();
}
}  // namespace Icons

/*
 * Keeps one program-wide list of touch holds, keyed by owner pointer and in the order taken; the
 * static methods search and edit it, and the screen is free when it is empty.
 */
#include "platform/input/TouchOwners.h"

#include <algorithm>

namespace {
struct Hold {
    const void* owner;
    std::string name;
};
// A handful of owners at most, so a list beats a map.
std::vector<Hold>& List() {
    static std::vector<Hold> holds;
    return holds;
}
auto Find(const void* owner) {
    auto& h = List();
    return std::find_if(h.begin(), h.end(), [owner](const Hold& x) { return x.owner == owner; });
}
}  // namespace

void TouchOwners::Take(const void* owner, const std::string& name) {
    // A null owner is ignored, and a repeated Take keeps the first name and place.
    if (!owner || Find(owner) != List().end()) return;
    List().push_back({owner, name});
}

void TouchOwners::Release(const void* owner) {
    auto it = Find(owner);
    if (it != List().end()) List().erase(it);
}

bool TouchOwners::Holds(const void* owner) { return owner && Find(owner) != List().end(); }

bool TouchOwners::free() { return List().empty(); }

std::vector<std::string> TouchOwners::names() {
    std::vector<std::string> out;
    for (const Hold& h : List()) out.push_back(h.name);
    return out;
}

void TouchOwners::Clear() { List().clear(); }

#pragma once
#include <string>
#include <vector>

// Who holds the screen's touches. A panel, a tutorial's dim or an ad card that must keep touches
// from the world takes the screen while it is up and gives back only its own hold; the world
// (the input sampler) reads touches only while nobody holds it. Holds are keyed by owner, so a
// second Take or Release by the same owner changes nothing, and closing one panel never frees
// the screen under another.
//
//   TouchOwners::Take(this, "Settings");   // the panel opens
//   TouchOwners::Release(this);            // it closes; other owners keep the screen
//   if (TouchOwners::free()) ...           // the world may read touches
class TouchOwners {
public:
    // `name` is what logs and dumps show for this owner.
    static void Take(const void* owner, const std::string& name);
    static void Release(const void* owner);
    static bool Holds(const void* owner);
    static bool free();
    // Owners' names in the order they took the screen.
    static std::vector<std::string> names();
    // Drops every hold: a new scene starts with the screen free.
    static void Clear();
};

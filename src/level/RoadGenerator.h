#pragma once
#include <string>
#include <vector>

#include "core/Path.h"
#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

class Road;

// Lays the road for a level as a chain of pieces, by a random walk seeded with the level index or
// by a fixed template, and fills the path with the pieces' samples. Stands at the world origin
// without rotation, so the first piece's local positions are world positions.
class RoadGenerator : public Behaviour {
public:
    SABRE_COMPONENT(RoadGenerator, Behaviour);
    enum Kind { Straight = 0, Right = 1, Left = 2, Up = 3, Down = 4 };

    Template forward;
    Template right;
    Template left;
    Template up;
    Template down;
    // Fixed road: one digit per piece (0 straight, 1 right, 2 left, 3 rise, 4 fall; anything else
    // straight). When not empty it replaces the random walk and ignores the level length.
    std::string roadTemplate;
    int straightLevels = 2;
    // Heading in quarter turns: 0 ahead (+z), 1 right (+x), -1 left (-x), 2 or -2 back (-z).
    int direction = 0;
    // A falling piece is drawn only while this is 1 or more; the generator never changes it.
    int height = 0;
    bool upDownDisabled = false;
    // A drawn piece whose centre line would come closer than this to an earlier stretch of the
    // road (seen from above) is refused and drawn again: the road is 9 wide, so two stretches
    // any closer would overlap. Points less than twice this far back along the road are its own
    // bend, not a return, and are not compared.
    float clearance = 10.0f;
    std::vector<Road*> roads;
    // The kind of each piece in `roads`, in order.
    std::vector<int> kinds;
    // Never replaced, only cleared and refilled, so holders of the reference stay current.
    PathRef path = std::make_shared<Path>();

    void Generate(int level, float length);

private:
    Road* AddRoad(int kind);
    // Whether the samples from `first` on keep `clearance` from every earlier stretch.
    bool KeepsClear(size_t first) const;
    // Takes back the last piece laid.
    void RemoveLast(size_t pathSize, int previousDirection);
    Vector3 GetDirection() const;
};

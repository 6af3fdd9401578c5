#pragma once
#include <string>

class Sword;
class TextMesh;

// What the walk-through and the sliced gate share: the value a gate draws when it is made, the
// label it shows, what passing it does to the sword, and the label's send-off.
namespace GateRule {
// From the shared generator: additive in 60 % of gates (±10, ±15 or ±20), otherwise a factor
// of ±2, ±3 or ±4 (a negative factor divides).
void Draw(bool& isAdd, int& value);
// "+10", "-15", "×3", "÷2".
std::string Label(bool isAdd, int value);
// What a dividing gate (value < 0) takes from power p: p / value + p, rounded half to even, so
// the power ends near p / |value|.
int DivideReduction(int power, int value);
// Adds, subtracts, multiplies or divides the sword's power; a reduction of the whole power
// fails the run.
void Apply(bool isAdd, int value, Sword& sword);
// The label swells to twice its size and fades out.
void TweenLabel(TextMesh* text);
}  // namespace GateRule

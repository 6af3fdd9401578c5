#pragma once
#include <iosfwd>

struct SimOptions;

// --replay FILE: plays a recorded session at its recorded frame times and checks that the trace
// and the exit line come out as recorded.
namespace Replay {
constexpr int kDiffers = 4;  // the exit code when they do not

int Run(const SimOptions& options, std::ostream& out, std::ostream& err);
}  // namespace Replay

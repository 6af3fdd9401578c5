#pragma once

class SimTrace;

// The runner's events in the simulator's trace:
//   "path"  {"pathIndex", "count", "x", "y", "z"}  when the character passes a path point
//   "swing" {"look", "lookTarget", "speed", "run"} when the swing or the run factor has moved
//           by 0.05 or more since the last line, or has come to rest
void WatchRunner(SimTrace& trace);

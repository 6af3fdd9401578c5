#pragma once
#include <iosfwd>

struct SimOptions;

// Runs the game headless as the options say; returns the exit code. Dumps and the final line go
// to `out`, errors to `err`; log lines go to the log's sink (standard error).
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);

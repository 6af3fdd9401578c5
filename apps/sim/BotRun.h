#pragma once
#include <iosfwd>
#include <memory>

class Bot;
struct SimOptions;

// The simulator's side of a bot: making it from the options, and its report and picture at
// the end. Exit codes as the simulator's: 2 for a file that cannot be written, 3 when the bot
// gave up before its levels were played.
namespace BotRun {
constexpr int kStopped = 3;

// Null without --bot. False (with the reason on `err`) when a report or plot file cannot be
// written, checked before the run so that a long run does not end in that.
bool Make(const SimOptions& options, std::unique_ptr<Bot>& bot, std::ostream& err);
// Frames to run: a bot playing levels runs until they are played, unless frames were given.
long long Frames(const SimOptions& options, long long frames);
// Writes the report and the picture; the exit code.
int Finish(const Bot& bot, const SimOptions& options, std::ostream& err);
}  // namespace BotRun

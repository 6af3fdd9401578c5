#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "tools/sim/bots/BotLedger.h"

struct SimOptions;

// Tuning sweeps: a grid of bots, seeds, spending and remote tuning values, every combination
// played for the grid's levels by its own simulator process, the results joined into one table,
// one summary and one picture. A grid:
//   {"levels": 200, "bots": ["aim"], "seeds": [1, 2], "spend": ["upgrades"],
//    "tuning": {"powerCost": ["1000", "2000"], "playerSpeed": ["6", "8"]}}
// Combinations are numbered from 1 in the order bots, spend, seeds, then the tuning fields as
// written, the last changing fastest. The outputs depend only on the combinations, never on how
// many ran at once or where.
namespace Sweep {
struct Combination {
    int index = 0;
    int levels = 0;
    std::string bot = "aim";
    std::string spend = "upgrades";
    uint32_t seed = 1;
    std::vector<std::pair<std::string, std::string>> tuning;  // field, value as text

    Json ToJson() const;
    static std::optional<Combination> FromJson(const Json& json, std::string& error);
    // "aim upgrades seed 1 powerCost=1000"
    std::string Label() const;
};

// What one combination's run gave.
struct Result {
    Combination combination;
    std::vector<BotLevelRow> rows;
    std::string stopped;  // why the bot gave up before its levels; empty when it did not

    Json ToJson() const;
    static std::optional<Result> FromJson(const Json& json, std::string& error);
};

// The combinations of a grid's text; empty with `error` for a malformed grid.
std::optional<std::vector<Combination>> ParseGrid(const std::string& text, std::string& error);

// The simulator's sweep modes; each returns the exit code.
int Run(const SimOptions& options, std::ostream& out, std::ostream& err);        // --sweep
int PrintJobs(const SimOptions& options, std::ostream& out, std::ostream& err);  // --sweep-jobs
int RunOne(const SimOptions& options, std::ostream& out, std::ostream& err);     // --sweep-one
int Merge(const SimOptions& options, std::ostream& out, std::ostream& err);      // --sweep-merge

// Writes levels.csv, summary.csv, summary.jsonl and sweep.svg into `dir` from results sorted
// by combination.
bool WriteOutputs(const std::string& dir, const std::vector<Result>& results, std::string& error);
}  // namespace Sweep

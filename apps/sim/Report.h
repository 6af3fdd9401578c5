#pragma once
#include <iosfwd>
#include <string>
#include <vector>

struct BotLevelRow;

// The balance report of a bot's run: one CSV row per level played, and one for the level the
// bot gave up on (finish "unfinished"; impassable 1 when it was tried at the maximum power).
// `level` is the number the top bar shows (the stored index + 1); prices of upgrades at their
// maximum are left empty.
namespace Report {
std::string CsvHeader();
std::string CsvRow(const BotLevelRow& row);
void WriteCsv(std::ostream& out, const std::vector<BotLevelRow>& rows,
              const BotLevelRow* givenUp = nullptr);
// Writes to `path`; false with `error` when the file cannot be written.
bool SaveCsv(const std::string& path, const std::vector<BotLevelRow>& rows, std::string& error,
             const BotLevelRow* givenUp = nullptr);
}  // namespace Report

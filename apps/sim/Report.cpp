/*
 * Turns a bot's level rows into CSV text under a fixed header. CsvRow adds its cells in the order
 * CsvHeader names them, so a column added to one must go to the same place in the other. SaveCsv
 * aims the same writing at a file.
 */
#include "Report.h"

#include <cstdio>
#include <fstream>
#include <ostream>

#include "platform/text/TextUtil.h"
#include "tools/sim/bots/BotLedger.h"

namespace {
// A price of -1 gives an empty cell, which keeps the columns after it in place.
std::string Price(int price) { return price < 0 ? std::string() : std::to_string(price); }

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}
}  // namespace

std::string Report::CsvHeader() {
    return "level,bonus,finish,attempts,fails,revives,score,factor,reward,multiplier,money,"
           "power_level,factor_level,swords,characters,game_seconds,power_price,factor_price,"
           "impassable";
}

std::string Report::CsvRow(const BotLevelRow& r) {
    std::string line;
    // The comma hangs on the line having text already; the first cell is a number, so empty cells
    // after it still get theirs.
    auto add = [&line](const std::string& cell) {
        if (!line.empty()) line += ',';
        line += cell;
    };
    // Widened before the addition: a stored 2147483647 gives 2147483648 instead of overflowing.
    add(std::to_string(int64_t(r.level) + 1));
    add(r.bonus ? "1" : "0");
    add(r.finish);
    for (int v : {r.attempts, r.fails, r.revives, r.score, r.factor, r.reward, r.multiplier,
                  r.money, r.powerLevel, r.factorLevel, r.swords, r.characters})
        add(std::to_string(v));
    add(Seconds(r.seconds));
    add(Price(r.powerPrice));
    add(Price(r.factorPrice));
    add(r.impassable ? "1" : "0");
    return line;
}

void Report::WriteCsv(std::ostream& out, const std::vector<BotLevelRow>& rows,
                      const BotLevelRow* givenUp) {
    out << CsvHeader() << '\n';
    for (const BotLevelRow& row : rows) out << CsvRow(row) << '\n';
    if (givenUp) out << CsvRow(*givenUp) << '\n';
}

bool Report::SaveCsv(const std::string& path, const std::vector<BotLevelRow>& rows,
                     std::string& error, const BotLevelRow* givenUp) {
    std::ofstream file(path, std::ios::trunc);
    if (file) WriteCsv(file, rows, givenUp);
    // A failed open skips the writing and ends here as well.
    if (!file) {
        error = Text::Escape(path, 400) + ": cannot be written";
        return false;
    }
    return true;
}

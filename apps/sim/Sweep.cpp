/*
 * Plays every combination of a grid of bots, spending, seeds and tuning, and turns the results
 * into tables and a chart. ParseGrid expands the grid into numbered combinations; Run plays each
 * in a child process of this same program, while PrintJobs prints the equivalent commands for the
 * user to run. Each child goes through RunOne, which writes one JSON line, and Merge gathers those
 * lines, puts them in order and hands them to WriteOutputs. That JSON is the contract between the
 * processes, so each ToJson and its FromJson must agree on keys and meaning.
 */
#include "Sweep.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "Report.h"
#include "ReportPlot.h"
#include "Sim.h"
#include "SimOptions.h"
#include "platform/text/TextFile.h"
#include "platform/text/TextUtil.h"
#include "tools/sim/bots/Bot.h"

// POSIX leaves this declaration to the program. Run passes it to posix_spawn so that the children
// get the parent's environment.
extern char** environ;

namespace {
// ParseGrid refuses a grid whose product is above this before it builds a single combination. Part
// files are named with six digits, which this limit just fits.
constexpr size_t kMaxCombinations = 100000;

// The keys here must match those in RowFromJson. A field added on one side only does not fail a
// merge: it quietly comes back as its fallback.
Json RowJson(const BotLevelRow& r) {
    Json unlocked = Json::Array();
    for (const std::string& id : r.unlocked) unlocked.Push(id);
    Json j = Json::Object();
    j.Set("level", r.level)
        .Set("bonus", r.bonus)
        .Set("finish", r.finish)
        .Set("attempts", r.attempts)
        .Set("fails", r.fails)
        .Set("revives", r.revives)
        .Set("score", r.score)
        .Set("factor", r.factor)
        .Set("reward", r.reward)
        .Set("multiplier", r.multiplier)
        .Set("money", r.money)
        .Set("powerLevel", r.powerLevel)
        .Set("factorLevel", r.factorLevel)
        .Set("swords", r.swords)
        .Set("characters", r.characters)
        .Set("seconds", r.seconds)
        .Set("powerPrice", r.powerPrice)
        .Set("factorPrice", r.factorPrice)
        .Set("maxPowerAttempts", r.maxPowerAttempts)
        .Set("impassable", r.impassable)
        .Set("unlocked", unlocked);
    return j;
}

// Tolerates missing keys, each with its own fallback, so result lines lacking some fields can
// still be merged.
BotLevelRow RowFromJson(const Json& j) {
    auto integer = [&j](const char* key, int fallback = 0) {
        const Json* v = j.Find(key);
        return v ? static_cast<int>(v->asInt64(fallback)) : fallback;
    };
    BotLevelRow r;
    r.level = integer("level");
    r.bonus = j.Find("bonus") && j.Find("bonus")->asBool();
    r.finish = j.Find("finish") ? j.Find("finish")->asString() : "";
    r.attempts = integer("attempts");
    r.fails = integer("fails");
    r.revives = integer("revives");
    r.score = integer("score");
    r.factor = integer("factor");
    r.reward = integer("reward");
    // The fallback is 1, not 0, because the totals multiply the reward by it: a row without the
    // key counts its reward once.
    r.multiplier = integer("multiplier", 1);
    r.money = integer("money");
    r.powerLevel = integer("powerLevel");
    r.factorLevel = integer("factorLevel");
    r.swords = integer("swords");
    r.characters = integer("characters");
    r.seconds = j.Find("seconds") ? j.Find("seconds")->asDouble() : 0.0;
    // A missing price becomes -1, which cannot be mistaken for a price of 0.
    r.powerPrice = integer("powerPrice", -1);
    r.factorPrice = integer("factorPrice", -1);
    r.maxPowerAttempts = integer("maxPowerAttempts");
    r.impassable = j.Find("impassable") && j.Find("impassable")->asBool();
    if (const Json* unlocked = j.Find("unlocked"))
        for (const Json& id : unlocked->items()) r.unlocked.push_back(id.asString());
    return r;
}

// Rounds to the given number of decimals: 3.14159 with 2 gives "3.14". The buffer holds 63
// characters and snprintf cuts off what is longer.
std::string Fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// For a shell: the text in single quotes, each quote in it closed, escaped and reopened.
std::string ShellQuote(const std::string& s) {
    // For example it's becomes 'it'\''s'. The JSON specs that PrintJobs prints are full of double
    // quotes, which a shell leaves alone inside single quotes.
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Quotes a cell only when a comma, quote or newline would break the row, and doubles the quotes
// inside: a"b,c becomes "a""b,c".
std::string CsvCell(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The tuning fields of all the results, in the order they first appear.
std::vector<std::string> TuningKeys(const std::vector<Sweep::Result>& results) {
    // The linear search keeps the order of first appearance, which a set would lose. That order
    // becomes the order of the tuning columns in both CSV files.
    std::vector<std::string> keys;
    for (const auto& r : results)
        for (const auto& [key, value] : r.combination.tuning)
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    return keys;
}

std::string TuningValue(const Sweep::Combination& c, const std::string& key) {
    for (const auto& [k, v] : c.tuning)
        if (k == key) return v;
    // A combination without this field gets an empty cell, so the columns stay aligned when merged
    // results do not all tune the same fields.
    return {};
}

// Levels played through; a level the bot gave up on has a row too ("unfinished").
long long Completed(const Sweep::Result& r) {
    long long n = 0;
    for (const BotLevelRow& row : r.rows) n += row.finish == "unfinished" ? 0 : 1;
    return n;
}

// The level (as the top bar shows it) the bot gave up on; 0 when it did not.
long long StoppedAt(const Sweep::Result& r) {
    if (r.stopped.empty()) return 0;
    // Row levels count from 0 and the shown ones from 1, so an unfinished row with level 11 gives
    // 12.
    for (const BotLevelRow& row : r.rows)
        if (row.finish == "unfinished") return row.level + 1;
    // Stopped with no unfinished row: the level after the last recorded one is taken, so 5 rows
    // give 6 and no rows give 1.
    return static_cast<long long>(r.rows.size()) + 1;
}

// Levels the bot could not pass even at the maximum power: the generator should not make them.
Json Impassable(const Sweep::Result& r) {
    Json levels = Json::Array();
    for (const BotLevelRow& row : r.rows)
        if (row.impassable) levels.Push(row.level + 1);
    return levels;
}

// Builds one line of summary.jsonl: the combination's own keys, then its totals and lists. The
// lists fails, money and reward run parallel to the rows, so the same position in each means the
// same level played.
Json SummaryJson(const Sweep::Result& r) {
    Json fails = Json::Array(), money = Json::Array(), reward = Json::Array();
    Json unlocks = Json::Object();
    double seconds = 0.0;
    for (const BotLevelRow& row : r.rows) {
        fails.Push(row.fails);
        money.Push(row.money);
        // Widened before multiplying, so that a large reward times its multiplier does not
        // overflow an int.
        reward.Push(static_cast<long long>(row.reward) * row.multiplier);
        for (const std::string& id : row.unlocked) unlocks.Set(id, row.level + 1);
        seconds += row.seconds;
    }
    Json j = r.combination.ToJson();
    // playSeconds is kept to hundredths: 12.3456 is scaled to 1234.56, rounded to 1235 and stored
    // as 12.35.
    j.Set("label", r.combination.Label())
        .Set("completed", Completed(r))
        .Set("stopped", r.stopped)
        .Set("stoppedAtLevel", r.stopped.empty() ? Json() : Json(StoppedAt(r)))
        .Set("impassable", Impassable(r))
        .Set("playSeconds", Json(std::round(seconds * 100.0) / 100.0))
        .Set("fails", fails)
        .Set("money", money)
        .Set("reward", reward)
        .Set("unlocks", unlocks);
    return j;
}

// The parts of the combinations' labels that some of them do not share, and those all share.
std::vector<std::string> Parts(const Sweep::Combination& c) {
    // Position matters: SplitLabels compares the parts of two combinations index by index, so bot,
    // spend and seed come first and the tuning follows in its stored order.
    std::vector<std::string> parts{"bot " + c.bot, "spend " + c.spend,
                                   "seed " + std::to_string(c.seed)};
    for (const auto& [key, value] : c.tuning) parts.push_back(key + "=" + value);
    return parts;
}

// Moves what all results have in common into `shared`, for the chart's title, and leaves the rest
// in `own`, one label per result in the same order. Two runs that differ only in seed give "bot
// aim, spend all" as shared and "seed 1" and "seed 2" as own. With a single result everything is
// shared and its own label is empty.
void SplitLabels(const std::vector<Sweep::Result>& results, std::vector<std::string>& own,
                 std::string& shared) {
    std::vector<std::vector<std::string>> parts;
    for (const auto& r : results) parts.push_back(Parts(r.combination));
    std::vector<bool> common(parts.empty() ? 0 : parts[0].size(), true);
    // A part stays common only while every result agrees with the first. A result with a different
    // number of parts clears all the positions, since they can no longer be compared, and then
    // each label is written out in full.
    for (const auto& p : parts)
        for (size_t i = 0; i < common.size(); ++i)
            common[i] = common[i] && p.size() == parts[0].size() && p[i] == parts[0][i];
    for (size_t i = 0; i < common.size(); ++i)
        if (common[i]) shared += (shared.empty() ? "" : ", ") + parts[0][i];
    for (const auto& p : parts) {
        std::string label;
        // The size test comes first because a result may have more parts than the first one, and
        // `common` is only as long as the first.
        for (size_t i = 0; i < p.size(); ++i)
            if (i >= common.size() || !common[i]) label += (label.empty() ? "" : " ") + p[i];
        own.push_back(label);
    }
}

// Money after each level, one line per combination.
void WriteSvg(std::ostream& out, const std::vector<Sweep::Result>& results) {
    std::vector<std::string> labels;
    std::string shared;
    SplitLabels(results, labels, shared);
    // The label starts with the combination's own number, not its place in the list, so the legend
    // agrees with the CSV files even when only some combinations were merged. A full label reads
    // like "3. seed 2 (stopped at 12)".
    for (size_t i = 0; i < results.size(); ++i) {
        labels[i] = std::to_string(results[i].combination.index) + ". " + labels[i];
        if (!results[i].stopped.empty())
            labels[i] += " (stopped at " + std::to_string(StoppedAt(results[i])) + ")";
    }
    size_t longest = 0;
    for (const std::string& label : labels) longest = std::max(longest, label.size());
    static const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e",
                                     "#17becf", "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22"};
    const double left = 80, top = 48, bottom = 56, right = 16;
    // About 7 pixels a character at 12 px.
    const double legendWidth = std::max(160.0, 50.0 + 7.0 * double(longest));
    // The legend's width is added here and taken off again for plotW, so the plot stays 760 wide
    // however long the labels are. A longest label of 40 characters gives a legend of 330 and a
    // picture of 80 + 760 + 16 + 330 = 1186.
    const double width = left + 760 + right + legendWidth;
    // The legend takes 20 pixels a row: 30 results need 48 + 56 + 600 = 704, while up to 21 still
    // fit in the minimum of 540.
    const double height = std::max(540.0, top + bottom + 20.0 * double(results.size()));
    const double plotW = width - left - right - legendWidth, plotH = height - top - bottom;
    // Both maxima start at 1, so results with no rows or no money still give axes of some length
    // and `y` does not divide by zero.
    size_t maxLevels = 1;
    double maxMoney = 1;
    for (const auto& r : results) {
        maxLevels = std::max(maxLevels, r.rows.size());
        for (const auto& row : r.rows) maxMoney = std::max(maxMoney, double(row.money));
    }
    double yStep = ReportPlot::TickStep(maxMoney);
    // The top of the axis is rounded up to a whole step, so the highest point lies on or below the
    // last grid line: 4300 with a step of 1000 gives 5000.
    double yTop = std::ceil(maxMoney / yStep) * yStep;
    double xStep = ReportPlot::TickStep(double(maxLevels));
    // Level 1 sits on the left edge and the last level on the right one. With 11 levels, level 6
    // is at 80 + 5 / 10 * 760 = 460. A single level has no span to divide by and stays on the left
    // edge.
    auto x = [&](double level) {
        return left + (maxLevels <= 1 ? 0.0 : (level - 1) / double(maxLevels - 1) * plotW);
    };
    // SVG's y grows downwards, so the value is subtracted from the plot's bottom edge: 0 lands on
    // the bottom, yTop on the top.
    auto y = [&](double v) { return top + plotH - v / yTop * plotH; };
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Fixed(width, 0) << "\" height=\""
        << Fixed(height, 0) << "\" viewBox=\"0 0 " << Fixed(width, 0) << ' ' << Fixed(height, 0)
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out << "<text x=\"" << Fixed(left, 1) << "\" y=\"28\" font-size=\"16\">"
        << ReportPlot::XmlEscape("Money after each level, " + std::to_string(results.size()) +
                                 " combinations" + (shared.empty() ? "" : " (" + shared + ")"))
        << "</text>\n";
    // The small tolerance keeps the top grid line when adding the step repeatedly has drifted
    // slightly past yTop.
    for (double v = 0; v <= yTop + 1e-9; v += yStep) {
        out << "<line x1=\"" << Fixed(left, 1) << "\" y1=\"" << Fixed(y(v), 1) << "\" x2=\""
            << Fixed(left + plotW, 1) << "\" y2=\"" << Fixed(y(v), 1)
            << "\" stroke=\"#e4e4e4\"/>\n";
        out << "<text x=\"" << Fixed(left - 6, 1) << "\" y=\"" << Fixed(y(v) + 4, 1)
            << "\" text-anchor=\"end\">" << Fixed(v, 0) << "</text>\n";
    }
    // Labels level 1, then the multiples of the step: a step of 10 gives 1, 10, 20 and not 1, 11,
    // 21. A step of 1 simply counts up.
    for (double level = 1; level <= double(maxLevels) + 1e-9;
         level = level == 1 && xStep > 1 ? xStep : level + xStep) {
        out << "<text x=\"" << Fixed(x(level), 1) << "\" y=\"" << Fixed(top + plotH + 18, 1)
            << "\" text-anchor=\"middle\">" << Fixed(level, 0) << "</text>\n";
    }
    out << "<text x=\"" << Fixed(left + plotW / 2, 1) << "\" y=\"" << Fixed(height - 12, 1)
        << "\" text-anchor=\"middle\">level</text>\n";
    out << "<rect x=\"" << Fixed(left, 1) << "\" y=\"" << Fixed(top, 1) << "\" width=\""
        << Fixed(plotW, 1) << "\" height=\"" << Fixed(plotH, 1)
        << "\" fill=\"none\" stroke=\"#888888\"/>\n";
    for (size_t i = 0; i < results.size(); ++i) {
        const auto& r = results[i];
        // The thirteenth result (i = 12) takes the third colour with the dash "4 3", and results
        // 21 to 30 are dashed "6 3". The legend line below uses the same pair, which is what ties
        // it to its curve.
        const char* colour = kColours[i % 10];
        // Past ten combinations the colours repeat, dashed.
        std::string dash = i >= 10
                               ? " stroke-dasharray=\"" + std::to_string(2 + 2 * (i / 10)) + " 3\""
                               : std::string();
        out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.5\"" << dash
            << " points=\"";
        // A point's x is its place among the rows, not the row's level field, in keeping with
        // maxLevels, which counts rows too.
        for (size_t k = 0; k < r.rows.size(); ++k)
            out << (k ? " " : "") << Fixed(x(double(k + 1)), 1) << ','
                << Fixed(y(r.rows[k].money), 1);
        out << "\"/>\n";
        double ly = top + 8 + 20.0 * double(i);
        double lx = left + plotW + 16;
        out << "<line x1=\"" << Fixed(lx, 1) << "\" y1=\"" << Fixed(ly, 1) << "\" x2=\""
            << Fixed(lx + 24, 1) << "\" y2=\"" << Fixed(ly, 1) << "\" stroke=\"" << colour
            << "\" stroke-width=\"2\"" << dash << "/>\n";
        const std::string& text = labels[i];
        out << "<text x=\"" << Fixed(lx + 30, 1) << "\" y=\"" << Fixed(ly + 4, 1) << "\">"
            << ReportPlot::XmlEscape(text) << "</text>\n";
    }
    out << "</svg>\n";
}

// On failure `text` is left as it was and `error` starts with the path, so callers only put the
// option's name before it. Grids are read with the default limit; results and logs, which can grow
// long, are given 1 GiB.
bool ReadFile(const std::string& path, std::string& text, std::string& error,
              size_t maxBytes = TextFile::kContentMaxBytes) {
    std::string why;
    std::optional<std::string> read = TextFile::Read(path, maxBytes, &why);
    if (!read) {
        error = path + ": " + (why.empty() ? "cannot be read" : why);
        return false;
    }
    text = std::move(*read);
    return true;
}

// On Linux this link names the running executable. argv[0] may be a bare command name, which
// posix_spawn would not look up in PATH, so it serves only when the link cannot be read.
std::string SelfPath(const std::string& fallback) {
    std::error_code ignored;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return self.empty() ? fallback : self.string();
}
}  // namespace

// Serves both as the argument of --sweep-one and as the base of a result's line. The seed is
// widened because it can be as large as 4294967295.
Json Sweep::Combination::ToJson() const {
    Json values = Json::Object();
    for (const auto& [key, value] : tuning) values.Set(key, value);
    Json j = Json::Object();
    j.Set("combination", index)
        .Set("levels", levels)
        .Set("bot", bot)
        .Set("spend", spend)
        .Set("seed", static_cast<long long>(seed))
        .Set("tuning", values);
    return j;
}

// Checks a spec from the command line or from a result file. All five required keys are tested
// before any value is used, and each pointer is tested before it is followed, so the order within
// the condition matters.
std::optional<Sweep::Combination> Sweep::Combination::FromJson(const Json& j, std::string& error) {
    Combination c;
    const Json* index = j.Find("combination");
    const Json* levels = j.Find("levels");
    const Json* bot = j.Find("bot");
    const Json* spend = j.Find("spend");
    const Json* seed = j.Find("seed");
    BotSpend ignored;
    if (!index || !index->isInteger() || !levels || !levels->isInteger() || levels->asInt64() < 1 ||
        !bot || !BotSettings::KnownName(bot->asString()) || !spend ||
        !BotSettings::ParseSpend(spend->asString(), ignored) || !seed || !seed->isInteger() ||
        seed->asInt64() < 0 || seed->asInt64() > 0xffffffffLL) {
        error = "a combination needs combination, levels, bot, spend and seed: " + j.Dump();
        return std::nullopt;
    }
    c.index = static_cast<int>(index->asInt64());
    // A level count above ParseGrid's limit is lowered to it, not refused: 5000000 becomes
    // 1000000. Taking the minimum before the cast also keeps a huge value from wrapping in an int.
    c.levels = static_cast<int>(std::min<int64_t>(levels->asInt64(), 1000000));
    c.bot = bot->asString();
    c.spend = spend->asString();
    c.seed = static_cast<uint32_t>(seed->asInt64());
    // Tuning may be left out. Keys and items are parallel lists, and their order is kept for the
    // labels and columns.
    if (const Json* tuning = j.Find("tuning"))
        for (size_t i = 0; i < tuning->size(); ++i)
            c.tuning.emplace_back(tuning->keys()[i], tuning->items()[i].asString());
    return c;
}

std::string Sweep::Combination::Label() const {
    std::string label = bot + " " + spend + " seed " + std::to_string(seed);
    for (const auto& [key, value] : tuning) label += " " + key + "=" + value;
    return label;
}

// The result is the combination's own object with two keys added, not nested in it, which is why
// Result::FromJson can pass the same object to Combination::FromJson.
Json Sweep::Result::ToJson() const {
    Json rowsJson = Json::Array();
    for (const BotLevelRow& row : rows) rowsJson.Push(RowJson(row));
    Json j = combination.ToJson();
    j.Set("stopped", stopped).Set("rows", rowsJson);
    return j;
}

std::optional<Sweep::Result> Sweep::Result::FromJson(const Json& j, std::string& error) {
    std::optional<Combination> c = Combination::FromJson(j, error);
    if (!c) return std::nullopt;
    const Json* rows = j.Find("rows");
    // The list must be there but may be empty: a run without a single row is still a result.
    if (!rows || !rows->isArray()) {
        error = "combination " + std::to_string(c->index) + " has no rows";
        return std::nullopt;
    }
    Result r;
    r.combination = std::move(*c);
    if (const Json* stopped = j.Find("stopped")) r.stopped = stopped->asString();
    for (const Json& row : rows->items()) r.rows.push_back(RowFromJson(row));
    return r;
}

// Validates the whole grid first and then builds the full product. Returns nothing, with `error`
// set, at the first bad value. Only "levels" is required; the other keys have defaults.
std::optional<std::vector<Sweep::Combination>> Sweep::ParseGrid(const std::string& text,
                                                                std::string& error) {
    JsonError jsonError;
    std::optional<Json> grid = Json::Parse(text, &jsonError);
    if (!grid || !grid->isObject()) {
        error = grid ? "a grid is a JSON object" : jsonError.ToString();
        return std::nullopt;
    }
    // Unknown keys are errors so that a misspelt one, such as "seed" for "seeds", does not
    // silently leave the default in place.
    for (const std::string& key : grid->keys()) {
        if (key != "levels" && key != "bots" && key != "seeds" && key != "spend" &&
            key != "tuning") {
            error =
                "unknown key \"" + Text::Escape(key) + "\" (levels, bots, seeds, spend, tuning)";
            return std::nullopt;
        }
    }
    const Json* levels = grid->Find("levels");
    if (!levels || !levels->isInteger() || levels->asInt64() < 1 || levels->asInt64() > 1000000) {
        error = "\"levels\" must be a level count from 1 to 1000000";
        return std::nullopt;
    }
    // A list of texts, or the default when the key is absent.
    auto texts = [&](const char* key, std::vector<std::string> fallback,
                     bool (*valid)(const std::string&), const char* expected,
                     std::vector<std::string>& out) {
        const Json* list = grid->Find(key);
        if (!list) {
            out = std::move(fallback);
            return true;
        }
        // An empty list is not read as the default: a single empty axis would make the whole
        // product zero.
        if (!list->isArray() || list->size() == 0) {
            error = std::string("\"") + key + "\" must be a list of " + expected;
            return false;
        }
        for (const Json& item : list->items()) {
            if (!item.isString() || !valid(item.asString())) {
                error =
                    std::string("\"") + key + "\": expected " + expected + ", got " + item.Dump();
                return false;
            }
            out.push_back(item.asString());
        }
        return true;
    };
    std::vector<std::string> bots, spends;
    if (!texts("bots", {"aim"}, &BotSettings::KnownName, "bot names (idle, hold, sweep, aim)",
               bots) ||
        !texts(
            "spend", {"upgrades"},
            [](const std::string& s) {
                BotSpend ignored;
                return BotSettings::ParseSpend(s, ignored);
            },
            "none, upgrades or all", spends))
        return std::nullopt;
    std::vector<uint32_t> seeds{1};
    // The default seed 1 applies only when the key is absent; a given list replaces it.
    if (const Json* list = grid->Find("seeds")) {
        seeds.clear();
        if (!list->isArray() || list->size() == 0) {
            error = "\"seeds\" must be a list of seeds";
            return std::nullopt;
        }
        for (const Json& item : list->items()) {
            if (!item.isInteger() || item.asInt64() < 0 || item.asInt64() > 0xffffffffLL) {
                error = "\"seeds\": expected seeds from 0 to 4294967295, got " + item.Dump();
                return std::nullopt;
            }
            seeds.push_back(static_cast<uint32_t>(item.asInt64()));
        }
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> tuning;
    if (const Json* fields = grid->Find("tuning")) {
        if (!fields->isObject()) {
            error = "\"tuning\" must be an object of field name -> list of values as text";
            return std::nullopt;
        }
        for (size_t i = 0; i < fields->size(); ++i) {
            const std::string& key = fields->keys()[i];
            const Json& list = fields->items()[i];
            std::vector<std::string> values;
            for (const Json& item : list.items()) {
                if (!item.isString()) {
                    error = "\"tuning\": " + Text::Escape(key) +
                            ": values are text, as remote tuning gives "
                            "them (\"1000\", not 1000), got " +
                            item.Dump();
                    return std::nullopt;
                }
                values.push_back(item.asString());
            }
            if (!list.isArray() || values.empty()) {
                error = "\"tuning\": " + Text::Escape(key) + " must be a list of values as text";
                return std::nullopt;
            }
            tuning.emplace_back(key, std::move(values));
        }
    }
    // The product is checked after each tuning field, and the loop stops once past the limit, so
    // further fields cannot drive it on to an overflow.
    size_t count = bots.size() * spends.size() * seeds.size();
    for (const auto& field : tuning) {
        count *= field.second.size();
        if (count > kMaxCombinations) break;
    }
    if (count > kMaxCombinations) {
        error = "more than " + std::to_string(kMaxCombinations) + " combinations";
        return std::nullopt;
    }
    std::vector<Combination> combinations;
    for (size_t n = 0; n < count; ++n) {
        // n as a mixed-radix number, the last tuning field its lowest digit.
        size_t rest = n;
        Combination c;
        // Numbering starts at 1 and follows the order of the lists in the grid. It names the part
        // file and sorts the results, so editing the grid can give a combination another number.
        c.index = static_cast<int>(n + 1);
        c.levels = static_cast<int>(levels->asInt64());
        c.tuning.resize(tuning.size());
        // Each axis takes its digit with % and passes on the rest with /. With 2 bots, 1 spend, 3
        // seeds and one field of 2 values, n = 7 gives the second value (rest 3), the first seed
        // (rest 1), the only spend (rest 1) and the second bot. Tuning therefore changes fastest
        // and the bot slowest.
        for (size_t f = tuning.size(); f-- > 0;) {
            const auto& values = tuning[f].second;
            c.tuning[f] = {tuning[f].first, values[rest % values.size()]};
            rest /= values.size();
        }
        c.seed = seeds[rest % seeds.size()];
        rest /= seeds.size();
        c.spend = spends[rest % spends.size()];
        rest /= spends.size();
        c.bot = bots[rest % bots.size()];
        combinations.push_back(std::move(c));
    }
    return combinations;
}

// Plays one combination in this process and writes its result as a single line. Returns 2 for a
// bad spec and 0 both for a finished run and for one where the bot stopped, since stopping is a
// result and not a failure; other codes from RunSim are passed on.
int Sweep::RunOne(const SimOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<Json> spec = Json::Parse(options.sweepOne);
    std::optional<Combination> c =
        spec ? Combination::FromJson(*spec, error) : std::optional<Combination>();
    if (!c) {
        err << "sabre-sim: --sweep-one " << (spec ? error : "expects one combination as JSON")
            << "\n";
        return 2;
    }
    // Starts from fresh options, so of the command line only the services carry over and the spec
    // decides the rest. FromJson has already accepted the spend text, so the result of ParseSpend
    // needs no check.
    SimOptions run;
    run.bot.name = c->bot;
    run.bot.levels = c->levels;
    BotSettings::ParseSpend(c->spend, run.bot.spend);
    run.bot.seed = c->seed;
    run.services = options.services;
    // The tuning is handed over as remote config text. This comes after the services are copied,
    // as the copy would otherwise overwrite it.
    if (!c->tuning.empty()) {
        Json remote = Json::Object();
        for (const auto& [key, value] : c->tuning) remote.Set(key, value);
        run.services.remoteConfigText = remote.Dump();
        run.services.remoteConfigOrigin = "sweep tuning";
    }
    Result result;
    result.combination = *c;
    // RunSim fills the rows through this pointer, so `result` has to outlive the call.
    run.rowsOut = &result.rows;
    // The simulator's own output is kept out of `out`, which must carry nothing but the JSON line
    // that Merge parses. Its messages are held back until the exit code tells what they are.
    std::ostringstream ignored, messages;
    int code = RunSim(run, ignored, messages);
    if (code != 0 && code != 3) {
        err << messages.str();
        return code;
    }
    // Code 3 means the bot stopped, and the message becomes the reason. Trailing newlines go, then
    // the program's prefix of 11 characters, but only where it stands at the very start.
    if (code == 3) {
        result.stopped = messages.str();
        while (!result.stopped.empty() && result.stopped.back() == '\n') result.stopped.pop_back();
        if (result.stopped.rfind("sabre-sim: ", 0) == 0) result.stopped.erase(0, 11);
    }
    out << result.ToJson().Dump() << '\n';
    out.flush();
    return 0;
}

// Prints the commands instead of running them. Each spec is complete in itself, so the lines can
// run in any order or on several machines, and their outputs can then be given to --sweep-merge.
int Sweep::PrintJobs(const SimOptions& options, std::ostream& out, std::ostream& err) {
    std::string text, error;
    if (!ReadFile(options.sweepJobsGrid, text, error)) {
        err << "sabre-sim: --sweep-jobs " << error << "\n";
        return 2;
    }
    auto combinations = ParseGrid(text, error);
    if (!combinations) {
        err << "sabre-sim: --sweep-jobs " << options.sweepJobsGrid << ": " << error << "\n";
        return 2;
    }
    for (const Combination& c : *combinations)
        out << ShellQuote(options.program) << " --sweep-one " << ShellQuote(c.ToJson().Dump())
            << '\n';
    return 0;
}

// Plays the grid with at most `jobs` children at a time and merges their part files at the end.
// Returns 2 when the grid or folder is unusable or any combination fails, and otherwise what Merge
// returns.
int Sweep::Run(const SimOptions& options, std::ostream& out, std::ostream& err) {
    std::string text, error;
    if (!ReadFile(options.sweepGrid, text, error)) {
        err << "sabre-sim: --sweep " << error << "\n";
        return 2;
    }
    auto combinations = ParseGrid(text, error);
    if (!combinations) {
        err << "sabre-sim: --sweep " << options.sweepGrid << ": " << error << "\n";
        return 2;
    }
    std::filesystem::path parts = std::filesystem::path(options.outDir) / "parts";
    std::error_code made;
    std::filesystem::create_directories(parts, made);
    if (made || !std::filesystem::is_directory(parts)) {
        err << "sabre-sim: --out " << options.outDir << ": cannot make the folder\n";
        return 2;
    }
    // hardware_concurrency may return 0 when the count is unknown; at least one job is needed, or
    // the loop below would start nothing.
    int jobs = options.jobs > 0
                   ? options.jobs
                   : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Child processes, not threads: the game's state lives in single objects (the store, the
    // clock, input, the scene), one set per process.
    std::string self = SelfPath(options.program);
    // The pointers lead into `combinations`, which must not be resized while children run.
    std::map<pid_t, const Combination*> running;
    std::vector<std::string> failures;
    size_t next = 0;
    // Combination 42 gets "000042.json"; the zeros make the names sort in number order.
    auto partPath = [&](const Combination& c) {
        char name[32];
        std::snprintf(name, sizeof name, "%06d.json", c.index);
        return (parts / name).string();
    };
    // Each round fills the free places and then waits for one child to end, so a long combination
    // does not hold up the others.
    while (next < combinations->size() || !running.empty()) {
        while (next < combinations->size() && static_cast<int>(running.size()) < jobs) {
            const Combination& c = (*combinations)[next++];
            std::string path = partPath(c), spec = c.ToJson().Dump();
            // The child's standard output goes straight to its part file. O_TRUNC empties a file
            // left by an earlier sweep, so old results do not mix with new ones.
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, path.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // The game's log lines beside it, shown when the combination fails.
            std::string log = path.substr(0, path.size() - 4) + "log";
            // Cutting four characters drops "json" but keeps the dot, so 000042.json is paired
            // with 000042.log.
            posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
            // argv points into these strings, so they must live until posix_spawn returns, and the
            // list must end with a null pointer.
            std::vector<std::string> args{self, "--sweep-one", spec};
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            pid_t pid = 0;
            int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&actions);
            // posix_spawn returns an error number directly and leaves errno out of it. A failed
            // start is noted and the loop goes on, so the final report covers all the failures.
            if (failed) {
                failures.push_back("combination " + std::to_string(c.index) + ": cannot start " +
                                   self);
                continue;
            }
            running[pid] = &c;
        }
        // Reached with nothing running only when no combinations are left and the last starts
        // failed; there is no child to wait for.
        if (running.empty()) break;
        int status = 0;
        pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        auto it = running.find(done);
        // waitpid(-1) reports any child of this process, so one that was not started here is
        // passed over.
        if (it == running.end()) continue;
        // Being killed by a signal counts as a failure as well as a non-zero exit code. The log is
        // quoted in the message; if it cannot be read, the message simply ends without it.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::string log;
            std::string path = partPath(*it->second);
            ReadFile(path.substr(0, path.size() - 4) + "log", log, error, size_t(1) << 30);
            failures.push_back("combination " + std::to_string(it->second->index) + " (" +
                               it->second->Label() + ") failed:\n" + log);
        }
        running.erase(it);
    }
    // One failure is enough to skip the merge, so the tables are not written from an incomplete
    // grid. The part files and logs stay in the folder.
    if (!failures.empty()) {
        for (const std::string& f : failures) err << "sabre-sim: --sweep: " << f << "\n";
        return 2;
    }
    // From here the work is the same as --sweep-merge on the part files, so a sweep run here and
    // one run from printed jobs take the same path to their outputs.
    SimOptions merge = options;
    merge.sweepMerge.clear();
    for (const Combination& c : *combinations) merge.sweepMerge.push_back(partPath(c));
    return Merge(merge, out, err);
}

// Accepts files with any number of result lines, so part files may be joined together beforehand.
// A single bad line stops the merge before any output is written.
int Sweep::Merge(const SimOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<Result> results;
    for (const std::string& path : options.sweepMerge) {
        std::string text, error;
        if (!ReadFile(path, text, error, size_t(1) << 30)) {
            err << "sabre-sim: --sweep-merge " << error << "\n";
            return 2;
        }
        std::istringstream lines(text);
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            // Blank lines are skipped but still counted, so the number in an error message matches
            // the line in the file.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            JsonError jsonError;
            std::optional<Json> json = Json::Parse(line, &jsonError);
            std::optional<Result> result =
                json ? Result::FromJson(*json, error) : std::optional<Result>();
            if (!result) {
                err << "sabre-sim: --sweep-merge " << path << ":" << number << ": "
                    << (json ? error : jsonError.ToString()) << "\n";
                return 2;
            }
            results.push_back(std::move(*result));
        }
    }
    if (results.empty()) {
        err << "sabre-sim: --sweep-merge: no combination's result in the files given\n";
        return 2;
    }
    // Sorting makes the outputs independent of the order in which files were given or jobs
    // finished, and puts equal numbers side by side for the check below.
    std::sort(results.begin(), results.end(), [](const Result& a, const Result& b) {
        return a.combination.index < b.combination.index;
    });
    for (size_t i = 1; i < results.size(); ++i) {
        // A repeated number means a file given twice or results from different grids mixed
        // together; both would spoil the tables.
        if (results[i].combination.index == results[i - 1].combination.index) {
            err << "sabre-sim: --sweep-merge: combination " << results[i].combination.index
                << " is given twice\n";
            return 2;
        }
    }
    std::string error;
    if (!WriteOutputs(options.outDir, results, error)) {
        err << "sabre-sim: --out " << error << "\n";
        return 2;
    }
    int stopped = 0;
    for (const Result& r : results) stopped += r.stopped.empty() ? 0 : 1;
    out << Json::Object()
               .Set("combinations", static_cast<long long>(results.size()))
               .Set("stopped", stopped)
               .Set("out", options.outDir)
               .Dump()
        << '\n';
    return 0;
}

// Writes levels.csv with a row per level played, summary.csv and summary.jsonl with an entry per
// combination, and sweep.svg. Existing files of these names are replaced.
bool Sweep::WriteOutputs(const std::string& dir, const std::vector<Result>& results,
                         std::string& error) {
    // The error code is not looked at here: if the folder is not there, opening the first file
    // fails and reports its path.
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    std::vector<std::string> keys = TuningKeys(results);
    auto open = [&](const char* name, std::ofstream& file) {
        std::string path = (std::filesystem::path(dir) / name).string();
        file.open(path, std::ios::trunc | std::ios::binary);
        if (!file) error = path + ": cannot be written";
        return static_cast<bool>(file);
    };

    std::ofstream levels, summaryCsv, summaryJson, svg;
    // All four are opened before anything is written, and || stops at the first failure, so
    // `error` names the file that failed.
    if (!open("levels.csv", levels) || !open("summary.csv", summaryCsv) ||
        !open("summary.jsonl", summaryJson) || !open("sweep.svg", svg))
        return false;
    // Both tables begin with the same columns, so their rows can be matched by combination. The
    // cells below must be built in exactly this order.
    std::string prefix = "combination,bot,spend,seed";
    for (const std::string& key : keys) prefix += "," + CsvCell(key);
    levels << prefix << ",unlocked," << Report::CsvHeader() << '\n';
    summaryCsv << prefix
               << ",levels,completed,stopped_at_level,impassable_levels,fails,revives,final_money,"
                  "reward_paid,"
                  "play_seconds,unlocked\n";
    for (const Result& r : results) {
        const Combination& c = r.combination;
        std::string cells = std::to_string(c.index) + "," + CsvCell(c.bot) + "," +
                            CsvCell(c.spend) + "," + std::to_string(c.seed);
        for (const std::string& key : keys) cells += "," + CsvCell(TuningValue(c, key));
        long long fails = 0, revives = 0, paid = 0;
        double seconds = 0.0;
        int unlocked = 0;
        for (const BotLevelRow& row : r.rows) {
            // The ids are joined with spaces to stay in one cell; levels.csv lists them, while
            // summary.csv only counts them.
            std::string ids;
            for (const std::string& id : row.unlocked) ids += (ids.empty() ? "" : " ") + id;
            levels << cells << "," << CsvCell(ids) << "," << Report::CsvRow(row) << '\n';
            fails += row.fails;
            revives += row.revives;
            paid += static_cast<long long>(row.reward) * row.multiplier;
            seconds += row.seconds;
            unlocked += static_cast<int>(row.unlocked.size());
        }
        std::string impassable;
        Json impassableLevels = Impassable(r);
        for (const Json& level : impassableLevels.items())
            impassable += (impassable.empty() ? "" : " ") + std::to_string(level.asInt64());
        // The stop level is an empty cell for a run that was not stopped. Final money comes from
        // the last row, and is 0 when there are no rows.
        summaryCsv << cells << "," << c.levels << "," << Completed(r) << ","
                   << (r.stopped.empty() ? std::string() : std::to_string(StoppedAt(r))) << ","
                   << impassable << "," << fails << "," << revives << ","
                   << (r.rows.empty() ? 0 : r.rows.back().money) << "," << paid << ","
                   << Fixed(seconds, 2) << "," << unlocked << '\n';
        summaryJson << SummaryJson(r).Dump() << '\n';
    }
    WriteSvg(svg, results);
    // Stream errors stick, so one check after the flush also catches a write that failed earlier,
    // for instance on a full disk.
    for (std::ofstream* file : {&levels, &summaryCsv, &summaryJson, &svg}) {
        file->flush();
        if (!*file) {
            error = dir + ": a file could not be written whole";
            return false;
        }
    }
    return true;
}

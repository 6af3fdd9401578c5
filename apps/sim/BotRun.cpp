/*
 * Covers what a simulator run with a bot needs before and after its frames. Make checks the output
 * files and creates the bot, Frames decides how long the run may last, and Finish writes the
 * reports and turns the bot's results into an exit code.
 */
#include "BotRun.h"

#include <climits>
#include <fstream>
#include <ostream>

#include "Report.h"
#include "ReportPlot.h"
#include "SimOptions.h"
#include "platform/text/TextUtil.h"
#include "tools/sim/bots/Bot.h"

namespace {
const char* SpendName(BotSpend spend) {
    switch (spend) {
        case BotSpend::None:
            return "none";
        case BotSpend::Upgrades:
            return "upgrades";
        case BotSpend::All:
            return "all";
    }
    return "";
}
}  // namespace

bool BotRun::Make(const SimOptions& options, std::unique_ptr<Bot>& bot, std::ostream& err) {
    bot.reset();
    // Opening the files now shows an unwritable path before a long run instead of after it; it
    // also empties files that exist.
    for (const std::string* file : {&options.reportFile, &options.plotFile}) {
        if (file->empty() || std::ofstream(*file, std::ios::trunc)) continue;
        err << "sabre-sim: " << Text::Escape(*file, 400) << ": cannot be written\n";
        return false;
    }
    if (!options.bot.name.empty()) bot = std::make_unique<Bot>(options.bot);
    return true;
}

long long BotRun::Frames(const SimOptions& options, long long frames) {
    // With a level goal and no frame count given, the bot's levels end the run, not the frames.
    if (!options.bot.name.empty() && options.bot.levels > 0 && !options.frames) return LLONG_MAX;
    return frames;
}

int BotRun::Finish(const Bot& bot, const SimOptions& options, std::ostream& err) {
    // The reports are saved before the failure checks below, so a run that stopped early still
    // leaves its rows.
    const auto& rows = bot.ledger().rows();
    std::string error;
    if (!options.reportFile.empty() &&
        !Report::SaveCsv(options.reportFile, rows, error, bot.ledger().givenUp())) {
        err << "sabre-sim: --report " << error << "\n";
        return 2;
    }
    std::string title = "bot " + options.bot.name + ", spend " + SpendName(options.bot.spend) +
                        ", " + std::to_string(rows.size()) + " levels";
    if (!options.plotFile.empty() && !ReportPlot::SaveSvg(options.plotFile, rows, title, error)) {
        err << "sabre-sim: --plot " << error << "\n";
        return 2;
    }
    if (!bot.failure().empty()) {
        err << "sabre-sim: " << bot.failure() << " (" << rows.size() << " levels played)\n";
        return kStopped;
    }
    if (options.bot.levels > 0 && bot.levelsPlayed() < options.bot.levels) {
        err << "sabre-sim: the frames ran out after " << rows.size() << " of " << options.bot.levels
            << " levels\n";
        return kStopped;
    }
    return 0;
}

#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameState.h"
#include "platform/services/ServicesOptions.h"
#include "tools/sim/bots/Bot.h"

// The simulator's command line.
struct SimOptions {
    std::string saveDir;  // empty: a fresh temporary folder, removed at exit
    std::vector<std::pair<std::string, int32_t>> sets;
    bool dumpStore = false;
    float dt = 1.0f / 60.0f;
    std::optional<long long> frames;  // from --frames or --seconds
    std::optional<GameState> until;
    std::string inputFile;  // "-": standard input
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string language = "en";
    bool adsOff = false;  // --ads off: the no-ads flag is stored
    std::string traceFile;
    bool dumpUi = false;
    bool dumpLevel = false;  // the built level as one JSON object at exit
    bool help = false;
    ServicesOptions services;
    BotSettings bot;         // --bot and what goes with it
    std::string reportFile;  // --report: one CSV row per level the bot played
    std::string plotFile;    // --plot: the report as an SVG picture
    std::string replayFile;  // --replay: a recorded session, played back and checked
    // Sweeps: a grid of bots, seeds, spending and tuning played combination by combination.
    std::string sweepGrid;                // --sweep GRID.json (with --out)
    std::string sweepJobsGrid;            // --sweep-jobs GRID.json: one command per combination
    std::vector<std::string> sweepMerge;  // --sweep-merge FILE...: their outputs (with --out)
    std::string sweepOne;                 // --sweep-one SPEC: one combination, one JSON line
    std::string outDir;                   // --out DIR
    int jobs = 0;                         // --jobs N; 0: every core
    std::string program = "sabre-sim";    // argv[0], for the commands a sweep runs
    // Filled with the bot's rows at the end (the sweeps' own runs).
    std::vector<BotLevelRow>* rowsOut = nullptr;

    // False with `error` for an unknown option or a bad value.
    static bool Parse(int argc, char** argv, SimOptions& out, std::string& error);
    static const char* Usage();
};

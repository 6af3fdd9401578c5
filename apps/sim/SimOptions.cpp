/*
 * Turns the command line into a SimOptions. Parse walks the arguments once, checking each value as
 * it is read and storing it in `out`, then settles what depends on several options together:
 * seconds become frames, and combinations that cannot work are refused. The first problem sets
 * `error` and ends the parse with false. Throughout, an empty string or list means that the option
 * was not given, which is why empty values are turned away. The ranges and names in the messages
 * are repeated by hand in the usage text and must be changed with it.
 */
#include "SimOptions.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Text.h"
#include "tools/CommandLine.h"

namespace {
// Past any run anyone waits for; they keep the frame count and the clock far from overflow.
constexpr double kMaxSeconds = 1e6;
// It also limits the frames worked out from --seconds: 1000000 s at a frame time of 0.0001 s would
// be about 10000000000 frames.
constexpr long long kMaxFrames = 1000000000;

// Splits at the first 'x': "1080x1920" gives "1080" and "1920". Both numbers must be from 1 to
// 16384, and the outputs are written after both have passed, so a bad size leaves the defaults as
// they were.
bool ParseScreen(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto w = Text::ParseInt(text.substr(0, x));
    auto h = Text::ParseInt(text.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384) return false;
    width = *w;
    height = *h;
    return true;
}
}  // namespace

const char* SimOptions::Usage() {
    // A raw string: line breaks and spaces are printed exactly as they stand here, so the columns
    // are lined up by hand. It starts right after the bracket to avoid an empty first line.
    return R"(sabre-sim: the game without a window, at a fixed frame time.
  --save DIR              progress store folder (default: a fresh temporary one)
  --set KEY=VALUE         store a whole number before the scene starts (repeatable)
  --dump-store            print the store as one JSON object at exit
  --dt SECONDS            frame time (default 1/60)
  --seconds S | --frames N   how long to run (default 10 s; with --until, at most 600 s)
  --until STATE           stop when the game state becomes STATE (Menu, Run, Fail, ...)
  --input FILE            input script ('-' for standard input): 'T down X Y', 'T move X Y',
                          'T up', 'T press Owner/name', 'T key K'; T in seconds, '#' comments
  --screen WxH            screen size in pixels (default 1080x1920)
  --lang CODE             device language (default en)
  --remote-config FILE    remote tuning values, a JSON object of field name -> text
  --publisher-init FRAMES|never   frames until the publisher kit and ads initialise (default 1)
  --ads earn|close|fail|none|off  how ads answer; off stores the no-ads flag
  --ad-min-level N        no interstitial below this level index (default 2: none before the third)
  --ad-interval S         seconds at least between two interstitials (default 60; 0: unpaced)
  --analytics-log FILE    the services' JSON lines
  --trace FILE            JSON lines of state changes, screens, power, score and money
  --dump-ui               print every UI node as a JSON line at exit
  --dump-level            print the current level (stages, road, path) as one JSON object at exit
  --bot idle|hold|sweep|aim   a player at the pointer: idle never touches, hold runs without
                          swinging, sweep swings from side to side, aim steers for gates, blocks
                          and obstacles and stops the finish's meters in their best zones; all but
                          idle play the screens between runs (not with --input)
  --levels N              with --bot: play N levels through the whole loop, then stop
  --spend none|upgrades|all   what the bot buys in the menu when it can afford it: nothing, the
                          upgrades and fever, or those and the shops' products (default upgrades)
  --bot-seed N            seed of the bot's own random choices (default 1)
  --stuck-seconds S       seconds on one screen before the bot gives up (default 60)
  --report FILE           with --bot: one CSV row per level played
  --plot FILE             with --bot: money, reward and upgrade prices over the levels, as SVG
  --replay FILE           play a session recorded by `sabre --record FILE` at its recorded frame
                          times and check that the trace and the final line come out as they
                          did (with --trace, --dump-store and --analytics-log)
  --sweep GRID.json --out DIR [--jobs N]   play every combination of a grid of bots, seeds,
                          spending and tuning values ({"levels": 200, "bots": ["aim"], "seeds":
                          [1, 2], "spend": ["upgrades"], "tuning": {"powerCost": ["1000"]}}), N
                          at once (default: one per core); writes levels.csv, summary.csv,
                          summary.jsonl and sweep.svg into DIR, the same bytes for any N
  --sweep-jobs GRID.json  print one command line per combination instead (for GNU Parallel);
                          each prints its combination's result as one JSON line
  --sweep-merge FILE... --out DIR   join those lines into the sweep's files
The last line on standard output is the final state as one JSON line. Exit code 2: bad options,
a bad script line, or a press of a control that cannot be pressed. Exit code 3: the bot stopped
before its levels were played (stuck on a screen, a level it could not complete, or the frames
given ran out). Exit code 4: the replay differs from its recording (the first difference, by
frame and event, on standard error).
)";
}

// Expects `out` to hold the defaults and overwrites just what is given. After a false return it
// may be partly filled and should not be used.
bool SimOptions::Parse(int argc, char** argv, SimOptions& out, std::string& error) {
    // Kept apart from out.frames until the loop is over, so that giving both can be noticed and
    // --dt may come later on the line.
    std::optional<double> seconds;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // Takes the argument after the option and moves `i` past it, so the loop does not read it
        // as an option. It is taken whatever it looks like, even with dashes in front, so '-' can
        // stand for standard input.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = option + ": a value is missing";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Returns false each time, so that `return bad(...)` sets the message and ends the parse
        // in one statement. The rejected text is escaped before it goes into the message.
        auto bad = [&](const std::string& v, const std::string& expected) {
            error = option + ": expected " + expected + ", got \"" + Text::Escape(v) + "\"";
            return false;
        };
        std::string v;
        if (option == "--help" || option == "-h") {
            // Reading goes on after this, so a bad option further along still makes the parse
            // fail.
            out.help = true;
        } else if (option == "--dump-store") {
            out.dumpStore = true;
        } else if (option == "--dump-ui") {
            out.dumpUi = true;
        } else if (option == "--dump-level") {
            out.dumpLevel = true;
        } else if (option == "--save") {
            if (!value(v)) return false;
            // An empty folder name would otherwise pass for a missing --save, and RunSim would
            // quietly use a temporary folder.
            if (v.empty()) return bad(v, "a folder");
            out.saveDir = v;
        } else if (option == "--set") {
            if (!value(v)) return false;
            std::string key;
            int32_t number = 0;
            // ParseSet fills in `error` itself, so there is no call to `bad` here.
            if (!CommandLine::ParseSet(v, key, number, error)) return false;
            // Kept as a list in the order given, which is the order RunSim writes them to the
            // store; with a key given twice, the later value is written last.
            out.sets.emplace_back(key, number);
        } else if (option == "--dt") {
            if (!value(v)) return false;
            auto dt = Text::ParseFloat(v);
            // `!(*dt > 0.0f)` also refuses NaN, for which each comparison is false. Zero must not
            // get through because frame counts are found by dividing by dt.
            if (!dt || !(*dt > 0.0f) || *dt > 1.0f) return bad(v, "seconds above 0, at most 1");
            out.dt = *dt;
        } else if (option == "--seconds") {
            if (!value(v)) return false;
            auto s = Text::ParseDouble(v);
            if (!s || *s < 0 || *s > kMaxSeconds) return bad(v, "seconds from 0 to 1000000");
            seconds = *s;
        } else if (option == "--frames") {
            if (!value(v)) return false;
            auto n = Text::ParseInt64(v);
            if (!n || *n < 0 || *n > kMaxFrames)
                return bad(v, "a frame count from 0 to 1000000000");
            out.frames = *n;
        } else if (option == "--until") {
            if (!value(v)) return false;
            out.until = GameStateFromName(v);
            // An unknown name leaves the optional empty, so it serves as the check and as the
            // stored result.
            if (!out.until)
                return bad(v,
                           "a state name (Menu, Run, Fail, Finish, Complete, "
                           "Bonus, Mystery, Unlock, Skin, Build)");
        } else if (option == "--input") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a file or '-'");
            // A '-' is stored as it is and handed to InputScript::Load with the other names.
            out.inputFile = v;
        } else if (option == "--screen") {
            if (!value(v)) return false;
            if (!ParseScreen(v, out.screenWidth, out.screenHeight)) return bad(v, "WxH in pixels");
        } else if (option == "--lang") {
            if (!value(v)) return false;
            if (!CommandLine::IsLanguageCode(v))
                return bad(v, "a language code such as en or pt-BR");
            out.language = v;
        } else if (option == "--publisher-init") {
            if (!value(v)) return false;
            // "never" is stored as -1, so typing -1 means the same; -2 and below are refused.
            auto n = v == "never" ? std::optional<int32_t>(-1) : Text::ParseInt(v);
            if (!n || *n < -1 || *n > 1000000) return bad(v, "a frame count or 'never'");
            // One option sets both services, so the kit and the ads become ready after the same
            // number of frames.
            out.services.kit.initFrames = *n;
            out.services.ads.initFrames = *n;
        } else if (option == "--ads") {
            if (!value(v)) return false;
            // "off" is not passed to the services: it sets a flag that RunSim writes to the store
            // as NoAd. The other words go to ApplyOption.
            if (v == "off") {
                out.adsOff = true;
            } else if (!out.services.ApplyOption(option, v, error)) {
                // Replaces the message from ApplyOption with one that also lists "off", which is
                // handled here.
                error = option + ": expected earn, close, fail, none or off, got \"" +
                        Text::Escape(v) + "\"";
                return false;
            }
        } else if (option == "--trace") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a file name");
            out.traceFile = v;
        } else if (option == "--bot") {
            if (!value(v)) return false;
            if (!BotSettings::KnownName(v)) return bad(v, "idle, hold, sweep or aim");
            // The name doubles as the switch for the bot: the checks after the loop take an empty
            // one as no bot.
            out.bot.name = v;
        } else if (option == "--levels") {
            if (!value(v)) return false;
            auto n = Text::ParseInt(v);
            if (!n || *n < 1 || *n > 1000000) return bad(v, "a level count from 1 to 1000000");
            out.bot.levels = *n;
        } else if (option == "--spend") {
            if (!value(v)) return false;
            if (!BotSettings::ParseSpend(v, out.bot.spend)) return bad(v, "none, upgrades or all");
        } else if (option == "--bot-seed") {
            if (!value(v)) return false;
            // Read as 64 bits because the largest seed, 4294967295, does not fit a signed 32-bit
            // number; after the range check the cast loses nothing.
            auto n = Text::ParseInt64(v);
            if (!n || *n < 0 || *n > 0xffffffffLL) return bad(v, "a seed from 0 to 4294967295");
            out.bot.seed = static_cast<uint32_t>(*n);
        } else if (option == "--stuck-seconds") {
            if (!value(v)) return false;
            auto s = Text::ParseDouble(v);
            // Zero is refused as well as negative numbers, and the negated test catches NaN.
            if (!s || !(*s > 0) || *s > kMaxSeconds)
                return bad(v, "seconds above 0, at most 1000000");
            out.bot.stuckSeconds = *s;
        } else if (option == "--report" || option == "--plot") {
            // Both options have the same rules; the condition below picks the string to fill.
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a file name");
            (option == "--report" ? out.reportFile : out.plotFile) = v;
        } else if (option == "--replay") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a recorded session's file");
            out.replayFile = v;
        } else if (option == "--sweep" || option == "--sweep-jobs" || option == "--sweep-one" ||
                   option == "--out") {
            // Four options with one rule, a value that is not empty; the chain of conditions picks
            // the field, with --out as the last case.
            if (!value(v)) return false;
            if (v.empty()) return bad(v, option == "--sweep-one" ? "a combination" : "a file");
            (option == "--sweep"        ? out.sweepGrid
             : option == "--sweep-jobs" ? out.sweepJobsGrid
             : option == "--sweep-one"  ? out.sweepOne
                                        : out.outDir) = v;
        } else if (option == "--sweep-merge") {
            if (!value(v)) return false;
            // The first file goes through `value`, so a bare --sweep-merge is an error. The loop
            // then collects the rest: in "--sweep-merge a b --out d" it takes b and stops at
            // --out. rfind with position 0 tests just the start of the argument, so dashes further
            // inside a file name do no harm.
            out.sweepMerge.push_back(v);
            // Any further files up to the next option.
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0)
                out.sweepMerge.push_back(argv[++i]);
        } else if (option == "--jobs") {
            if (!value(v)) return false;
            auto n = Text::ParseInt(v);
            if (!n || *n < 1 || *n > 4096) return bad(v, "a process count from 1 to 4096");
            out.jobs = *n;
        } else if (ServicesOptions::TakesOption(option)) {
            // --remote-config, --analytics-log and the services' own tuning options.
            if (!value(v)) return false;
            // This branch comes after the program's own options, so --ads, which ApplyOption also
            // knows, is dealt with above and does not reach it. ApplyOption writes the message
            // when it refuses a value.
            if (!out.services.ApplyOption(option, v, error)) return false;
        } else {
            error = "unknown option '" + Text::Escape(option) + "' (see --help)";
            return false;
        }
    }
    // Must come before the conversion below, which fills out.frames and would make --seconds look
    // like --frames.
    if (seconds && out.frames) {
        error = "--seconds and --frames: give one of them";
        return false;
    }
    // Done after the loop so that the order of options does not matter: --seconds 2 with --dt 0.02
    // gives 100 frames whichever comes first.
    if (seconds) out.frames = std::min<long long>(std::llround(*seconds / out.dt), kMaxFrames);
    // These options describe a bot's run and would have no effect without one, so they are refused
    // instead of ignored.
    if (out.bot.name.empty() &&
        (out.bot.levels || !out.reportFile.empty() || !out.plotFile.empty())) {
        error = "--levels, --report and --plot need a --bot";
        return false;
    }
    // Each mode in use counts as 1, and a merge of several files still counts once. RunSim takes
    // the first mode it finds, so two at a time would drop one without a word.
    int sweeps = !out.sweepGrid.empty() + !out.sweepJobsGrid.empty() + !out.sweepMerge.empty() +
                 !out.sweepOne.empty();
    if (sweeps > 1) {
        error = "--sweep, --sweep-jobs, --sweep-merge and --sweep-one: give one of them";
        return false;
    }
    // RunSim hands over to the sweep before it looks at a bot or a script, and a replay would be
    // taken ahead of the sweep.
    if (sweeps && (!out.bot.name.empty() || !out.inputFile.empty() || !out.replayFile.empty())) {
        error = "a sweep plays its own bots: no --bot, --input or --replay with it";
        return false;
    }
    // The other two modes print their results on standard output and need no folder.
    if ((!out.sweepGrid.empty() || !out.sweepMerge.empty()) && out.outDir.empty()) {
        error = "--sweep and --sweep-merge need --out DIR";
        return false;
    }
    // out.frames stands for --seconds too, since that was converted above. Options that just watch
    // the run, such as --trace and --dump-store, stay allowed.
    if (!out.replayFile.empty() && (!out.bot.name.empty() || !out.inputFile.empty() || out.frames ||
                                    out.until || !out.sets.empty())) {
        error =
            "--replay plays the recorded frames and input: no --bot, --input, --frames, "
            "--seconds, --until or --set with it";
        return false;
    }
    // Both would feed input to the same frames: RunSim injects the script's events and then calls
    // the bot before each step.
    if (!out.bot.name.empty() && !out.inputFile.empty()) {
        error = "--bot and --input: give one of them";
        return false;
    }
    return true;
}

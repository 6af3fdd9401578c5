/*
 * Turns the command line into the fields of DesktopOptions, checking values on the way. Parse
 * walks the arguments once from left to right; an option that needs a value takes the next
 * argument, and the first mistake ends the walk with a message in `error`. Options it does not
 * know itself are offered to ServicesOptions before they are refused. Settings that depend on a
 * bot being chosen wait until the walk is over, so the order of the options does not affect them.
 */
#include "DesktopOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/text/Text.h"
#include "tools/CommandLine.h"

namespace {
// "540x960": both sides within [min, max].
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "540x960" gives 540 and 960. The outputs are written after both sides
    // have passed, so a refused size leaves the caller's values untouched.
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto w = Text::ParseInt(text.substr(0, x));
    auto h = Text::ParseInt(text.substr(x + 1));
    if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192) return false;
    width = *w;
    height = *h;
    return true;
}
}  // namespace

const char* DesktopOptions::Usage() {
    // The defaults named in this text are typed by hand and must follow the initialisers in
    // DesktopOptions.
    return "usage: sabre [options]\n"
           "  --save DIR              folder for the progress file\n"
           "  --size WxH              window size in pixels (default 540x960)\n"
           "  --fullscreen            fill the primary monitor\n"
           "  --msaa N                multisampled edges (N = 0, 2, 4 or 8; default 4)\n"
           "  --lang CODE             language of the texts (en, ru, ...); default: the locale\n"
           "  --ads MODE              simulated ads: earn, close, fail or none\n"
           "  --remote-config FILE    JSON object of remote tuning values\n"
           "  --input FILE            play a scripted input file, as the simulator does\n"
           "  --record FILE           record the session (frame times, input, options, store) for\n"
           "                          sabre-sim --replay FILE\n"
           "  --bot idle|hold|sweep|aim   the simulator's player at the mouse (with --levels N,\n"
           "                          --spend none|upgrades|all, --bot-seed N); quits when done\n"
           "  --screenshot FILE       write a PNG of the frame at --at seconds, then exit\n"
           "  --at SECONDS            game time of the screenshot (default 1)\n"
           "  --dev                   the developer panel opens at once and its keyboard\n"
           "                          shortcuts work (without it, only once the panel was opened)\n"
           "  --analytics-log FILE    write what the analytics services receive, one JSON line "
           "each\n"
           "  --ad-countdown SECONDS  length of the test ads (also --consent accept|decline|none,\n"
           "                          --banners-disabled 0|1, --kit-init-frames N, "
           "--ads-init-frames N,\n"
           "                          --ad-min-level N, --ad-interval SECONDS: interstitial "
           "pacing)\n"
           "  --bench-frames N        render N frames, print ms per frame and draw calls\n"
           "  --demo                  the renderer's test scene instead of the game\n";
}

bool DesktopOptions::Parse(int argc, char** argv) {
    // Moves the caller's index onto the value, so the loop goes on with the argument after it. The
    // next argument is taken as it stands: in "--save --dev", the folder is "--dev".
    auto value = [&](int& i, const char* flag) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    // Returns false in all cases, so a caller can set the message and leave Parse in one
    // statement. The rejected text is escaped because it ends up in the terminal.
    auto bad = [&](const char* flag, const std::string& expected, const char* got) {
        error = std::string(flag) + " wants " + expected + ", not '" + Text::Escape(got) + "'";
        return false;
    };
    // Starts at 1, past the program name. Fields set before a mistake keep their new values, so
    // the options are to be used just when Parse returns true. Repeating a plain option such as
    // --size lets the last one win.
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = nullptr;
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            // Does not end the walk: "--help --nope" is still reported as an error, because the
            // unknown option makes Parse return false.
            help = true;
        } else if (!std::strcmp(a, "--fullscreen")) {
            fullscreen = true;
        } else if (!std::strcmp(a, "--dev")) {
            dev = true;
        } else if (!std::strcmp(a, "--demo")) {
            demo = true;
        } else if (!std::strcmp(a, "--save")) {
            if (!(v = value(i, a))) return false;
            // An argument can be present and yet empty, as in --save "", which value() lets
            // through; it is refused here because an empty field stands for an option not given.
            if (!*v) return bad(a, "a folder", v);
            saveFolder = v;
        } else if (!std::strcmp(a, "--size")) {
            if (!(v = value(i, a))) return false;
            if (!ParseSize(v, width, height))
                return bad(a, "WxH, each from 64 to 8192 pixels, e.g. 540x960", v);
        } else if (!std::strcmp(a, "--msaa")) {
            if (!(v = value(i, a))) return false;
            auto n = Text::ParseInt(v);
            // The empty result must be tested first: the comparisons read the number inside.
            if (!n || (*n != 0 && *n != 2 && *n != 4 && *n != 8))
                return bad(a, "a sample count of 0, 2, 4 or 8", v);
            msaa = *n;
        } else if (!std::strcmp(a, "--lang")) {
            if (!(v = value(i, a))) return false;
            if (!CommandLine::IsLanguageCode(v))
                return bad(a, "a language code such as en or ru", v);
            language = v;
        } else if (!std::strcmp(a, "--set")) {
            if (!(v = value(i, a))) return false;
            std::string key;
            int32_t number = 0;
            // ParseSet gets `error` to fill in itself, so no message is added here.
            if (!CommandLine::ParseSet(v, key, number, error)) return false;
            // Repeated --set options add up instead of replacing each other, and main writes them
            // to the store in this order.
            sets.emplace_back(key, number);
        } else if (!std::strcmp(a, "--input")) {
            if (!(v = value(i, a))) return false;
            if (!*v) return bad(a, "a file", v);
            inputScript = v;
        } else if (!std::strcmp(a, "--record")) {
            if (!(v = value(i, a))) return false;
            if (!*v) return bad(a, "a file name", v);
            recordFile = v;
        } else if (!std::strcmp(a, "--bot")) {
            if (!(v = value(i, a))) return false;
            if (!BotSettings::KnownName(v)) return bad(a, "idle, hold, sweep or aim", v);
            bot.name = v;
        } else if (!std::strcmp(a, "--levels") || !std::strcmp(a, "--bot-seed")) {
            if (!(v = value(i, a))) return false;
            bool levels = !std::strcmp(a, "--levels");
            // Both options are read as 64-bit numbers because a seed may reach 4294967295, beyond
            // a signed 32-bit int. The range checks make the narrowing casts below lossless.
            auto n = Text::ParseInt64(v);
            if (levels && (!n || *n < 1 || *n > 1000000))
                return bad(a, "a level count from 1 to 1000000", v);
            if (!levels && (!n || *n < 0 || *n > 0xffffffffLL))
                return bad(a, "a seed from 0 to 4294967295", v);
            // Stored even when --bot is absent; without a bot name, main creates no bot and the
            // values go unused.
            if (levels)
                bot.levels = static_cast<int>(*n);
            else
                bot.seed = static_cast<uint32_t>(*n);
        } else if (!std::strcmp(a, "--spend")) {
            if (!(v = value(i, a))) return false;
            if (!BotSettings::ParseSpend(v, bot.spend)) return bad(a, "none, upgrades or all", v);
        } else if (!std::strcmp(a, "--screenshot")) {
            if (!(v = value(i, a))) return false;
            if (!*v) return bad(a, "a file name", v);
            screenshot = v;
        } else if (!std::strcmp(a, "--at")) {
            if (!(v = value(i, a))) return false;
            // Game time reaches it in 0.1 s steps at the least: a bound keeps the wait finite.
            auto at = Text::ParseFloat(v);
            if (!at || *at < 0 || *at > 3600) return bad(a, "seconds from 0 to 3600", v);
            screenshotAt = *at;
        } else if (!std::strcmp(a, "--bench-frames")) {
            if (!(v = value(i, a))) return false;
            auto n = Text::ParseInt(v);
            // Zero is refused because a benchFrames of 0 is how main knows that no benchmark was
            // asked for.
            if (!n || *n <= 0 || *n > 1000000) return bad(a, "a frame count from 1 to 1000000", v);
            benchFrames = *n;
        } else if (ServicesOptions::TakesOption(a)) {
            // Reached after the names above have failed to match, so an option handled in this
            // chain would win over a services option of the same name.
            if (!(v = value(i, a))) return false;
            if (!services.ApplyOption(a, v, error)) return false;
        } else {
            // Anything else ends here, including a bare word without dashes.
            error = "unknown option '" + Text::Escape(a) + "'";
            return false;
        }
    }
    // Runs after the loop so that --consent counts wherever it stands: decline is kept, while
    // none, given or left as it was, becomes accept.
    if (!bot.name.empty()) {
        // The bot cannot see the overlay's cards: they close and answer by themselves.
        services.ads.autoClose = true;
        if (services.consent.autoAnswer == ConsentAnswer::None)
            services.consent.autoAnswer = ConsentAnswer::Accept;
    }
    return true;
}

#pragma once
#include <cmath>

#include "DesktopOptions.h"
#include "FuzzSupport.h"
#include "SimOptions.h"
#include "platform/store/StoredText.h"
#include "tools/CommandLine.h"
#include "tools/StoreKeys.h"

namespace Fuzz {

// What a refusal may show: the option, the rule and the value, escaped; never a raw control byte.
inline bool Printable(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

// Both programs' command lines, one argument a line. A line taken lies in its documented range; a
// refusal says why in printable text.
inline int CmdLineTarget(const uint8_t* data, size_t size) {
    std::vector<std::string> args = {"sabre"};
    std::string text = Text(data, size);
    for (size_t start = 0; start <= text.size() && args.size() < 40;) {
        size_t end = std::min(text.find('\n', start), text.size());
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    int argc = static_cast<int>(argv.size());

    SimOptions sim;
    std::string error;
    if (SimOptions::Parse(argc, argv.data(), sim, error)) {
        Check(!sim.frames || (*sim.frames >= 0 && *sim.frames <= 1000000000), "frames unbounded");
        Check(sim.dt > 0.0f && sim.dt <= 1.0f, "a frame time out of range");
        Check(CommandLine::IsLanguageCode(sim.language), "a language that is no code");
        Check(sim.bot.stuckSeconds > 0 && sim.bot.stuckSeconds <= 1e6, "stuck seconds unbounded");
        for (const auto& [key, value] : sim.sets) Check(IsStoreKey(key), "an unknown store key");
        const SimulatedAdSettings& ads = sim.services.ads;
        Check(ads.countdownSeconds >= 0 && ads.countdownSeconds <= 3600, "an endless ad");
    } else {
        Check(!error.empty() && Printable(error), "a refusal that says nothing or echoes raw");
    }

    DesktopOptions desktop;
    if (desktop.Parse(argc, argv.data())) {
        Check(desktop.msaa == 0 || desktop.msaa == 2 || desktop.msaa == 4 || desktop.msaa == 8,
              "a sample count GL may refuse");
        Check(std::isfinite(desktop.screenshotAt) && desktop.screenshotAt >= 0 &&
                  desktop.screenshotAt <= 3600,
              "a screenshot that never comes");
        Check(desktop.width >= 64 && desktop.width <= 8192 && desktop.height >= 64 &&
                  desktop.height <= 8192,
              "a window size out of range");
        for (const auto& [key, value] : desktop.sets)
            Check(IsStoreKey(key), "an unknown store key");
    } else {
        Check(!desktop.error.empty() && Printable(desktop.error),
              "a refusal that says nothing or echoes raw");
    }
    return 0;
}

// The web store's load path: any text is taken or refused as damaged, and what is taken is the
// same after it is written back and read again.
inline int WebStoreTarget(const uint8_t* data, size_t size) {
    StoredText stored = StoredText::Parse(Text(data, size));
    if (stored.damage) {
        Check(stored.values.empty(), "values taken from a damaged save");
        return 0;
    }
    Json object = Json::Object();
    for (const auto& [key, value] : stored.values) object.Set(key, static_cast<int>(value));
    StoredText again = StoredText::Parse(object.Dump());
    Check(!again.damage && again.skipped == 0 && again.values == stored.values,
          "a save that does not read back as written");
    return 0;
}

}  // namespace Fuzz

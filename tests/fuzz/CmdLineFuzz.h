#pragma once
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "DesktopOptions.h"
#include "FuzzSupport.h"
#include "SimOptions.h"
#include "platform/store/LocalStorageMedium.h"
#include "platform/store/Store.h"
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

// The web store's load path, through the real store over a local storage in memory. The input is
// the saved text, then, after a record separator (0x1E), the previous copy. The load takes the save
// when it reads, else the previous copy, else nothing, and keeps a damaged save's text; what is
// taken is the same after it is written back and read again.
inline int WebStoreTarget(const uint8_t* data, size_t size) {
    std::string text = Text(data, size);
    size_t separator = text.find('\x1e');
    std::map<std::string, std::string> items;
    items["sabre.progress"] = text.substr(0, separator);
    if (separator != std::string::npos) items["sabre.progress.prev"] = text.substr(separator + 1);
    LocalStorage storage;
    storage.read = [&items](const std::string& item, std::string* out) {
        auto found = items.find(item);
        if (found == items.end()) return LocalStorage::Result::Missing;
        *out = found->second;
        return LocalStorage::Result::Ok;
    };
    storage.write = [&items](const std::string& item, const std::string& out) {
        items[item] = out;
        return LocalStorage::Result::Ok;
    };
    storage.reload = [] { Check(false, "a tab alone took its own save for another tab's"); };
    auto open = [&storage] {
        return Store(std::make_unique<LocalStorageMedium>("sabre.progress", storage));
    };

    StoredText main = StoredText::Parse(items["sabre.progress"]);
    std::optional<StoredText> previous;
    if (separator != std::string::npos) previous = StoredText::Parse(items["sabre.progress.prev"]);
    Check(!main.damage || main.values.empty(), "values taken from a damaged save");
    Store::Values expected = !main.damage                    ? main.values
                             : previous && !previous->damage ? previous->values
                                                             : Store::Values{};
    std::string saved = items["sabre.progress"];
    Store store = open();
    Check(store.Snapshot() == expected, "the load did not take the newest good copy");
    if (main.damage)
        Check(items["sabre.progress.damaged"] == saved, "a damaged save's text was not kept");

    store.Set("fuzz", static_cast<int32_t>(static_cast<uint32_t>(store.Get("fuzz", 0)) + 1u));
    Check(store.Flush(), "a save to a storage with room failed");
    Check(open().Snapshot() == store.Snapshot(), "a save that does not read back as written");
    return 0;
}

}  // namespace Fuzz

#pragma once
// Every fuzz target by name: one libFuzzer program each (fuzz-NAME), a seed corpus in
// corpus/NAME, a dictionary NAME.dict, and the inputs that once broke it in regressions/NAME,
// which the normal tests replay.
#include "CmdLineFuzz.h"
#include "ContentFuzz.h"
#include "GameFuzz.h"
#include "InputScriptFuzz.h"
#include "JsonFuzz.h"
#include "RemoteFuzz.h"
#include "ScreensFuzz.h"
#include "StoreFuzz.h"
#include "TranslationFuzz.h"

namespace Fuzz {

struct Target {
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
};

inline const std::vector<Target>& Targets() {
    static const std::vector<Target> all = {
        {"json", JsonTarget},
        {"store", StoreTarget},
        {"translation", TranslationTarget},
        {"remote", RemoteTarget},
        {"input", InputScriptTarget},
        {"stages", StagesTarget},
        {"levels", LevelsTarget},
        {"road", RoadTarget},
        {"palettes", PalettesTarget},
        {"services", ServicesTarget},
        {"products", ProductsTarget},
        {"game", GameTarget},
        {"cmdline", CmdLineTarget},
        {"webstore", WebStoreTarget},
        {"screens", ScreensTarget},
    };
    return all;
}

inline const Target* FindTarget(const std::string& name) {
    for (const Target& target : Targets())
        if (name == target.name) return &target;
    return nullptr;
}

}  // namespace Fuzz

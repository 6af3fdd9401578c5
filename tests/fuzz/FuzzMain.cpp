// One libFuzzer program per target; the build names the target with SABRE_FUZZ_TARGET.
#include "FuzzTargets.h"
#include "platform/log/Check.h"

namespace {
const Fuzz::Target* g_target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    // A failed check is a crash to report, whatever the build type.
    Check::setFatal(true);
    g_target = Fuzz::FindTarget(SABRE_FUZZ_TARGET);
    if (!g_target) {
        std::fprintf(stderr, "no fuzz target '%s'\n", SABRE_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return g_target->run(data, size);
}

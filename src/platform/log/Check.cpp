#include "platform/log/Check.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/log/Log.h"

namespace {
#ifdef NDEBUG
bool fatalChecks = false;
#else
bool fatalChecks = true;
#endif

// Checks fail on the main thread only: they guard the scene's wiring and calls.
std::set<std::string>& Reported() {
    static std::set<std::string> sites;
    return sites;
}
}  // namespace

namespace Check {
bool fatal() { return fatalChecks; }
void setFatal(bool value) { fatalChecks = value; }

void Failed(const char* site, const std::string& message) {
    std::string line = std::string("check failed at ") + site + ": " + message;
    if (fatalChecks) {
        // Straight to standard error: a test's log capture would swallow the reason.
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        std::abort();
    }
    if (Reported().insert(site).second) Log::Error(line);
}

void Wired(const char* owner, const char* where, std::initializer_list<Ref> refs) {
    for (const Ref& ref : refs) {
        if (ref.present) continue;
        std::string name = std::string(owner) + "." + ref.name;
        Failed(name.c_str(), std::string(owner) + " has no " + ref.name + ": wire it in " + where);
    }
}
}  // namespace Check

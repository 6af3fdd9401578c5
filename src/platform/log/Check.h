#pragma once
#include <initializer_list>
#include <string>

// The programmer-error tier: a wiring or call that the code itself gets wrong, as opposed to bad
// input (a damaged save, a malformed file), which gets a log line and a fallback instead. The
// message names the fix:
//
//   SABRE_CHECK(table, "Shop has no table: wire it in content/EconomyContent.cpp");
//
// A failed check aborts in debug builds, the tests and the fuzzers, so the mistake shows where it
// is made; a release build logs it once per place and goes on.
#define SABRE_CHECK(condition, message)                                        \
    do {                                                                       \
        if (!(condition)) [[unlikely]]                                         \
            ::Check::Failed(__FILE__ ":" SABRE_CHECK_LINE(__LINE__), message); \
    } while (false)
#define SABRE_CHECK_LINE(line) SABRE_CHECK_TEXT(line)
#define SABRE_CHECK_TEXT(line) #line

namespace Check {
// Reports a failed check made at `site` (file and line): aborts when checks are fatal, else logs
// the message the first time that site fails.
void Failed(const char* site, const std::string& message);
// On in debug builds; the test and fuzz programs turn it on in every build.
bool fatal();
void setFatal(bool value);

// One reference a scene-assembled behaviour needs, for Wired.
struct Ref {
    template <typename T>
    Ref(const char* refName, const T& value) : name(refName), present(static_cast<bool>(value)) {}
    const char* name;
    bool present;
};
// The wake-time check of a behaviour's references: each one that is missing fails as
// "<owner> has no <name>: wire it in <where>", its own place for logging once.
void Wired(const char* owner, const char* where, std::initializer_list<Ref> refs);
}  // namespace Check

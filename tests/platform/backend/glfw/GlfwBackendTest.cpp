// The desktop backend's pure parts. Built into sabre-desktop-tests; empty in the unit tests.
#ifdef SABRE_DESKTOP_TESTS
#include <gtest/gtest.h>

#include "platform/backend/glfw/GlfwBackend.h"

TEST(GlfwBackendTest, LanguageComesFromTheFirstLocaleVariableThatIsSet) {
    struct Case {
        const char *all, *messages, *lang, *expected;
    } cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        {"de_DE.UTF-8", nullptr, "ru_RU.UTF-8", "de"},  // LC_ALL wins
        {"", "pt_BR", "ru_RU.UTF-8", "pt"},             // empty counts as unset
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "uk", "uk"},
        {nullptr, nullptr, "sr_RS@latin", "sr"},
        {nullptr, nullptr, "TR_tr", "tr"},
        {nullptr, nullptr, "x", "en"},  // not a language code
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlfwBackend::LanguageFromLocale(c.all, c.messages, c.lang), c.expected)
            << (c.lang ? c.lang : "(null)");
}
#endif

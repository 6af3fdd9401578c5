// The desktop backend's pure parts. Built into sabre-desktop-tests; empty in the unit tests.
#ifdef SABRE_DESKTOP_TESTS
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backend/glfw/GlfwBackend.h"
#include "platform/backend/glfw/XdgOpener.h"
#include "platform/log/Log.h"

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
TEST(XdgOpener, DoesNothingWhenXdgOpenIsMissing) {
    // PATH names only a folder that is not there, so nothing can be started whatever happens.
    const char* old = std::getenv("PATH");
    std::string saved = old ? old : "";
    setenv("PATH", "/nonexistent-sabre-test-folder", 1);
    EXPECT_EQ(XdgOpener::Find(), "");
    LogCapture log;
    EXPECT_FALSE(XdgOpener::Open("https://example.com"));
    EXPECT_TRUE(log.Contains("xdg-open not found"));
    setenv("PATH", saved.c_str(), 1);
}
#endif

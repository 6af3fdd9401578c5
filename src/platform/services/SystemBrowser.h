#pragma once
#include <functional>
#include <string>
#include <string_view>

class AnalyticsLog;

// Opens addresses in the system browser. Only well-formed https: addresses are handed to the
// opener; anything else is refused with a log line. The opener is the backend's: natively one
// that starts xdg-open without a shell, on the web one that opens a new window, in tests and in
// the simulator one that records. Reached through SystemBrowser::current().
class SystemBrowser {
public:
    // Returns false when the address could not be handed on.
    using Opener = std::function<bool(const std::string& address)>;

    explicit SystemBrowser(AnalyticsLog* log = nullptr, Opener opener = {});
    ~SystemBrowser();
    SystemBrowser(const SystemBrowser&) = delete;
    SystemBrowser& operator=(const SystemBrowser&) = delete;

    static SystemBrowser* current() { return current_; }
    static void setCurrent(SystemBrowser* browser) { current_ = browser; }

    void setOpener(Opener opener) { opener_ = std::move(opener); }
    // True when the address was accepted and the opener took it.
    bool Open(const std::string& address);

    // "https://" then a host name (letters, digits, '-' and '.', an optional :port), then an
    // optional path, query and fragment of letters, digits, "-._~:/?@&=+," and %XX escapes, with
    // one '#'. No user info, white space, quotes, shell characters, backslashes, angle brackets,
    // non-ASCII or control bytes; at most 2048 bytes. `reason` says what was wrong.
    static bool IsSafeAddress(std::string_view address, std::string* reason = nullptr);

private:
    static inline SystemBrowser* current_ = nullptr;
    AnalyticsLog* log_;
    Opener opener_;
};

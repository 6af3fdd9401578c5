/*
 * Checks an address byte by byte and passes it to the opener only if every part is accepted.
 * IsSafeAddress splits it into scheme, authority and remainder, leaves the host to CheckHost, and
 * reports the first fault through Refuse. Open logs both outcomes, so refused addresses can be
 * traced as well.
 */
#include "platform/services/SystemBrowser.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/services/AnalyticsLog.h"

namespace {
constexpr size_t kMaxAddressLength = 2048;
constexpr std::string_view kScheme = "https://";

// Plain ASCII ranges, unlike std::isalnum, do not depend on the locale and are defined for
// negative chars.
bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Characters a path, query or fragment may hold as they are. URLs allow more (quotes, '$', '(',
// ';', '!', '*'), but the native opener ends in a shell script, so whatever a shell treats
// specially is refused; a real address can carry them %-escaped.
bool IsPathCharacter(char c) {
    if (IsAlnum(c)) return true;
    static constexpr std::string_view allowed = "-._~:/?@&=+,";
    return allowed.find(c) != std::string_view::npos;
}

// The constant false lets a check fail in one statement, `return Refuse(...)`. A null `reason` is
// allowed.
bool Refuse(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return false;
}

// Visible ASCII is shown as it is, anything else in hex: a space gives "byte 0x20", a newline
// "byte 0x0A".
std::string DescribeByte(char c) {
    // Where char is signed, a byte above 0x7F would be negative and index outside the hex digits.
    unsigned char u = static_cast<unsigned char>(c);
    if (u > 0x20 && u < 0x7F) return std::string("character '") + c + "'";
    const char* hex = "0123456789ABCDEF";
    return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

bool CheckHost(std::string_view host, std::string* reason) {
    if (host.empty()) return Refuse(reason, "no host name");
    if (host.size() > 253) return Refuse(reason, "host name too long");
    size_t start = 0;
    // The `<=` gives a trailing dot its own empty label: for "a." the second round starts at 2,
    // the size, and the name is refused.
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63) return Refuse(reason, "malformed host name");
        for (char c : label)
            if (!IsAlnum(c) && c != '-')
                return Refuse(reason, DescribeByte(c) + " in the host name");
        if (label.front() == '-' || label.back() == '-')
            return Refuse(reason, "host name label starts or ends with '-'");
        start = end + 1;
    }
    return true;
}
}  // namespace

SystemBrowser::SystemBrowser(AnalyticsLog* log, Opener opener)
    : log_(log), opener_(std::move(opener)) {}

SystemBrowser::~SystemBrowser() {
    if (current_ == this) current_ = nullptr;
}

bool SystemBrowser::IsSafeAddress(std::string_view address, std::string* reason) {
    if (address.size() > kMaxAddressLength) return Refuse(reason, "address too long");
    if (address.substr(0, kScheme.size()) != kScheme)
        return Refuse(reason, "only https:// addresses are opened");
    std::string_view rest = address.substr(kScheme.size());
    // The authority ends at the first of these, so a ':' or '@' later in the path is not taken for
    // a port or user info.
    size_t authorityEnd = rest.find_first_of("/?#");
    if (authorityEnd == std::string_view::npos) authorityEnd = rest.size();
    std::string_view authority = rest.substr(0, authorityEnd);
    // Text before an '@' can look like the host while the real one follows it.
    if (authority.find('@') != std::string_view::npos)
        return Refuse(reason, "user info in the address");
    std::string_view host = authority;
    // Splits at the first colon; a second one lands in the port and fails the digit check.
    size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        std::string_view port = authority.substr(colon + 1);
        // Five digits at most keep `value` at or below 99999, so it cannot overflow before the
        // range check.
        if (port.empty() || port.size() > 5) return Refuse(reason, "malformed port");
        long value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return Refuse(reason, "malformed port");
            value = value * 10 + (c - '0');
        }
        if (value == 0 || value > 65535) return Refuse(reason, "malformed port");
    }
    if (!CheckHost(host, reason)) return false;

    bool inFragment = false;
    // Starts on the delimiter itself, so a '#' directly after the host counts as the one allowed.
    for (size_t i = authorityEnd; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '%') {
            // Both hex digits must lie inside the text: in "/%4" the '%' is at 1, and 1 + 2
            // reaches the size 3, so it is refused.
            if (i + 2 >= rest.size() || !IsHex(rest[i + 1]) || !IsHex(rest[i + 2]))
                return Refuse(reason, "malformed %-escape");
            i += 2;
        } else if (c == '#') {
            if (inFragment) return Refuse(reason, "second '#' in the address");
            inFragment = true;
        } else if (!IsPathCharacter(c)) {
            return Refuse(reason, DescribeByte(c) + " in the address");
        }
    }
    return true;
}

// The check comes before the opener is looked at, so a bad address is logged as refused even where
// nothing could open it.
bool SystemBrowser::Open(const std::string& address) {
    std::string reason;
    // The address is quoted through JSON so that control characters cannot garble the log.
    std::string shown = Json(address).Dump();
    if (!IsSafeAddress(address, &reason)) {
        Log::Warning("Browser: refused to open " + shown + ": " + reason);
        if (log_)
            log_->Write(AnalyticsLog::Line("browser", "refused")
                            .Set("address", address)
                            .Set("reason", reason));
        return false;
    }
    bool opened = false;
    if (!opener_)
        Log::Warning("Browser: no way to open addresses here; " + shown + " not opened");
    else
        opened = opener_(address);
    // Also written when the opener is missing or fails, with "opened" false.
    if (log_)
        log_->Write(
            AnalyticsLog::Line("browser", "open").Set("address", address).Set("opened", opened));
    return opened;
}

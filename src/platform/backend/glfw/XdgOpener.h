#pragma once
#include <string>

// The native system-browser opener: runs `xdg-open ADDRESS` without a shell (fork + execvp with an
// argument vector) and does not wait for the browser. The child is reaped at once: it forks the
// real opener and exits, so no zombie is left behind. Hands only addresses that
// SystemBrowser::IsSafeAddress accepts; does nothing when xdg-open is not on the PATH.
// The desktop backend's open-address capability (GlfwBackend::Opener).
class XdgOpener {
public:
    static bool Open(const std::string& address);
    // The full path of xdg-open on the PATH, or empty.
    static std::string Find();
};

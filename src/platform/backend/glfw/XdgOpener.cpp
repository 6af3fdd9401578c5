/*
 * Starts xdg-open for an address by forking twice: the caller waits only for the short-lived
 * middle process, while the inner one becomes the opener and is left to the system to reap. Open
 * refuses an address before it searches the PATH or forks.
 */
#include "platform/backend/glfw/XdgOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/log/Log.h"
#include "platform/services/SystemBrowser.h"

std::string XdgOpener::Find() {
    const char* path = std::getenv("PATH");
    std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The bound includes size() so that the last entry ends the loop: for "/usr/bin:/bin", 13
    // characters long, start goes 0, 9, 14.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        // An empty entry means the current folder; a browser opener is never taken from there.
        if (!folder.empty() && folder[0] == '/') {
            std::string candidate = folder + "/xdg-open";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

bool XdgOpener::Open(const std::string& address) {
    if (!SystemBrowser::IsSafeAddress(address)) return false;
    std::string program = Find();
    if (program.empty()) {
        Log::Warning("Browser: xdg-open not found; address not opened");
        return false;
    }
    // Everything the child needs is prepared before fork: after it only exec, dup2 and _exit.
    std::vector<char*> argv = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t child = fork();
    if (child < 0) {
        Log::Warning("Browser: cannot start xdg-open");
        return false;
    }
    if (child == 0) {
        pid_t grandchild = fork();
        // The middle process exits at once, with 1 if the second fork failed; that code is all the
        // parent learns.
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait; it is repeated so that the child is still reaped and status
    // filled in.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // True means the second fork worked; an exec failure (127) happens in the inner process and is
    // not seen here.
    bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!started) Log::Warning("Browser: cannot start xdg-open");
    return started;
}

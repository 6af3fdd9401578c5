#include "DesktopOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* DesktopOptions::Usage() {
    return "usage: sabre [options]\n"
           "  --save DIR              folder for the progress file\n"
           "  --size WxH              window size in pixels (default 540x960)\n"
           "  --fullscreen            fill the primary monitor\n"
           "  --msaa N                multisampled edges (N = 2, 4, 8; default off)\n"
           "  --lang CODE             language of the texts (en, ru, ...); default: the locale\n"
           "  --ads MODE              simulated ads: earn, close, fail or none\n"
           "  --remote-config FILE    JSON object of remote tuning values\n"
           "  --input FILE            play a scripted input file, as the simulator does\n"
           "  --screenshot FILE       write a PNG of the frame at --at seconds, then exit\n"
           "  --at SECONDS            game time of the screenshot (default 1)\n"
           "  --dev                   development build: the developer panel opens at once\n"
           "  --analytics-log FILE    write what the analytics services receive, one JSON line "
           "each\n"
           "  --ad-countdown SECONDS  length of the test ads (also --consent accept|decline|none,\n"
           "                          --banners-disabled 0|1, --kit-init-frames N, "
           "--ads-init-frames N,\n"
           "                          --ad-min-level N, --ad-interval SECONDS: interstitial "
           "pacing)\n"
           "  --bench-frames N        render N frames, print ms per frame and draw calls\n"
           "  --demo                  the renderer's test scene instead of the game\n";
}

bool DesktopOptions::Parse(int argc, char** argv) {
    auto value = [&](int& i, const char* flag) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = nullptr;
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            help = true;
        } else if (!std::strcmp(a, "--fullscreen")) {
            fullscreen = true;
        } else if (!std::strcmp(a, "--dev")) {
            dev = true;
        } else if (!std::strcmp(a, "--demo")) {
            demo = true;
        } else if (!std::strcmp(a, "--save")) {
            if (!(v = value(i, a))) return false;
            saveFolder = v;
        } else if (!std::strcmp(a, "--size")) {
            if (!(v = value(i, a))) return false;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            if (std::sscanf(v, "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = std::string("--size wants WxH, e.g. 540x960, not '") + v + "'";
                return false;
            }
            width = w;
            height = h;
        } else if (!std::strcmp(a, "--msaa")) {
            if (!(v = value(i, a))) return false;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (end == v || *end || n < 0 || n > 16) {
                error = std::string("--msaa wants a sample count (0, 2, 4, 8), not '") + v + "'";
                return false;
            }
            msaa = static_cast<int>(n);
        } else if (!std::strcmp(a, "--lang")) {
            if (!(v = value(i, a))) return false;
            language = v;
        } else if (!std::strcmp(a, "--set")) {
            if (!(v = value(i, a))) return false;
            const char* eq = std::strchr(v, '=');
            char* end = nullptr;
            long n = eq ? std::strtol(eq + 1, &end, 10) : 0;
            if (!eq || eq == v || end == eq + 1 || *end) {
                error = std::string("--set wants KEY=NUMBER, not '") + v + "'";
                return false;
            }
            sets.emplace_back(std::string(v, eq), static_cast<int>(n));
        } else if (!std::strcmp(a, "--input")) {
            if (!(v = value(i, a))) return false;
            inputScript = v;
        } else if (!std::strcmp(a, "--screenshot")) {
            if (!(v = value(i, a))) return false;
            screenshot = v;
        } else if (!std::strcmp(a, "--at")) {
            if (!(v = value(i, a))) return false;
            char* end = nullptr;
            screenshotAt = std::strtof(v, &end);
            if (end == v || *end || screenshotAt < 0) {
                error = std::string("--at wants seconds, not '") + v + "'";
                return false;
            }
        } else if (!std::strcmp(a, "--bench-frames")) {
            if (!(v = value(i, a))) return false;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (end == v || *end || n <= 0 || n > 1000000) {
                error = std::string("--bench-frames wants a frame count, not '") + v + "'";
                return false;
            }
            benchFrames = static_cast<int>(n);
        } else if (ServicesOptions::TakesOption(a)) {
            if (!(v = value(i, a))) return false;
            if (!services.ApplyOption(a, v, error)) return false;
        } else {
            error = std::string("unknown option '") + a + "'";
            return false;
        }
    }
    return true;
}

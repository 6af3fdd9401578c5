#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ServicesOptions.h"
#include "tools/sim/bots/Bot.h"

// The command line of the desktop game.
struct DesktopOptions {
    std::string saveFolder;  // --save DIR
    int width = 540, height = 960;
    bool fullscreen = false;
    int msaa = 4;          // --msaa N: smoother edges (0 turns them off); dropped where absent
    std::string language;  // --lang CODE; empty: from the locale
    // --ads, --remote-config, --analytics-log and the other simulated-service settings.
    ServicesOptions services = ServicesOptions::Windowed();
    std::string inputScript;  // --input FILE
    std::string recordFile;   // --record FILE: the session, for sabre-sim --replay
    // --bot NAME (--levels N, --spend S, --bot-seed N): the simulator's player at the mouse,
    // with services that answer by themselves; the game quits when its levels are played.
    BotSettings bot;
    std::string screenshot;     // --screenshot FILE
    float screenshotAt = 1.0f;  // --at SECONDS of game time
    bool dev = false;
    int benchFrames = 0;
    bool demo = false;  // --demo: the renderer's own test scene instead of the game
    std::vector<std::pair<std::string, int>> sets;  // --set KEY=VALUE into the store first
    bool help = false;

    // False with `error` set when the command line is wrong.
    bool Parse(int argc, char** argv);
    std::string error;
    static const char* Usage();
};

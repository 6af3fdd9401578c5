#pragma once
#include <algorithm>

#include "FuzzSupport.h"
#include "core/Config.h"
#include "core/Data.h"
#include "platform/input/Input.h"
#include "platform/services/SimulatedAdService.h"
#include "platform/ui/UiPaths.h"

namespace Fuzz {

// Presses and ad timing through the screens: the input is a start (level, money, flags), then a
// list of steps, each a byte of kind and a byte of value: press one of the controls that can be
// pressed now, let frames pass, change how and how fast ads answer, close or click an ad card,
// touch the road. Payments that come twice, a level that goes back or an upgrade past its maximum
// break a property; so does anything the sanitizers see.
inline int ScreensTarget(const uint8_t* data, size_t size) {
    Input in(data, size);
    static const int kLevels[] = {0, 1, 2, 3, 4, 7, 12, 29};
    static const int kMoney[] = {0, 999, 2000, 50000, 100000, 2000000000};
    GameFixture::Options options;
    options.stored["Level"] = kLevels[in.Byte() % 8];
    options.stored["Money"] = kMoney[in.Byte() % 6];
    uint8_t flags = in.Byte();
    if (flags & 1) options.stored["NoAd"] = 1;
    if (flags & 2) options.stored["LevelComplete"] = 1, options.stored["LevelMoney"] = 300;
    if (flags & 4) options.stored["FreeRevive"] = 0;
    options.services.ads.interstitialMinLevel = 0;
    options.services.ads.interstitialIntervalSeconds = (flags & 8) ? 0.0f : 60.0f;
    GameFixture& game = SharedGame::Start(options);
    game.Step();
    SimulatedAdService& ads = game.services.ads;

    int level = Data::level();
    int frames = 0;
    std::vector<std::string> pressable;
    while (frames < 300) {
        uint8_t kind = in.Byte(), value = in.Byte();
        if (kind == 0 && value == 0) break;  // the input is used up
        switch (kind % 8) {
            case 0: {
                pressable.clear();
                for (const auto& [path, node] : UiPaths::registered())
                    if (UiPaths::CanPress(path)) pressable.push_back(path);
                if (!pressable.empty()) UiPaths::Press(pressable[value % pressable.size()]);
                break;
            }
            case 1: {
                int n = value % 40 + 1;
                game.Step(n);
                frames += n;
                break;
            }
            case 2:
                ads.settings().mode = static_cast<AdMode>(value % 4);
                break;
            case 3:
                ads.settings().countdownSeconds = float(value % 12) * 0.25f;
                ads.settings().autoClose = value & 0x80;
                break;
            case 4:
                if (value & 1)
                    ads.CloseCard();
                else
                    ads.ClickCard();
                break;
            case 5:
                ::Input::injector().TouchBegin(0, {float(value) * 4.0f, 700});
                break;
            case 6:
                ::Input::injector().TouchMove(0, {float(value) * 4.0f, 700});
                break;
            case 7:
                ::Input::injector().TouchEnd(0, {float(value) * 4.0f, 700});
                break;
        }
        game.Step();
        ++frames;
        const ConfigData& config = Config::data();
        Check(Data::money() >= 0, "money below zero");
        Check(Data::level() >= level && Data::level() <= level + 1, "a level skipped or undone");
        level = Data::level();
        Check(Data::power() >= 1 && Data::power() <= std::max(config.powerMax, 1),
              "power past its maximum");
        Check(Data::factor() >= 20 && Data::factor() <= std::max(config.factorMax, 20),
              "factor past its maximum");
    }
    return 0;
}

}  // namespace Fuzz

#pragma once
#include <cstdint>
#include <string>

// The balance numbers, read through Config::data() at every use so that remote values take
// effect as soon as they arrive. Remote keys are the field names exactly as spelled here.
struct ConfigData {
    int32_t bonusForRV = 1;
    int32_t interstitialBefore = 0;
    int32_t showUnlock = 1;
    int32_t mysteryLevels = 4;
    int32_t unlockLevels = 4;
    int32_t skinForRV = 1;
    int32_t playerSpeed = 6;
    int32_t playerMoney = 2000;
    int32_t playerPower = 1;
    int32_t playerFactor = 20;
    int32_t swordCost = 100000;
    int32_t feverCost = 50000;
    int32_t powerCost = 2000;
    int32_t powerMax = 10;
    int32_t factorCost = 1000;
    int32_t factorMax = 50;
    int32_t obstacleChanceMin = -15;
    int32_t obstacleChanceMax = 100;
    // Number formatting culture for money and prices ("N0"). Not a remote field.
    std::string culture = "ru-RU";
};

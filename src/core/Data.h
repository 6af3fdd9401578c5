#pragma once
#include <cstdint>
#include <string>

class Store;

// The game's only persistence: a static facade over the platform store of 32-bit whole numbers,
// with a cache in front. A key, once read or written, is served from the cache until Clear; a
// first read caches its default too, so later reads with another default still see the first.
// Booleans are stored as 1 and 0 and read true only for exactly 1.
//
// Setters take 64-bit values and clamp them to the 32-bit range, so sums done in 64 bits
// (`Data::setMoney(int64_t(Data::money()) + reward)`) never wrap.
class Data {
public:
    // The store behind the cache; the program (or a test) sets it before the scene is built.
    // Replacing it discards the cache. May be null: values then live in the cache only.
    static void SetStore(Store* store);
    static Store* store();

    static int Get(const std::string& key, int value);
    // The key has been written to the store (a default read does not count).
    static bool Stored(const std::string& key);
    // Writes through to the store every time, even when unchanged; does not flush.
    static void Set(const std::string& key, int64_t value);
    static bool GetBool(const std::string& key, bool value) { return Get(key, value ? 1 : 0) == 1; }
    static void SetBool(const std::string& key, bool value) { Set(key, value ? 1 : 0); }
    // Flushes the store to disk.
    static void Save();
    // Has the store written at the end of this frame: a payment or a step to another screen
    // must not be lost to a crash.
    static void SaveAtFrameEnd();
    // The frame loop's write, `seconds` (unscaled) into the game: what SaveAtFrameEnd asked
    // for at once, any other change at most once a second, so a crash loses at most a second of
    // play that was not paid for.
    static void EndFrame(double seconds);
    // Deletes every key, flushes, and discards the cache.
    static void Clear();

    static int32_t Clamp32(int64_t value);

    static int level() { return Get("Level", 0); }
    static void setLevel(int64_t v) { Set("Level", v); }
    static int lastLevel() { return Get("LastLevel", -1); }
    static void setLastLevel(int64_t v) { Set("LastLevel", v); }
    static bool levelComplete() { return GetBool("LevelComplete", false); }
    static void setLevelComplete(bool v) { SetBool("LevelComplete", v); }
    static int levelMoney() { return Get("LevelMoney", 0); }
    static void setLevelMoney(int64_t v) { Set("LevelMoney", v); }
    static int money() { return Get("Money", 2000); }
    static void setMoney(int64_t v) {
        Set("Money", v);
        SaveAtFrameEnd();
    }
    static bool noAd() { return GetBool("NoAd", false); }
    static void setNoAd(bool v) { SetBool("NoAd", v); }
    static bool sound() { return GetBool("Sound", true); }
    static void setSound(bool v) { SetBool("Sound", v); }
    static bool vibro() { return GetBool("Vibro", true); }
    static void setVibro(bool v) { SetBool("Vibro", v); }
    static int zoom() { return Get("Zoom", 1); }
    static void setZoom(int64_t v) { Set("Zoom", v); }
    static bool rated() { return GetBool("Rated", false); }
    static void setRated(bool v) { SetBool("Rated", v); }
    static int rateShowed() { return Get("RateShowed", 0); }
    static void setRateShowed(int64_t v) { Set("RateShowed", v); }
    static int power() { return Get("Power", 1); }
    static void setPower(int64_t v) { Set("Power", v); }
    static int factor() { return Get("Factor", 20); }
    static void setFactor(int64_t v) { Set("Factor", v); }
};

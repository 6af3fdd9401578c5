/*
 * Exercises the static Data functions against an in-memory store: defaults, caching, writing
 * through, the timing of flushes, clearing and clamping. The fixture attaches its own MemoryStore
 * before a test body and detaches it afterwards, since Data keeps its state between tests. The
 * property table drives the tests that compare reads with defaults. Tests that attach a store of
 * their own must put the fixture's back before going on.
 */
#include "core/Data.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/store/MemoryStore.h"

namespace {
class DataTest : public ::testing::Test {
protected:
    void SetUp() override { Data::SetStore(&store); }
    // Data holds a bare pointer to a member of this fixture, so it is cleared before the fixture
    // is destroyed.
    void TearDown() override { Data::SetStore(nullptr); }
    MemoryStore store;
};

struct Property {
    const char* key;
    int defaultValue;
    std::function<int()> read;  // booleans as 1 and 0
};

const std::vector<Property>& Properties() {
    // The readers are only stored here and run later, so the table can be built with no store
    // attached.
    static const std::vector<Property> all = {
        {"Level", 0, [] { return Data::level(); }},
        {"LastLevel", -1, [] { return Data::lastLevel(); }},
        {"LevelComplete", 0, [] { return int(Data::levelComplete()); }},
        {"LevelMoney", 0, [] { return Data::levelMoney(); }},
        {"Money", 2000, [] { return Data::money(); }},
        {"NoAd", 0, [] { return int(Data::noAd()); }},
        {"Sound", 1, [] { return int(Data::sound()); }},
        {"Vibro", 1, [] { return int(Data::vibro()); }},
        {"Zoom", 1, [] { return Data::zoom(); }},
        {"Rated", 0, [] { return int(Data::rated()); }},
        {"RateShowed", 0, [] { return Data::rateShowed(); }},
        {"Power", 1, [] { return Data::power(); }},
        {"Factor", 20, [] { return Data::factor(); }},
    };
    return all;
}
}  // namespace

TEST_F(DataTest, FirstDefaultIsCachedAndNeverWritten) {
    EXPECT_EQ(Data::Get("X", 5), 5);
    // The first call cached 5 for the key, so the second default of 7 has no effect.
    EXPECT_EQ(Data::Get("X", 7), 5);
    EXPECT_FALSE(store.Has("X"));
    // The store is not read again for a cached key.
    store.Set("X", 9);
    EXPECT_EQ(Data::Get("X", 7), 5);
}

TEST_F(DataTest, EveryPropertyReadsItsKeyWithItsDefault) {
    for (const Property& p : Properties()) {
        SCOPED_TRACE(p.key);
        Data::SetStore(&store);
        EXPECT_EQ(p.read(), p.defaultValue);
        // A value already in the store is found under the property's key.
        MemoryStore other;
        // Picks a value unlike the default that a boolean can also hold: Sound (1) gets 0, Level
        // (0) and Money (2000) get 1.
        int stored = p.defaultValue == 1 ? 0 : 1;
        other.Set(p.key, stored);
        // The default read above is cached by now, so the next read sees the stored value only if
        // attaching a store drops the cache.
        Data::SetStore(&other);
        EXPECT_EQ(p.read(), stored);
        // Must come before `other` leaves scope, because Data would keep its address.
        Data::SetStore(&store);
    }
}

TEST_F(DataTest, BooleansAreTrueOnlyForExactlyOne) {
    const char* keys[] = {"LevelComplete", "NoAd", "Sound", "Vibro", "Rated"};
    // Paired with the keys by index, so both arrays must keep the same order.
    std::function<bool()> reads[] = {Data::levelComplete, Data::noAd, Data::sound, Data::vibro,
                                     Data::rated};
    for (int stored : {2, -1, 0, 1}) {
        for (size_t i = 0; i < std::size(keys); ++i) {
            SCOPED_TRACE(std::string(keys[i]) + " = " + std::to_string(stored));
            MemoryStore s;
            s.Set(keys[i], stored);
            Data::SetStore(&s);
            EXPECT_EQ(reads[i](), stored == 1);
        }
    }
    Data::SetStore(&store);
    Data::setSound(false);
    Data::setNoAd(true);
    // The fallback of -5 is neither 0 nor 1, so a key that was not written fails the check.
    EXPECT_EQ(store.Get("Sound", -5), 0);
    EXPECT_EQ(store.Get("NoAd", -5), 1);
}

TEST_F(DataTest, SetWritesThroughEveryTimeWithoutFlushing) {
    Data::setLevel(3);
    store.Set("Level", 5);  // behind the cache's back
    // A setter that skipped values equal to the cached 3 would leave the 5 in the store.
    Data::setLevel(3);
    EXPECT_EQ(store.Get("Level", 0), 3) << "a value the cache holds already is written again";
    EXPECT_EQ(store.flushCount(), 0);
    Data::Save();
    EXPECT_EQ(store.flushCount(), 1);
}

TEST_F(DataTest, EndFrameWritesAPaymentAtOnceAndOtherChangesAtMostOnceASecond) {
    struct Frame {
        double seconds;
        std::function<void()> change;  // may be empty
        // A running total, not the flushes of this frame alone.
        int flushes;                   // after the frame's end
    };
    // The payment at 0.95 restarts the one-second wait, so later changes go out at 1.95 and then
    // 2.95. The zoom change at 2.1 also proves that the ask at 2.0 was dropped: had it been kept,
    // the count would be 4 there.
    const Frame frames[] = {
        {0.0, [] { Data::setLevel(1); }, 1},  // nothing written for a second: at once
        {0.5, [] { Data::setSound(false); }, 1},  {0.9, {}, 1},
        {0.95, [] { Data::setMoney(10); }, 2},                 // a payment: at once, with the sound
        {1.5, [] { Data::setVibro(false); }, 2},  {1.95, {}, 3},  // a second after the last write
        {2.0, [] { Data::SaveAtFrameEnd(); }, 3},                  // nothing to write: the ask lapses
        {2.1, [] { Data::setZoom(2); }, 3},       {2.95, {}, 4},
    };
    for (const Frame& f : frames) {
        if (f.change) f.change();
        Data::EndFrame(f.seconds);
        EXPECT_EQ(store.flushCount(), f.flushes) << "at " << f.seconds << " s";
    }
    EXPECT_FALSE(store.dirty());
}

TEST_F(DataTest, ClearBringsBackEveryDefault) {
    Data::setMoney(5);
    Data::setSound(false);
    Data::setVibro(false);
    Data::Set("Swords", 3);
    Data::Clear();
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(store.flushCount(), 1);
    for (const Property& p : Properties()) EXPECT_EQ(p.read(), p.defaultValue) << p.key;
    // Swords is not in the table; getting -1 instead of 3 shows that Clear empties the cache as
    // well as the store.
    EXPECT_EQ(Data::Get("Swords", -1), -1);
}

TEST_F(DataTest, CountersClampInsteadOfWrapping) {
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    Data::setMoney(max);
    // The cast makes the sum 64-bit, so 2147483647 + 1000 reaches the setter intact and is clamped
    // there; a 32-bit sum would overflow first.
    Data::setMoney(int64_t(Data::money()) + 1000);
    EXPECT_EQ(Data::money(), max);
    EXPECT_EQ(store.Get("Money", 0), max);
    Data::setMoney(int64_t(min) - 1);
    EXPECT_EQ(Data::money(), min);
}

/*
 * Checks how remote text becomes tuning values and how those reach the player's stored progress.
 * The first tests call the conversion and the clean-up directly on a record, with a map standing
 * in for the remote lookup. The later ones start a whole game with a stored state and a remote
 * JSON text, step it a few frames so the load step can run, then compare the shared tuning record
 * with the store. The order matters there: options and any replaced remote service must be in
 * place before the first step.
 */
#include "core/Config.h"

#include <gtest/gtest.h>

#include <map>

#include "GameFixture.h"
#include "core/Data.h"
#include "platform/log/Log.h"

namespace {
// The lambda holds its own copy of the map, so callers can pass a temporary and use the lookup
// after it is gone. A missing key gives nullopt, which is different from a key with empty text.
RemoteLookup From(const std::map<std::string, std::string>& values) {
    return [values](const std::string& key) -> std::optional<std::string> {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

// One field of every convertible type, to show each conversion through the field table.
struct Every {
    // The starting values differ from what the cases below write, so an untouched field can be
    // told from a converted one.
    int32_t i32 = 1;
    int64_t i64 = 1;
    float f = 1;
    double d = 1;
    bool b = false;
    std::string s = "keep";
};
// Pairs each remote name with a pointer to member; the member's type picks the conversion.
const RemoteFields<Every> kEvery = {{"i32", &Every::i32}, {"i64", &Every::i64}, {"f", &Every::f},
                                    {"d", &Every::d},     {"b", &Every::b},     {"s", &Every::s}};
}  // namespace

TEST(RemoteFieldsTest, ConvertsByFieldTypeAndLeavesWhatDoesNotConvert) {
    struct Case {
        const char* key;
        const char* text;
        bool written;
    };
    // 2147483648 is one above the largest int32_t, so i32 refuses it and i64 takes it. Empty text
    // is refused even for a string field.
    const Case cases[] = {
        {"i32", "-20", true},
        {"i32", "fast", false},
        {"i32", "2147483648", false},
        {"i32", "1.5", false},
        {"i64", "2147483648", true},
        {"i64", "x", false},
        {"f", "0.25", true},
        {"f", "abc", false},
        {"d", "-1e-3", true},
        {"b", "true", true},
        {"b", "False", true},
        {"b", "1", true},
        {"b", "2", true},
        {"b", "yes", false},
        {"s", "text", true},
        {"i32", "", false},
        {"s", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = '" + c.text + "'");
        Every record;
        // The result is the number of fields written. The lookup knows a single key, so it can be
        // only 1 or 0 here.
        EXPECT_EQ(RemoteOverwrite(record, kEvery, From({{c.key, c.text}})), c.written ? 1 : 0);
    }
    Every record;
    RemoteOverwrite(record, kEvery,
                    From({{"i32", "-20"},
                          {"i64", "2147483648"},
                          {"f", "0.25"},
                          {"d", "-1e-3"},
                          {"b", "True"},
                          {"s", "text"}}));
    EXPECT_EQ(record.i32, -20);
    EXPECT_EQ(record.i64, 2147483648LL);
    EXPECT_FLOAT_EQ(record.f, 0.25f);
    EXPECT_DOUBLE_EQ(record.d, -1e-3);
    EXPECT_TRUE(record.b);
    EXPECT_EQ(record.s, "text");
    // A whole number other than 1 is false; it does not leave the field as it was.
    record.b = true;
    RemoteOverwrite(record, kEvery, From({{"b", "2"}}));
    EXPECT_FALSE(record.b);
}

// Two of the six entries land, the speed and the negative chance. The other four fail in different
// ways: text that is not a number, empty text, a field that remote values do not reach, and a name
// with the wrong capital.
TEST(RemoteFieldsTest, TuningRecordTakesItsFieldNames) {
    ConfigData record;
    int written = RemoteOverwrite(record, Config::remoteFields(),
                                  From({{"playerSpeed", "8"},
                                        {"obstacleChanceMin", "-20"},
                                        {"swordCost", "fast"},
                                        {"feverCost", ""},
                                        {"culture", "en-US"},
                                        {"PlayerMoney", "1"}}));
    EXPECT_EQ(written, 2);
    EXPECT_EQ(record.playerSpeed, 8);
    EXPECT_EQ(record.obstacleChanceMin, -20);
    EXPECT_EQ(record.swordCost, 100000);
    EXPECT_EQ(record.feverCost, 50000);
    EXPECT_EQ(record.culture, "ru-RU");
    EXPECT_EQ(record.playerMoney, 2000);  // names match exactly
    // Pins the size of the table, so adding or dropping a remote field means changing this number
    // too.
    EXPECT_EQ(Config::remoteFields().size(), 18u);
}

TEST(ConfigTest, UnusableValuesTakeTheNearestSoundOneWithALogLine) {
    struct Case {
        int32_t ConfigData::*member;
        int32_t remote;
        int32_t used;
    };
    // Just certain values are replaced, each by a neighbour: 0 becomes 1 for the speed, 1 becomes
    // 2 for powerMax, 20 becomes 21 for factorMax. Others pass even if they look odd, such as a
    // speed of -4 or a powerMax of 0.
    const Case cases[] = {
        {&ConfigData::mysteryLevels, 0, 1},
        {&ConfigData::mysteryLevels, -3, 1},
        {&ConfigData::unlockLevels, 0, 1},
        {&ConfigData::playerSpeed, 0, 1},
        {&ConfigData::powerMax, 1, 2},
        {&ConfigData::factorMax, 20, 21},
        {&ConfigData::playerSpeed, -4, -4},
        {&ConfigData::powerMax, 0, 0},
        {&ConfigData::obstacleChanceMin, 500, 500},
    };
    for (const Case& c : cases) {
        ConfigData record;
        // The dot binds tighter than .*, so this reads as record.*(c.member).
        record.*c.member = c.remote;
        LogCapture log;
        Config::Sanitize(record);
        EXPECT_EQ(record.*c.member, c.used) << c.remote;
        // One log line for a replaced value and none otherwise, which also shows that the default
        // record passes without a message.
        EXPECT_EQ(log.lines().size(), c.remote == c.used ? 0u : 1u) << c.remote;
    }
}

namespace {
GameFixture::Options WithRemote(std::map<std::string, int32_t> stored, const std::string& json) {
    GameFixture::Options options;
    options.stored = std::move(stored);
    options.services.remoteConfigText = json;
    return options;
}
// The numbers are written as JSON strings, and each differs from both the defaults and the stored
// values used below.
const char* kStartValues = R"({"playerMoney":"7000","playerPower":"3","playerFactor":"25",
                              "playerSpeed":"8"})";
}  // namespace

// On level 0 the remote start values overwrite the stored 123, 4 and 30. From level 1 on the
// player's progress wins, while the speed, which is tuning and not progress, is taken on every
// level tried.
TEST(ConfigTest, LoadStepSeedsStartingValuesOnlyOnTheFirstLevel) {
    struct Case {
        int level;
        int money, power, factor;
    };
    const Case cases[] = {{0, 7000, 3, 25}, {1, 123, 4, 30}, {7, 123, 4, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameFixture game(WithRemote(
            {{"Level", c.level}, {"Money", 123}, {"Power", 4}, {"Factor", 30}}, kStartValues));
        game.Step(3);
        ASSERT_TRUE(game.scene.config->loaded());
        EXPECT_EQ(Config::data().playerSpeed, 8);
        EXPECT_EQ(game.store.Get("Money", -1), c.money);
        EXPECT_EQ(game.store.Get("Power", -1), c.power);
        EXPECT_EQ(game.store.Get("Factor", -1), c.factor);
    }
}

// The load step waits for the ad service. Until then the speed keeps its default 6, and the 2000
// comes from the default of Data::money(), which is why the store still has no Money key.
TEST(ConfigTest, NothingLoadsWhileTheAdServiceNeverInitialises) {
    GameFixture::Options options = WithRemote({}, kStartValues);
    options.services.ads.initFrames = -1;
    GameFixture game(options);
    game.Step(30);
    EXPECT_FALSE(game.scene.config->loaded());
    EXPECT_EQ(Config::data().playerSpeed, 6);
    EXPECT_EQ(Data::money(), 2000);
    EXPECT_FALSE(game.store.Has("Money"));
}

namespace {
class SilentRemote : public RemoteConfig {
public:
    bool initialized() const override { return false; }
    bool TryGet(const std::string&, std::string&) const override { return false; }
    std::vector<std::string> keys() const override { return {}; }
};
}  // namespace

// With no level stored the game counts as being on the first one, so seeding goes ahead, but from
// the record's own defaults: the stored 50 becomes 2000, not the 7000 in the JSON.
TEST(ConfigTest, UninitialisedRemoteConfigChangesNothingButStillSeeds) {
    GameFixture game(WithRemote({{"Money", 50}}, kStartValues));
    SilentRemote silent;
    RemoteConfig* previous = RemoteConfig::current();
    // Swapped in after the fixture is built and before the first step, when the load runs. The old
    // service has to go back before the test ends, because silent is destroyed before game and the
    // fixture would be left with a dangling pointer.
    RemoteConfig::setCurrent(&silent);
    LogCapture log;
    game.Step(3);
    RemoteConfig::setCurrent(previous);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "remote configuration is not initialised"));
    EXPECT_EQ(Config::data().playerSpeed, 6);
    EXPECT_EQ(game.store.Get("Money", -1), 2000);
}

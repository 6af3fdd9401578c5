/*
 * Checks how tuning values reach the game: remote text is converted into a record's fields, values
 * out of range are put back, and the player's starting values go into the store once. The first
 * tests work directly on local records, through the field table and Sanitize. The later ones run
 * the game scene in a GameFixture with remote values given as JSON, step it so that the load can
 * happen, then read Config::data(), Data and the store.
 */
#include "core/Config.h"

#include <gtest/gtest.h>

#include <map>

#include "GameFixture.h"
#include "core/Data.h"
#include "platform/log/Log.h"

namespace {
// The lambda keeps its own copy of the map, so the lookup stays valid after the temporary map
// passed in is gone. A missing key gives nullopt, which is distinct from a key with empty text.
RemoteLookup From(const std::map<std::string, std::string>& values) {
    return [values](const std::string& key) -> std::optional<std::string> {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

// One field of every convertible type, to show each conversion through the field table.
struct Every {
    // The starting values differ from what the full conversion below writes, so a field that was
    // skipped would show.
    int32_t i32 = 1;
    int64_t i64 = 1;
    float f = 1;
    double d = 1;
    bool b = false;
    std::string s = "keep";
};
// Ties each key to a member pointer, whose type decides the conversion.
const RemoteFields<Every> kEvery = {{"i32", &Every::i32}, {"i64", &Every::i64}, {"f", &Every::f},
                                    {"d", &Every::d},     {"b", &Every::b},     {"s", &Every::s}};
}  // namespace

TEST(RemoteFieldsTest, ConvertsByFieldTypeAndLeavesWhatDoesNotConvert) {
    struct Case {
        const char* key;
        const char* text;
        bool written;
    };
    // 2147483648 is one more than an int32_t holds, so it is refused for i32 but fits i64. "1.5"
    // is refused rather than cut to 1, and empty text is refused even for the string.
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
        // The result counts fields written, not fields changed: "False" over a field that is
        // already false still counts as 1.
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

TEST(RemoteFieldsTest, TuningRecordTakesItsFieldNames) {
    ConfigData record;
    int written = RemoteOverwrite(record, Config::remoteFields(),
                                  From({{"playerSpeed", "8"},
                                        {"obstacleChanceMin", "-20"},
                                        {"swordCost", "fast"},
                                        {"feverCost", ""},
                                        {"culture", "en-US"},
                                        {"PlayerMoney", "1"}}));
    // Only playerSpeed and obstacleChanceMin count. "fast" and the empty text do not convert, and
    // `culture` and `PlayerMoney` match no entry of the table.
    EXPECT_EQ(written, 2);
    EXPECT_EQ(record.playerSpeed, 8);
    EXPECT_EQ(record.obstacleChanceMin, -20);
    EXPECT_EQ(record.swordCost, 100000);
    EXPECT_EQ(record.feverCost, 50000);
    EXPECT_EQ(record.culture, "ru-RU");
    EXPECT_EQ(record.playerMoney, 2000);  // names match exactly
    // Adding a remote field or taking one away must be matched here.
    EXPECT_EQ(Config::remoteFields().size(), 18u);
}

TEST(ConfigTest, ValuesOutsideTheirRangeKeepTheFallbackWithALogLine) {
    struct Case {
        // A member pointer lets one loop set and read back whichever field the row names.
        int32_t ConfigData::*member;
        int32_t value;
        bool kept;
    };
    const Case cases[] = {
        {&ConfigData::mysteryLevels, 0, false},
        {&ConfigData::unlockLevels, -3, false},
        {&ConfigData::playerSpeed, 0, false},
        {&ConfigData::playerSpeed, -4, false},
        {&ConfigData::playerSpeed, 100, true},
        {&ConfigData::powerCost, -1, false},
        {&ConfigData::powerCost, 0, true},  // a free upgrade is a designer's choice
        {&ConfigData::playerMoney, -5, false},
        {&ConfigData::playerPower, 0, false},
        {&ConfigData::playerPower, 11, false},   // above powerMax 10
        {&ConfigData::playerFactor, 19, false},  // its price would be 0, then negative
        {&ConfigData::powerMax, 1, false},
        {&ConfigData::factorMax, 20, false},
        {&ConfigData::bonusForRV, 2, false},
        {&ConfigData::obstacleChanceMin, INT32_MIN, false},
        {&ConfigData::obstacleChanceMin, -20, true},
        {&ConfigData::swordCost, INT32_MAX, false},
    };
    const ConfigData defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ConfigData record;
        record.*c.member = c.value;
        LogCapture log;
        // Called without a fallback, so a refused field returns to the value of a default
        // ConfigData.
        Config::Sanitize(record);
        EXPECT_EQ(record.*c.member, c.kept ? c.value : defaults.*c.member);
        // One line for the refused field and none for a kept one, which also means that the
        // untouched defaults must themselves pass their ranges.
        EXPECT_EQ(log.lines().size(), c.kept ? 0u : 1u);
    }
    // A maximum below the fallback's starting value goes back too, or the pair would not fit.
    ConfigData record;
    record.powerMax = 3;
    ConfigData fallback;
    fallback.playerPower = 5;
    record.playerPower = 5;
    // powerMax 3 is below the fallback's playerPower of 5, so it returns to the fallback's 10; the
    // record's own playerPower of 5 then fits under it and stays.
    Config::Sanitize(record, fallback);
    EXPECT_EQ(record.powerMax, 10);
    EXPECT_EQ(record.playerPower, 5);
    // Every remote field has a range.
    EXPECT_EQ(Config::ranges().size(), Config::remoteFields().size());
}

namespace {
GameFixture::Options WithRemote(std::map<std::string, int32_t> stored, const std::string& json) {
    GameFixture::Options options;
    options.stored = std::move(stored);
    options.services.remoteConfigText = json;
    return options;
}
// None of these equals the built-in value (2000, 1, 20 and speed 6), so a seeded value can be told
// from a default.
const char* kStartValues = R"({"playerMoney":"7000","playerPower":"3","playerFactor":"25",
                              "playerSpeed":"8"})";
}  // namespace

// Seeded once in the installation's life, on the first level, and never over what the player
// already has: the stored flag and the stored values both hold it back.
TEST(ConfigTest, LoadStepSeedsStartingValuesOnceOnTheFirstLevelOverNothingThePlayerHas) {
    struct Case {
        const char* name;
        std::map<std::string, int32_t> stored;
        int money, power, factor;
    };
    // Each stored value holds back only itself: with Money 123 alone, money stays 123 while power
    // and factor are seeded as 3 and 25. A later level or the Seeded flag holds back all three,
    // leaving 2000, 1 and 20.
    const Case cases[] = {
        {"new installation", {}, 7000, 3, 25},
        {"money earned on level 0", {{"Money", 123}}, 123, 3, 25},
        {"level 0 had", {{"Money", 123}, {"Power", 4}, {"Factor", 30}}, 123, 4, 30},
        {"level 1", {{"Level", 1}}, 2000, 1, 20},
        {"seeded before", {{"Seeded", 1}}, 2000, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game(WithRemote(c.stored, kStartValues));
        game.Step(3);
        ASSERT_TRUE(game.scene.config->loaded());
        // The same in every row: holding back the seeding does not hold back the tuning.
        EXPECT_EQ(Config::data().playerSpeed, 8);
        EXPECT_EQ(Data::money(), c.money);
        EXPECT_EQ(Data::power(), c.power);
        EXPECT_EQ(Data::factor(), c.factor);
        // Set even on level 1, where nothing was seeded, so the chance does not come again.
        EXPECT_EQ(game.store.Get("Seeded", 0), 1);
    }
}

TEST(ConfigTest, NothingLoadsWhileTheAdServiceNeverInitialises) {
    GameFixture::Options options = WithRemote({}, kStartValues);
    // -1 means never, so the load step is still waiting after the thirty frames below.
    options.services.ads.initFrames = -1;
    GameFixture game(options);
    game.Step(30);
    EXPECT_FALSE(game.scene.config->loaded());
    EXPECT_EQ(Config::data().playerSpeed, 6);
    EXPECT_EQ(Data::money(), 2000);
    // The 2000 read above is a default: reading it stored nothing.
    EXPECT_FALSE(game.store.Has("Money"));
}

namespace {
// A remote configuration that never becomes ready and has no values to give.
class SilentRemote : public RemoteConfig {
public:
    bool initialized() const override { return false; }
    bool TryGet(const std::string&, std::string&) const override { return false; }
    std::vector<std::string> keys() const override { return {}; }
};
}  // namespace

TEST(ConfigTest, UninitialisedRemoteConfigChangesNothingButStillSeeds) {
    GameFixture game(WithRemote({}, kStartValues));
    SilentRemote silent;
    RemoteConfig* previous = RemoteConfig::current();
    // Swapped in before the first Step, as the scene loads nothing until then.
    RemoteConfig::setCurrent(&silent);
    LogCapture log;
    game.Step(3);
    // `silent` is destroyed before `game`, so a pointer left behind would dangle while the scene
    // is torn down, and later tests would meet it too.
    RemoteConfig::setCurrent(previous);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "remote configuration is not initialised"));
    EXPECT_EQ(Config::data().playerSpeed, 6);
    // The built-in 2000, not the 7000 offered; the fallback of -1 proves that the key was really
    // written.
    EXPECT_EQ(game.store.Get("Money", -1), 2000);
}

TEST(ConfigTest, HostileRemoteValuesKeepTheStoredTuningAndNameTheField) {
    GameFixture game(WithRemote({}, R"({"powerCost":"-1000000","playerSpeed":"-6",
        "playerMoney":"-50","playerPower":"-2","factorMax":"NaN","powerMax":"1e308",
        "feverCost":"12abc","swordCost":"\u001b[2J","mysteryLevels":"7"})"));
    LogCapture log;
    game.Step(3);
    const ConfigData& data = Config::data();
    EXPECT_EQ(data.powerCost, 2000);
    EXPECT_EQ(data.playerSpeed, 6);
    EXPECT_EQ(data.factorMax, 50);
    EXPECT_EQ(data.powerMax, 10);
    EXPECT_EQ(data.feverCost, 50000);
    EXPECT_EQ(data.swordCost, 100000);
    EXPECT_EQ(data.mysteryLevels, 7);
    // Seeding takes the corrected record, so the -50 and -2 sent never reach the store.
    EXPECT_EQ(game.store.Get("Money", -1), 2000);
    EXPECT_EQ(game.store.Get("Power", -1), 1);
    for (std::string field : {"powerCost", "playerSpeed", "playerMoney", "playerPower", "factorMax",
                              "powerMax", "feverCost", "swordCost"}) {
        int lines = 0;
        // rfind at position 0 tests how the line starts, and the space after the name keeps a
        // longer field name from matching. Both forms of message count towards the single line
        // each field may have.
        for (const LogCapture::Line& line : log.lines())
            lines += line.text.rfind("Config: " + field + " ", 0) == 0 ||
                     line.text.rfind("Config: remote " + field + " ", 0) == 0;
        EXPECT_EQ(lines, 1) << field;
    }
    // The escape byte must appear as visible text, since a raw one could steer the terminal that
    // shows the log.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\\x1B[2J"));
    for (const LogCapture::Line& line : log.lines())
        EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << line.text;
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../items/ItemFixture.h"
#include "content/Spawn.h"
#include "content/SpawnTable.h"
#include "platform/log/Log.h"

// The scene's table makes every entry it lists, each named after its entry, and a table that
// lists a name twice is refused at start-up rather than one entry quietly replacing the other.
TEST(SpawnTableTest, EveryEntryOfTheSceneBuilds) {
    ItemFixture f;
    const std::vector<SpawnEntry>& entries = Spawn::Entries();
    ASSERT_FALSE(entries.empty());
    for (const SpawnEntry& entry : entries) {
        SCOPED_TRACE(entry.name);
        SpawnParams params;
        params.position = f.Aside();
        GameObject* object = nullptr;
        {
            WakeScope wake;
            object = Spawn::Make(entry.name, nullptr, params);
        }
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->name, entry.name);
        EXPECT_EQ(object->transform()->localPosition(), params.position);
        SpawnInfo info = Spawn::Describe(*object);
        EXPECT_EQ(info.kind, entry.name);
        EXPECT_EQ(info.isGate, entry.name == "door" || entry.name == "multiplier");
        if (info.isGate) {
            EXPECT_NE(info.value, 0);
        }
        f.Frame();
    }
}

TEST(SpawnTableTest, ANameListedTwiceIsRefusedAndTheFirstKept) {
    ItemFixture f;
    std::vector<SpawnEntry> scene = Spawn::Entries();
    std::string made;
    auto named = [&made](const char* name) {
        return [name, &made](Transform* parent, const SpawnParams&) {
            made = name;
            return NewObject(name, parent);
        };
    };
    {
        LogCapture log;
        EXPECT_FALSE(
            Spawn::Use({{"a", named("first")}, {"b", named("b")}, {"a", named("second")}}));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'a' is listed twice"));
    }
    EXPECT_EQ(Spawn::Entries().size(), 2u);
    WakeScope wake;
    GameObject* a = Spawn::Make("a", nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(made, "first");
    // A new table replaces the whole old one: the last scene's names are gone.
    EXPECT_FALSE(Spawn::Has("door"));
    EXPECT_TRUE(Spawn::Use(std::move(scene)));
    EXPECT_TRUE(Spawn::Has("door"));
    EXPECT_FALSE(Spawn::Has("a"));
}

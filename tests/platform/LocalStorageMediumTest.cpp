/*
 * Runs a Store over a LocalStorageMedium whose browser storage is played by a map, so damage, lack
 * of room and competing tabs can be staged in one process. An Origin owns the items and opens tabs
 * on them; the storage callbacks hold the Origin's address, so it must outlive its tabs and stay
 * where it is. The tests change the items, the room or the availability directly, flush a tab, and
 * then look at the map or open a fresh tab to see what was stored.
 */
#include "platform/store/LocalStorageMedium.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace {

const char kItem[] = "sabre.progress";

// One origin's local storage, shared by the tabs opened on it.
struct Origin {
    std::map<std::string, std::string> items;
    size_t room = 1 << 20;  // bytes of text it holds
    // While false, reads and writes both report Unavailable; the items stay in the map for when it
    // returns.
    bool available = true;
    // Counts the requests without replacing the tab, so a test can go on flushing the outdated
    // one.
    int reloads = 0;

    // Names count as well as texts: an item "ab" holding "cde" uses 5 bytes.
    size_t Used() const {
        size_t used = 0;
        for (const auto& [name, text] : items) used += name.size() + text.size();
        return used;
    }
    LocalStorage Storage() {
        using Result = LocalStorage::Result;
        LocalStorage storage;
        storage.read = [this](const std::string& item, std::string* text) {
            if (!available) return Result::Unavailable;
            auto found = items.find(item);
            if (found == items.end()) return Result::Missing;
            *text = found->second;
            return Result::Ok;
        };
        storage.write = [this](const std::string& item, const std::string& text) {
            if (!available) return Result::Unavailable;
            auto found = items.find(item);
            // A write replaces the item's old text, so its bytes are given back before the check.
            // With room 20 and 15 used by this item, a new total of 18 fits, though 15 + 18 would
            // not.
            size_t freed = found == items.end() ? 0 : item.size() + found->second.size();
            if (Used() - freed + item.size() + text.size() > room) return Result::Full;
            items[item] = text;
            return Result::Ok;
        };
        storage.reload = [this] { ++reloads; };
        return storage;
    }
    // Opening a tab already loads the save, so whatever the load should find or log has to be set
    // up before this call.
    std::unique_ptr<Store> Tab() {
        return std::make_unique<Store>(std::make_unique<LocalStorageMedium>(kItem, Storage()));
    }
};

std::string Item(const std::string& suffix = "") { return kItem + suffix; }

}  // namespace

TEST(LocalStorageMedium, LoadsTheSaveOrThePreviousCopyAndKeepsDamagedText) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> items;
        Store::Values loaded;
        bool dirty;  // written back at the next flush
        const char* logged;
        bool damageKept = false;  // the save's text, under <item>.damaged
    };
    // The save wins when it can be read, the .prev copy steps in when it is damaged or missing,
    // and with neither the store starts empty. In the last case just the bad value is dropped:
    // 1e10 is above 2147483647, while Level stays 4.
    const Case cases[] = {
        {"first start", {}, {}, false, nullptr},
        {"good save",
         {{Item(), R"({"Level":3})"}, {Item(".prev"), R"({"Level":2})"}},
         {{"Level", 3}},
         false,
         nullptr},
        {"damaged save",
         {{Item(), R"({"Level":3,)"}, {Item(".prev"), R"({"Level":2})"}},
         {{"Level", 2}},
         true,
         "damaged",
         true},
        {"missing save", {{Item(".prev"), R"({"Level":2})"}}, {{"Level", 2}}, true, "missing"},
        {"both damaged", {{Item(), "[]"}, {Item(".prev"), "{"}}, {}, true, "starting from", true},
        {"values that are no 32-bit numbers",
         {{Item(), R"({"Level":4,"Money":1e10})"}},
         {{"Level", 4}},
         true,
         "not 32-bit whole numbers"},
    };
    for (const Case& c : cases) {
        // Made before the tab, because the messages come while it loads.
        LogCapture log;
        Origin origin;
        origin.items = c.items;
        auto tab = origin.Tab();
        EXPECT_EQ(tab->Snapshot(), c.loaded) << c.name;
        EXPECT_EQ(tab->dirty(), c.dirty) << c.name;
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        else
            EXPECT_TRUE(log.lines().empty()) << c.name;
        if (c.damageKept)
            EXPECT_EQ(origin.items[Item(".damaged")], c.items.at(Item())) << c.name;
        else
            EXPECT_EQ(origin.items.count(Item(".damaged")), 0u) << c.name;
        ASSERT_TRUE(tab->Flush()) << c.name;
        // A second tab has to load the same values, so a save recovered from .prev must by now be
        // written back in readable form.
        EXPECT_EQ(origin.Tab()->Snapshot(), c.loaded) << c.name << ": written back";
    }
}

// The texts are compared whole, which also fixes the compact JSON form of a save.
TEST(LocalStorageMedium, EachSaveKeepsTheOneBeforeAsThePreviousCopy) {
    Origin origin;
    auto tab = origin.Tab();
    tab->Set("Level", 1);
    ASSERT_TRUE(tab->Flush());
    EXPECT_EQ(origin.items.count(Item(".prev")), 0u) << "nothing came before the first";
    tab->Set("Level", 2);
    ASSERT_TRUE(tab->Flush());
    EXPECT_EQ(origin.items[Item(".prev")], R"({"Level":1})");
    EXPECT_EQ(origin.items[Item()], R"({"Level":2})");
}

TEST(LocalStorageMedium, NeverWritesOverAnotherTabsSave) {
    Origin origin;
    // Both tabs open on the empty origin, so the player's save makes the idle tab's view of the
    // storage outdated.
    auto idle = origin.Tab(), player = origin.Tab();
    player->Set("Money", 500);
    ASSERT_TRUE(player->Flush());

    LogCapture log;
    idle->Set("Vibro", 0);
    EXPECT_FALSE(idle->Flush());
    EXPECT_EQ(origin.reloads, 1) << "the tab loads the newer save instead";
    EXPECT_TRUE(log.Contains("another tab saved"));
    idle->Set("Vibro", 1);
    EXPECT_FALSE(idle->Flush()) << "nor later, while the page reloads";
    EXPECT_EQ(origin.reloads, 1);
    EXPECT_EQ(origin.Tab()->Snapshot(), (Store::Values{{"Money", 500}}));

    // A removed save is no newer one: the tab that holds the progress saves it again.
    origin.items.erase(Item());
    player->Set("Money", 600);
    EXPECT_TRUE(player->Flush());
    EXPECT_TRUE(log.Contains("removed from local storage"));
    EXPECT_EQ(origin.Tab()->Snapshot(), (Store::Values{{"Money", 600}}));
}

TEST(LocalStorageMedium, FullOrMissingStorageKeepsPlayingInMemoryAndSaysSoOnce) {
    for (bool full : {true, false}) {
        Origin origin;
        auto tab = origin.Tab();
        LogCapture log;
        // With no room each write is refused as Full, while reads still work.
        if (full)
            origin.room = 0;
        else
            origin.available = false;
        for (int money = 1; money <= 3; ++money) {
            tab->Set("Money", money);
            EXPECT_FALSE(tab->Flush());
            EXPECT_TRUE(tab->dirty());
        }
        EXPECT_EQ(log.lines().size(), 1u) << (full ? "full" : "unavailable");
        EXPECT_TRUE(log.Contains(full ? "full" : "not available"));
        origin.room = 1 << 20;
        origin.available = true;
        // No new Set is needed: the values stayed dirty through the failures, so this flush stores
        // the last one, 3.
        EXPECT_TRUE(tab->Flush());
        EXPECT_TRUE(log.Contains("works again"));
        EXPECT_EQ(origin.Tab()->Get("Money", 0), 3);
    }
}

TEST(LocalStorageMedium, DamagedTextWithNoRoomToKeepItGoesToTheLog) {
    Origin origin;
    origin.items[Item()] = R"({"Level":3,"Money")";
    // Taken after the damaged text is in place, so the storage is exactly full and a second copy
    // under .damaged cannot fit.
    origin.room = origin.Used();
    LogCapture log;
    auto tab = origin.Tab();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no room to keep the damaged text"));
    EXPECT_TRUE(log.Contains(R"({"Level":3,"Money")"));
}

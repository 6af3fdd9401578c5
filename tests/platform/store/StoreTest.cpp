/*
 * Runs the same promises against a memory store and a file store, then checks a failing flush on
 * the memory store alone. The typed fixture gets its store from a maker, so the shared test bodies
 * see just the Store interface and run once per listed type.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/TempFolder.h"
#include "platform/backend/file_store/FileStore.h"
#include "platform/store/MemoryStore.h"

// What every store promises, checked on each implementation.
template <class T>
struct StoreMaker;

template <>
struct StoreMaker<MemoryStore> {
    std::unique_ptr<Store> Make() { return std::make_unique<MemoryStore>(); }
};

template <>
struct StoreMaker<FileStore> {
    TempFolder folder;
    std::unique_ptr<Store> Make() { return std::make_unique<FileStore>(folder.path()); }
};

template <class T>
class StoreContract : public ::testing::Test {
protected:
    // Must stay above the store: Make() runs while the next member is initialized, and members are
    // destroyed in reverse, so the temporary folder outlives the store built on it.
    StoreMaker<T> maker;
    std::unique_ptr<Store> store = maker.Make();
};

using StoreTypes = ::testing::Types<MemoryStore, FileStore>;
TYPED_TEST_SUITE(StoreContract, StoreTypes);

TYPED_TEST(StoreContract, ReadsDefaultUntilWrittenThenTheValue) {
    Store& store = *this->store;
    EXPECT_FALSE(store.Has("Money"));
    EXPECT_EQ(store.Get("Money", 42), 42);
    // None of these equals the default 42, so a store that took a written 0 or -1 for a missing
    // key would show.
    for (int32_t value : {0, -1, INT32_MIN, INT32_MAX, 7}) {
        store.Set("Money", value);
        EXPECT_TRUE(store.Has("Money"));
        EXPECT_EQ(store.Get("Money", 42), value);
    }
    EXPECT_EQ(store.Get("money", -5), -5) << "keys are case-sensitive";
}

TYPED_TEST(StoreContract, DirtyOnlyAfterARealChangeUntilFlushed) {
    Store& store = *this->store;
    EXPECT_FALSE(store.dirty());
    store.Set("Level", 3);
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.dirty());

    store.Set("Level", 3);
    EXPECT_FALSE(store.dirty()) << "writing the same value changes nothing";
    EXPECT_TRUE(store.Flush()) << "a flush with nothing to save succeeds";

    store.DeleteAll();
    EXPECT_TRUE(store.dirty());
    EXPECT_FALSE(store.Has("Level"));
    EXPECT_EQ(store.Get("Level", -1), -1);
}

TEST(MemoryStore, FailedFlushKeepsItDirty) {
    MemoryStore store;
    store.Set("Money", 10);
    store.setFlushFails(true);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.dirty());
    store.setFlushFails(false);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.dirty());
    // The failed attempt counts too: one failure plus one success makes 2.
    EXPECT_EQ(store.flushCount(), 2);
}

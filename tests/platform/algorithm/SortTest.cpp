/*
 * Sorts the same data with Sort and with std::sort and expects equal results, ties included. The
 * data comes from a small arithmetic generator seeded from the count, so two calls with the same
 * arguments give equal lists and a failure repeats. Each item carries its starting position, which
 * makes a swapped tie visible; a further case sorts strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/algorithm/Sort.h"

namespace {
// Sorted by key only, so that ties show which of the equal items came first.
struct Keyed {
    int key;
    int tag;
    // Items {1, 0} and {1, 4} tie for the sort but differ here, so a tie in another order fails
    // the comparison.
    bool operator==(const Keyed& o) const { return key == o.key && tag == o.tag; }
};

std::vector<Keyed> Shuffled(size_t count, int keys) {
    std::vector<Keyed> out;
    unsigned state = 12345u + static_cast<unsigned>(count);
    for (size_t i = 0; i < count; ++i) {
        // The unsigned product wraps, which is well defined; the upper half is used below because
        // the low bits of such a generator repeat quickly.
        state = state * 1103515245u + 12345u;
        out.push_back({static_cast<int>((state >> 16) % static_cast<unsigned>(keys)), int(i)});
    }
    return out;
}
}  // namespace

// The order, ties included, is std::sort's: callers switch without any change of behaviour.
TEST(SortTest, ItemsAndIndicesComeOutInStdSortsOrder) {
    auto byKey = [](const Keyed& a, const Keyed& b) { return a.key < b.key; };
    for (size_t count : {0u, 1u, 2u, 5u, 6u, 7u, 30u, 31u, 200u, 5000u}) {
        for (int keys : {1, 3, 1000}) {
            std::vector<Keyed> expected = Shuffled(count, keys);
            std::vector<Keyed> items = expected;
            std::sort(expected.begin(), expected.end(), byKey);
            Sort::Items(items, byKey);
            EXPECT_EQ(items, expected) << count << " items, " << keys << " keys";

            std::vector<Keyed> source = Shuffled(count, keys);
            std::vector<size_t> direct(count), erased(count);
            for (size_t i = 0; i < count; ++i) direct[i] = erased[i] = i;
            // Compares positions through the items they point at; source itself stays in place.
            auto less = [&](size_t a, size_t b) { return source[a].key < source[b].key; };
            std::sort(direct.begin(), direct.end(), less);
            Sort::Indices(erased, less);
            EXPECT_EQ(erased, direct) << count << " indices, " << keys << " keys";
        }
    }
}

TEST(SortTest, StringsAreMovedIntoPlace) {
    std::vector<std::string> names = {"road", "", "box", "a long name past the small buffer",
                                      "box"};
    Sort::Items(names, [](const std::string& a, const std::string& b) { return a < b; });
    EXPECT_EQ(names, (std::vector<std::string>{"", "a long name past the small buffer", "box",
                                               "box", "road"}));
}

/*
 * Parses JSON texts and checks how many values are kept, how many are passed over and whether the
 * whole text is refused.
 */
#include "platform/store/StoredText.h"

#include <gtest/gtest.h>

// The web store's load path, natively: what is taken, what is skipped, and what is damage.
TEST(StoredText, TakesWholeNumbersSkipsTheRestAndRefusesDamage) {
    struct Case {
        std::string text;
        size_t taken;
        int skipped;
        bool damaged;
    };
    std::string many = "{";
    for (int i = 0; i < 80000; ++i) many += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    many += "}";
    // In the second row 1.5 is not whole, 2147483648 is one past INT32_MAX and "3" is a string, so
    // three are skipped and only Factor is taken. The last row is too long because its key, quotes
    // and braces come on top of kMaxBytes.
    const Case cases[] = {
        {R"({"Level":4,"Money":-2147483648})", 2, 0, false},
        {R"({"Level":1.5,"Money":2147483648,"Power":"3","Factor":22})", 1, 3, false},
        {R"({"Level":1,"Level":2})", 0, 0, true},  // which one would be meant?
        {"[1,2]", 0, 0, true},
        {"{\"Level\":4", 0, 0, true},
        {many, 80000, 0, false},
        {"{\"a\":\"" + std::string(StoredText::kMaxBytes, 'x') + "\"}", 0, 0, true},
    };
    for (const Case& c : cases) {
        StoredText stored = StoredText::Parse(c.text);
        EXPECT_EQ(stored.values.size(), c.taken) << c.text.substr(0, 60);
        EXPECT_EQ(stored.skipped, c.skipped) << c.text.substr(0, 60);
        EXPECT_EQ(stored.damage.has_value(), c.damaged) << c.text.substr(0, 60);
    }
    EXPECT_EQ(StoredText::Parse(cases[0].text).values.at("Money"), INT32_MIN);
}

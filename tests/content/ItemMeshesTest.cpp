#include "content/ItemMeshes.h"

#include <gtest/gtest.h>

#include "GameFixture.h"

// The cut parts of every block shape and of the sliced gate (twenty in all) are built ahead of
// the first cut, one a frame, none before the first frame is drawn.
TEST(ItemMeshesTest, CutPartsAreBuiltOneAFrameAfterTheFirstFrame) {
    struct Case {
        int frames, left;
    } cases[] = {{0, 20}, {1, 20}, {6, 15}, {21, 0}, {40, 0}};
    for (const Case& c : cases) {
        GameFixture game;
        game.Step(c.frames);
        int left = 0;
        while (BuildNextItemPart()) ++left;
        EXPECT_EQ(left, c.left) << c.frames << " frames";
    }
}

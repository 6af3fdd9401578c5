// The UI pictures drawn on the CPU. Built into sabre-desktop-tests (apps/desktop), which links the
// renderer; empty in the unit-test binary.
#ifdef SABRE_DESKTOP_TESTS
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/UiPictures.h"
#include "platform/backend/gl/SpriteAtlas.h"

// Blocks wholly inside or outside a shape are filled or skipped without a distance per pixel:
// every picture must come out exactly as with each pixel worked out on its own (a shape whose
// values change faster than a distance would not).
TEST(SpriteAtlasTest, SkippingBlocksChangesNoPixelOfAnyPicture) {
    AddUiPictures();
    std::vector<std::string> ids = SpriteAtlas::ProceduralIds();
    ASSERT_GT(ids.size(), 30u);
    for (const std::string& id : ids) {
        std::vector<uint8_t> fast = SpriteAtlas::Pixels(id), exact = SpriteAtlas::Pixels(id, true);
        ASSERT_EQ(fast.size(), 144u * 144u * 4u) << id;
        size_t differ = 0;
        for (size_t i = 0; i < fast.size(); ++i) differ += fast[i] != exact[i];
        EXPECT_EQ(differ, 0u) << id;
    }
    EXPECT_TRUE(SpriteAtlas::Pixels("no-such-picture").empty());
}
#endif

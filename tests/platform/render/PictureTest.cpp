#include "platform/render/Picture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
void Dot(PictureCanvas& p) {
    p.Layer(Color::white(), [](Vector2 q) { return PictureShapes::Circle(q, {0, 0}, 0.2f); });
}
void Bar(PictureCanvas& p) {
    p.Layer(Color::white(), [](Vector2 q) { return PictureShapes::Box(q, {0, 0}, {0.8f, 0.2f}); });
}
size_t PlaceOf(const char* id) {
    const auto& all = Pictures::All();
    for (size_t i = 0; i < all.size(); ++i)
        if (std::strcmp(all[i].id, id) == 0) return i;
    return all.size();
}
}  // namespace

// The renderer lays the atlas out again only when the revision moves: a scene built again adds
// the same pictures and must not move it; a new or changed picture must, and keeps its place.
TEST(PictureTest, OnlyANewOrChangedPictureMovesTheRevision) {
    ASSERT_NE(Pictures::Find("panel"), nullptr);  // the engine's own, there from the start
    size_t engine = Pictures::All().size();

    int before = Pictures::Revision();
    Pictures::Add({{"test-dot", 0, Dot}, {"test-bar", 4, Bar}});
    int added = Pictures::Revision();
    EXPECT_NE(added, before);
    EXPECT_EQ(PlaceOf("test-dot"), engine);
    EXPECT_EQ(PlaceOf("test-bar"), engine + 1);

    Pictures::Add({{"test-dot", 0, Dot}, {"test-bar", 4, Bar}});
    EXPECT_EQ(Pictures::Revision(), added);
    EXPECT_EQ(Pictures::All().size(), engine + 2);

    Pictures::Add({{"test-dot", 0, Bar}});
    EXPECT_NE(Pictures::Revision(), added);
    EXPECT_EQ(PlaceOf("test-dot"), engine);
    EXPECT_EQ(Pictures::Find("test-dot")->draw, &Bar);
    EXPECT_EQ(Pictures::Find("no-such-picture"), nullptr);
}

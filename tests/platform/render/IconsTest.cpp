#include "platform/render/Icons.h"

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/scene/Scene.h"

// A request may give its model as a function: nothing is made until whoever draws the picture
// asks, and the queue hands the function over with the rest of the request.
TEST(IconsTest, AModelGivenAsAFunctionIsMadeOnlyByTheDrawer) {
    Application app;
    Icons::Reset();
    int made = 0;
    GameObject* model = nullptr;
    Icons::Request("icon:later", [&]() {
        ++made;
        return model = NewObject("model");
    });
    Icons::Request("icon:none", std::function<GameObject*()>());
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(Icons::Requested("icon:later"));
    EXPECT_FALSE(Icons::Requested("icon:none"));

    std::vector<Icons::Pending> pending = Icons::TakePending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].spriteId, "icon:later");
    EXPECT_FALSE(pending[0].model);
    ASSERT_TRUE(pending[0].make);
    EXPECT_EQ(pending[0].make(), model);
    EXPECT_EQ(made, 1);
    Icons::Reset();
}

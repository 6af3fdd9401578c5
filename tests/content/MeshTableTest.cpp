#include "content/MeshTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/log/Log.h"

// Every fixed mesh of the scene is listed once and builds into a well-formed, non-empty shape.
TEST(MeshTableTest, EveryEntryOfTheSceneBuilds) {
    LogCapture log;
    ASSERT_TRUE(UseSceneMeshes());
    std::set<std::string> ids;
    for (const MeshEntry& entry : SceneMeshes()) {
        SCOPED_TRACE(entry.id);
        EXPECT_TRUE(ids.insert(entry.id).second);
        const MeshData& mesh = MeshLibrary::Get(entry.id);
        EXPECT_FALSE(mesh.indices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
        for (uint32_t index : mesh.indices) ASSERT_LT(index, mesh.positions.size());
    }
    EXPECT_TRUE(log.lines().empty());
}

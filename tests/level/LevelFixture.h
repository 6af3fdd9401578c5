#pragma once
#include <gtest/gtest.h>

#include "content/MeshTable.h"
#include "core/Config.h"
#include "core/Data.h"
#include "platform/app/Application.h"
#include "platform/store/MemoryStore.h"

// A live scene with an in-memory progress store at level 0 and the default tuning record,
// both put back afterwards.
class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UseSceneMeshes();
        Data::SetStore(&store);
        savedConfig = Config::data();
    }
    void TearDown() override {
        Config::data() = savedConfig;
        Data::SetStore(nullptr);
    }
    void SetLevel(int level) { Data::setLevel(level); }

    Application app;
    MemoryStore store;
    ConfigData savedConfig;
};

// The unit tests' entry: a failed check aborts here in every build, so a test that trips over a
// missing wiring fails instead of logging past it.
#include <gtest/gtest.h>

#include "platform/log/Check.h"

int main(int argc, char** argv) {
    Check::setFatal(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Test main shared by every test program: a fresh configuration folder per
// process, so no test reads or writes the user's settings.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vantora::test::CartellaTemporanea config;
    setenv("VANTORA_CONFIG_DIR", config.str().c_str(), 1);
    return RUN_ALL_TESTS();
}

// Test main shared by every test program: a fresh configuration folder per
// process, so no test reads or writes the user's settings.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"

// Every test program is one of this tree's programs: the locks its
// processes hold are a Vantora program's (the mark that
// core/platform/blocco_archivio.cpp reads from a holder's executable),
// whether or not it links the code that holds an archive.
extern "C" __attribute__((used, section(".vantora"))) const char kMarcaVantoraDiProva[] = "Vantora";

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vantora::test::CartellaTemporanea config;
    setenv("VANTORA_CONFIG_DIR", config.str().c_str(), 1);
    return RUN_ALL_TESTS();
}

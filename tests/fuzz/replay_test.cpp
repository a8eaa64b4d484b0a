// Every input a fuzzer found (a crash, a hang or memory running out, since
// mended) is kept under tests/data/fuzz/<target>/, named after its fault, and
// fed here through the very entry its target uses: under the sanitizer build
// any of them coming back is a failure, and so is one that takes long.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/platform/item_reader.h"
#include "tests/fuzz/fuzz_entries.h"

namespace fs = std::filesystem;
using namespace vantora;

namespace {

fs::path CartellaGuasti() {
    const char* d = std::getenv("VANTORA_TEST_DATA");
    return fs::path(d != nullptr ? d : "tests/data") / "fuzz";
}

}  // namespace

TEST(RipetizioneFuzz, EveryKeptInputGoesThroughItsTargetQuickly) {
    const fs::path radice = CartellaGuasti();
    ASSERT_TRUE(fs::is_directory(radice)) << radice;
    int ripetuti = 0;
    for (const auto& cartella : fs::directory_iterator(radice)) {
        if (!cartella.is_directory()) continue;
        const std::string nome = cartella.path().filename().string();
        const fuzz::Bersaglio* b = fuzz::TrovaBersaglio(nome);
        ASSERT_NE(b, nullptr) << "a folder with no target: " << nome;
        std::vector<fs::path> file;
        for (const auto& f : fs::directory_iterator(cartella.path()))
            if (f.is_regular_file()) file.push_back(f.path());
        std::sort(file.begin(), file.end());
        for (const fs::path& f : file) {
            SCOPED_TRACE(nome + "/" + f.filename().string());
            const auto dati = LeggiFileBinario(f.string());
            ASSERT_TRUE(dati.has_value());
            const auto inizio = std::chrono::steady_clock::now();
            b->entrata(reinterpret_cast<const std::uint8_t*>(dati->data()), dati->size());
            const auto secondi =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - inizio).count();
            EXPECT_LT(secondi, 60) << "the input takes too long";
            ++ripetuti;
        }
    }
    EXPECT_GT(ripetuti, 0);
}

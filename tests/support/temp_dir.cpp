/*
 * Creates a uniquely named folder under the system's temporary path, reads and writes files in it
 * by relative name, and deletes the whole tree on destruction.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace vantora::test {

CartellaTemporanea::CartellaTemporanea() {
    std::string modello = (std::filesystem::temp_directory_path() / "vantora-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, hence the writable string, copied to percorso_
    // afterwards.
    if (mkdtemp(modello.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    percorso_ = modello;
}

CartellaTemporanea::~CartellaTemporanea() {
    // With the error code, a failed removal is ignored instead of throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(percorso_, ec);
}

std::filesystem::path CartellaTemporanea::scrivi(const std::string& nome, const std::string& contenuto) const {
    const auto p = percorso_ / nome;
    // Lets `nome` contain subfolders, as in "log/a.txt".
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f << contenuto;
    return p;
}

std::string CartellaTemporanea::leggi(const std::string& nome) const {
    std::ifstream f(percorso_ / nome, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace vantora::test

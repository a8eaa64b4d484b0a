// A temporary folder removed with its contents when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace vantora::test {

class CartellaTemporanea {
public:
    CartellaTemporanea();
    ~CartellaTemporanea();
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;

    const std::filesystem::path& percorso() const { return percorso_; }
    std::string str() const { return percorso_.string(); }
    // Writes `contenuto` (bytes as given) to a file under the folder.
    std::filesystem::path scrivi(const std::string& nome, const std::string& contenuto) const;
    // Reads a file under the folder; empty when missing.
    std::string leggi(const std::string& nome) const;

private:
    std::filesystem::path percorso_;
};

}  // namespace vantora::test

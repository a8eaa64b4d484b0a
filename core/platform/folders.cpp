/*
 * Works out the user's and the program's folders from the environment, the user-dirs.dirs file and
 * /proc/self/exe, looking them up again on each call. The documents folder is sought in three
 * steps, each tried when the one before gives nothing: the configured entry, Documents under the
 * home folder, the home folder itself. A folder set by ImpostaCartellaProgramma takes the place of
 * the executable's own.
 */
#include "core/platform/folders.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "core/platform/text.h"

namespace vantora {
namespace {

std::string Ambiente(const char* nome) {
    const char* v = std::getenv(nome);
    return v != nullptr ? std::string(v) : std::string();
}

bool EsisteCartella(const std::string& p) {
    struct stat st {};
    return !p.empty() && stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The size test keeps the root: "/home/ada//" becomes "/home/ada", but "//" stops at "/".
std::string SenzaSeparatoreFinale(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file, $HOME expanded;
// empty when the file or the line is missing.
std::string DocumentiDaUserDirs(const std::string& file, const std::string& home) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string trovato;
    std::string riga;
    while (std::getline(in, riga)) {
        std::string r = Rifila(riga);
        if (!r.empty() && r.back() == '\r') r = Rifila(r.substr(0, r.size() - 1));
        constexpr std::string_view chiave = "XDG_DOCUMENTS_DIR=";
        if (r.rfind(chiave, 0) != 0) continue;
        std::string_view v = std::string_view(r).substr(chiave.size());
        // The file is shell syntax: a double-quoted value with backslash escapes.
        std::string valore;
        if (!v.empty() && v.front() == '"') {
            v.remove_prefix(1);
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (v[i] == '"') break;
                // Skips the backslash and takes the next character as it is, so an escaped quote
                // joins the value instead of ending it.
                if (v[i] == '\\' && i + 1 < v.size()) ++i;
                valore += v[i];
            }
        } else {
            valore = std::string(v);
        }
        // Only a leading variable is expanded: with home "/home/ada", "$HOME/Testi" gives
        // "/home/ada/Testi". The break keeps the result from being expanded a second time.
        for (std::string_view prefisso : {std::string_view("$HOME"), std::string_view("${HOME}")}) {
            if (valore.rfind(prefisso, 0) == 0) {
                valore = home + valore.substr(prefisso.size());
                break;
            }
        }
        // The last assignment wins, as when the shell reads the file.
        trovato = valore;
    }
    return trovato;
}

}  // namespace

std::string CartellaUtente() { return SenzaSeparatoreFinale(Ambiente("HOME")); }

std::string CartellaDocumenti() {
    const std::string home = CartellaUtente();
    std::string config = Ambiente("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (!config.empty()) {
        const std::string doc = DocumentiDaUserDirs(SenzaSeparatoreFinale(config) + "/user-dirs.dirs", home);
        // A configured folder is returned without checking that it exists; only the Documents
        // fallback below is checked.
        if (!doc.empty()) return SenzaSeparatoreFinale(doc);
    }
    if (home.empty()) return {};
    if (EsisteCartella(home + "/Documents")) return home + "/Documents";
    return home;
}

namespace {
std::string& CartellaProgrammaImposta() {
    static std::string cartella;
    return cartella;
}
}  // namespace

std::string CartellaProgramma() {
    if (!CartellaProgrammaImposta().empty()) return CartellaProgrammaImposta();
    std::error_code errore;
    // With the error_code overload a failed lookup is reported in `errore` instead of thrown, and
    // ends as an empty text.
    const std::filesystem::path eseguibile = std::filesystem::read_symlink("/proc/self/exe", errore);
    if (errore || eseguibile.empty()) return std::string();
    return SenzaSeparatoreFinale(eseguibile.parent_path().string());
}

void ImpostaCartellaProgramma(const std::string& cartella) { CartellaProgrammaImposta() = cartella; }

}  // namespace vantora

// The manual as laid out in its PDF keeps whole what a reader copies or
// reads together: a command stands on lines of its own, broken only at a
// blank with the shell's " \" continuation, and reads back as written; a
// quoted name without blanks in a paragraph is never broken across lines;
// a heading stands on the page of what follows it. Both manuals, and a
// made-up text long enough for headings to fall at the foot of pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/esegui_calc.h"
#include "tests/support/temp_dir.h"
#include "tests/support/testo_calc.h"

namespace vantora::test {
namespace {

namespace fs = std::filesystem;

struct Riga {
    int pagina = 0;
    char tipo = 't';  // h heading, c command, t other text
    std::string testo;
};

// The lines of the listing written by --righe.
std::vector<Riga> LeggiElenco(const std::string& elenco) {
    std::vector<Riga> righe;
    for (const std::string& r : RigheDelTesto(elenco)) {
        const std::size_t a = r.find('\t');
        const std::size_t b = a == std::string::npos ? a : r.find('\t', a + 1);
        if (b == std::string::npos) continue;
        righe.push_back({std::stoi(r.substr(0, a)), r[a + 1], r.substr(b + 1)});
    }
    return righe;
}

// The commands of the text: the lines between two lines "```".
std::vector<std::string> ComandiDelTesto(const std::string& testo) {
    std::vector<std::string> comandi;
    bool dentro = false;
    for (std::string r : RigheDelTesto(testo)) {
        while (!r.empty() && r.back() == ' ') r.pop_back();
        if (r == "```") {
            dentro = !dentro;
            continue;
        }
        if (dentro && !r.empty()) comandi.push_back(r);
    }
    return comandi;
}

// What the layout breaks against its rules, one line each; empty when it
// keeps them all.
std::string Difetti(const std::vector<Riga>& righe, const std::vector<std::string>& comandi) {
    std::string difetti;
    // Headings with what follows.
    for (std::size_t i = 0; i + 1 < righe.size(); ++i)
        if (righe[i].tipo == 'h' && righe[i + 1].tipo != 'h' && righe[i + 1].pagina != righe[i].pagina)
            difetti += "heading alone at the foot of page " + std::to_string(righe[i].pagina) + ": " + righe[i].testo + "\n";
    // Commands: each read back whole, as written.
    std::vector<std::string> letti;
    std::string comando;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        if (righe[i].tipo != 'c') continue;
        std::string t = righe[i].testo;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        const bool continua = t.size() >= 2 && t.compare(t.size() - 2, 2, " \\") == 0;
        if (continua) t.erase(t.size() - 2);
        const std::size_t inizio = comando.empty() ? 0 : t.find_first_not_of(' ');
        comando += (comando.empty() ? "" : " ") + t.substr(inizio == std::string::npos ? t.size() : inizio);
        if (!continua) {
            letti.push_back(comando);
            comando.clear();
        } else if (i + 1 >= righe.size() || righe[i + 1].tipo != 'c') {
            difetti += "command cut: " + comando + "\n";
            comando.clear();
        }
    }
    if (letti != comandi) {
        difetti += "the commands read back are not those written:\n";
        for (const std::string& l : letti) difetti += "  read:    " + l + "\n";
        for (const std::string& c : comandi) difetti += "  written: " + c + "\n";
    }
    // Quoted names without blanks, whole on their line.
    bool aperta = false;
    std::string citata;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        if (righe[i].tipo != 't') {
            aperta = false;
            continue;
        }
        const std::string& t = righe[i].testo;
        for (const char ch : t) {
            if (ch == '"') {
                aperta = !aperta;
                citata.clear();
            } else if (aperta) {
                citata += ch;
            }
        }
        if (!aperta || t.empty() || t.back() == ' ' || citata.find(' ') != std::string::npos) continue;
        if (i + 1 >= righe.size() || righe[i + 1].tipo != 't') continue;
        const std::string& seguito = righe[i + 1].testo;
        const std::size_t chiusa = seguito.find('"');
        if (chiusa != std::string::npos && seguito.substr(0, chiusa).find(' ') == std::string::npos)
            difetti += "quoted name broken across lines: \"" + citata + seguito.substr(0, chiusa) + "\"\n";
    }
    return difetti;
}

// Renders `testo` (a file of `a`) and returns its listing.
std::string Impagina(const CartellaTemporanea& a, const fs::path& testo) {
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const fs::path elenco = a.percorso() / "righe.txt";
    const Esecuzione r = AttendiCalc(
        a, AvviaCalc(a, {testo.string(), (a.percorso() / "manuale.pdf").string(), "--righe", elenco.string()},
                     VANTORA_MANUALE));
    EXPECT_EQ(r.stato, 0) << r.err;
    std::ifstream in(elenco, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ManualeImpaginato, IManualiTengonoInteroCioCheSiCopia) {
    const fs::path help = CartellaEsempio() / ".." / ".." / ".." / "Help";
    for (const char* nome : {"MANUALE_Vantora.txt", "MANUALE_Vantora_ENG.txt"}) {
        SCOPED_TRACE(nome);
        CartellaTemporanea a;
        const std::vector<Riga> righe = LeggiElenco(Impagina(a, help / nome));
        ASSERT_FALSE(righe.empty());
        const std::vector<std::string> comandi = ComandiDelTesto(Leggi(help / nome));
        EXPECT_FALSE(comandi.empty());
        EXPECT_EQ(Difetti(righe, comandi), "");
    }
}

// Sections of every length, so that headings fall at the foot of pages;
// long commands, and long quoted paths near the ends of lines.
TEST(ManualeImpaginato, UnTestoLungoTieneLeRegole) {
    CartellaTemporanea a;
    std::string testo = "# Prova\n\n";
    std::vector<std::string> comandi;
    for (int k = 1; k <= 60; ++k) {
        testo += "## Section " + std::to_string(k) + "\n\n";
        for (int f = 0; f < k % 9 + 1; ++f)
            testo += "Words of some length fill this line of the section and come to the path \"/home/someone/"
                     "Esempio_data/geo/RISU.GEO\" at some place of it" +
                     std::string(static_cast<std::size_t>(f + k) % 23, '!') + ". ";
        testo += "\n\n";
        if (k % 5 == 0) {
            const std::string c = "./vantora-calc --run 1 --run 2 --report shallow --report-out ~/sup" +
                                  std::to_string(k) + ".rtf --report-lang en --log-dir \"$HOME/log " +
                                  std::to_string(k) + "\" -- \"inter_geot$HOME/Esempio_data/geo/\"";
            testo += "```\n" + c + "\ncp -r Esempi/Esempio_data ~/\n```\n\n";
            comandi.push_back(c);
            comandi.push_back("cp -r Esempi/Esempio_data ~/");
        }
    }
    const fs::path file = a.scrivi("prova.txt", testo);
    const std::vector<Riga> righe = LeggiElenco(Impagina(a, file));
    ASSERT_GT(righe.size(), 100u);
    EXPECT_GT(righe.back().pagina, 10);
    EXPECT_EQ(Difetti(righe, comandi), "");
    // The long commands take more than one line each.
    int continuazioni = 0;
    for (const Riga& r : righe)
        if (r.tipo == 'c' && r.testo.size() >= 2 && r.testo.compare(r.testo.size() - 2, 2, " \\") == 0) ++continuazioni;
    EXPECT_GE(continuazioni, 12);
}

}  // namespace
}  // namespace vantora::test

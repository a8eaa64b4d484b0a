// The program in English says everything in English: on every start, run,
// exit and refusal below, each line vantora-calc writes on standard error
// is English, the kind of each message included ("[Warning!, warning]"),
// but for the texts that stay Italian in both languages, which the English
// manual lists ("Texts that stay in Italian"): of those, the part after the
// text (its title and kind) is English too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/esegui_calc.h"
#include "tests/support/temp_dir.h"
#include "tests/support/testo_calc.h"

namespace vantora::test {
namespace {

namespace fs = std::filesystem;

// The beginnings of the lines that stay Italian in an English session.
const char* const kRestanoItaliani[] = {
    // The exit questions of launch modes 2, 3 and 4 and the offer that
    // follows.
    "Tutte le verifiche di portanza sono state eseguite.",
    "Possono essere memorizzati i seguenti dati:",
    "- verifiche di Portanza per le fondazioni ",
    "- Costanti Elastiche di Winkler per le fondazioni ",
    "- eventuali modifiche apportate alla definizione dei terreni e ai parametri strutturali.",
    "Le verifiche di Portanza per le fondazioni ",
    "Il calcolo delle Costanti Elastiche di Winkler per le fondazioni ",
    "Per ",  // "Per 4 elementi delle fondazioni profonde le Costanti Elastiche ..."
    "Si vogliono salvare?",
    "Si vuole uscire dal programma?",
    "I dati calcolati sono stati salvati e resi disponibili per le verifiche di Strutix.",
    // The pile run's question, with its title.
    "Armature non definite per calcolo del momento ultimo.",
    " Si vuole procedere con la definizione? [Attenzione",
    // The export for Velmora (the warning with its title).
    "Per esportare i file CSV \xC3\xA8 necessario eseguire il calcolo. [Attenzione!",
    "File csv salvato nella cartella :",
    "Attenzione! Inserire manualmente Costante di winkler",
    // An archive of an older version.
    "Archivio realizzato con una VERSIONE PRECEDENTE!",
    "I dati relativi al modello sono stati convertiti, ma tutte le",
    "elaborazioni eventualmente effettuate andranno perse.",
    "Le verifiche geotecniche ai sensi del DM 2018 richiedono l'utilizzo dell'approccio progettuale di TIPO 2. "
    "[Attenzione!",
};

// A word of the program's Italian texts, none of which an English line
// holds.
bool ParolaItaliana(const std::string& riga) {
    static const std::regex parole(
        "\\b(il|lo|la|le|gli|di|del|della|delle|dei|non|per|nella|nel|sono|stato|stata|calcolo|elementi|elemento|"
        "cartella|avviso|errore|domanda|informazione|attenzione|finestra|normativa|matrice|numero|oltre)\\b|"
        "\xC3\xA8|\xC3\xA0|\xC3\xB2|\xC3\xB9|\xC3\xAC",
        std::regex::icase);
    return std::regex_search(riga, parole);
}

// The lines of `err` that are not English: an Italian word in a line, or
// in what follows a text that stays Italian.
std::string LineeNonInglesi(const std::string& err) {
    std::string trovate;
    for (const std::string& riga : RigheDelTesto(err)) {
        // The longest Italian text the line begins with.
        std::string italiano;
        for (const std::string t : kRestanoItaliani)
            if (riga.rfind(t, 0) == 0 && t.size() > italiano.size()) italiano = t;
        std::string resto = riga;
        if (!italiano.empty()) {
            // What follows the Italian text: its title and kind (its kind
            // alone when the title stays Italian too).
            const std::size_t titolo = italiano.find(" [") != std::string::npos ? italiano.size() : riga.find(" [");
            resto = titolo == std::string::npos ? std::string() : riga.substr(titolo);
        }
        if (ParolaItaliana(resto)) trovate += riga + "\n";
    }
    return trovate;
}

struct Caso {
    const char* nome;
    // Makes what the case needs in the folder and returns the arguments
    // after --lang en.
    std::function<std::vector<std::string>(const CartellaTemporanea&)> prepara;
};

fs::path Dati(const std::string& nome) {
    const char* dati = std::getenv("VANTORA_TEST_DATA");
    return fs::path(dati != nullptr ? dati : ".") / nome;
}

// The example archive with the inertial effects on and kh 0.3, which the
// clay of one of its stratigraphies does not allow: the bearing run warns.
std::string ArchivioInerziale(const CartellaTemporanea& a) {
    std::ifstream in(CartellaEsempio() / ".." / ".." / "Esempio.vtr", std::ios::binary);
    std::string testo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> righe = RigheDelTesto(testo);
    const auto fine = std::find(righe.begin(), righe.end(), "STRATIGRAFIE Fine");
    EXPECT_TRUE(fine != righe.end() && righe.size() > 200 && righe[104] == "0.060000");
    if (fine == righe.end() || righe.size() <= 200) return {};
    righe[104] = "0.300000";  // KhModello
    righe[static_cast<std::size_t>(fine - righe.begin()) + 17] = " 0             1 ";  // the inertial effects
    std::string scritto;
    for (const std::string& r : righe) scritto += r + "\r\n";
    return a.scrivi("inerziale.vtr", scritto).string();
}

// An archive of the old binary form, cut in its model: the reader's
// description of where it stops.
std::string ArchivioBinarioTagliato(const CartellaTemporanea& a) {
    std::ifstream in(Dati("archive/binary/v5_s3.vtr"), std::ios::binary);
    std::string byte((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    byte.resize(byte.size() / 3);
    return a.scrivi("tagliato.vtr", byte).string();
}

TEST(CalcInglese, OgniRigaInInglese) {
    const Caso casi[] = {
        {"launch mode 3: every kind, the exit, the report, the CSV export",
         [](const CartellaTemporanea& a) -> std::vector<std::string> {
             return {"--run", "0", "--run", "1", "--run", "2", "--run", "3", "--run", "4", "--log-dir", a.str() + "/log",
                     "--exit", "--report", "shallow", "--report-out", a.str() + "/r.rtf", "--export-csv",
                     a.str() + "/csv", "--", "inter_geot" + CopiaEsempioCompleto(a)};
         }},
        {"launch mode 4 after mode 3, its exit",
         [](const CartellaTemporanea& a) -> std::vector<std::string> {
             const std::string cartella = CopiaEsempioCompleto(a);
             (void)Esegui(a, {"--run", "1", "--run", "2", "--exit", "--", "inter_geot" + cartella});
             return {"--run", "5", "--run", "6", "--exit", "--", "inter_winkiter" + cartella};
         }},
        {"launch mode 4 without RISU.GEO, its exit",
         [](const CartellaTemporanea& a) -> std::vector<std::string> {
             return {"--run", "5", "--run", "6", "--exit", "--", "inter_winkiter" + CopiaEsempioCompleto(a)};
         }},
        {"the CSV export before any run",
         [](const CartellaTemporanea& a) -> std::vector<std::string> {
             return {"--export-csv", a.str() + "/csv", "--", "inter_geot" + CopiaEsempioCompleto(a)};
         }},
        {"the inertial factors that do not apply to elements on clay",
         [](const CartellaTemporanea& a) -> std::vector<std::string> {
             return {"--run", "1", "--", ArchivioInerziale(a)};
         }},
        {"an archive of the old binary form, its code of practice asked",
         [](const CartellaTemporanea&) -> std::vector<std::string> {
             return {"--summary", "--", Dati("archive/binary/v3_s2.vtr").string()};
         }},
        {"an archive of the old binary form cut in its model",
         [](const CartellaTemporanea& a) -> std::vector<std::string> {
             return {"--summary", "--", ArchivioBinarioTagliato(a)};
         }},
        {"an exchange folder that is not there",
         [](const CartellaTemporanea& a) -> std::vector<std::string> {
             return {"--run", "1", "--", "inter_geot" + a.str() + "/no/such/"};
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea a;
        std::vector<std::string> argomenti{"--lang", "en"};
        for (std::string& s : c.prepara(a)) argomenti.push_back(std::move(s));
        const Esecuzione r = Esegui(a, argomenti);
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(LineeNonInglesi(r.err), "") << r.err;
    }
}

}  // namespace
}  // namespace vantora::test

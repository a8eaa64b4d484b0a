// The program's exit run in-process, as the main window runs it, writes the
// same hand-back files, byte for byte, as vantora-calc --exit on a copy of
// the same job: launch mode 3 after the bearing and settlement runs, then
// mode 4 (the Winkler hand-back, as mode 2) on the RISU.GEO that mode 3
// handed back.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "app/run_calculation.h"
#include "app/salva_archivio.h"
#include "app/uscita.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "app/startup.h"
#include "tests/support/cedimenti_senza_winkler.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/geot_generator.h"
#include "tests/support/testo_calc.h"

namespace vantora {
namespace {

using test::CartellaTemporanea;
using test::Esecuzione;

class NessunDialogo : public DialogoSalvaArchivio {
public:
    EsitoDialogoSalva DialogoSalva(std::string&) override {
        ++chiamate;
        return EsitoDialogoSalva::Annullato;
    }
    int chiamate = 0;
};

class UscitaCalc : public ::testing::Test {
protected:
    void SetUp() override { ImpostaMessaggi(&registro_); }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Serv() = Servizi{};
    }

    // Start-up, the kinds, then the exit answered Yes (OK) and No, in this
    // process; returns whether the program may close.
    bool InProcesso(const std::string& riga, const std::vector<int>& tipi) {
        Serv() = Servizi{};
        CollegaTuttiServizi();
        Serv().MostraFinestraPrincipale = [] {};
        Serv().MostraEditorStratigrafie = [] {};
        Serv().ImpostaTitoloFinestra = [](const std::string&) {};
        if (!Serv().Bordi) Serv().Bordi = [] {};
        const StatoAvvio s = Main(riga);
        EXPECT_TRUE(s.ok());
        registro_.risposta = Risposta::No;
        for (const int k : tipi) {
            Mod.TipoCalcolo = static_cast<Integer>(k);
            (void)CalcoliProgramma()[static_cast<std::size_t>(k)]();
        }
        registro_.messaggi.clear();
        registro_.risposte = {Risposta::Si, Risposta::No};
        NessunDialogo dialogo;
        const bool chiude = UscitaProgramma(dialogo);
        EXPECT_EQ(dialogo.chiamate, 0);
        return chiude;
    }

    static std::vector<std::string> Argomenti(const std::vector<int>& tipi, const std::string& riga) {
        std::vector<std::string> a;
        for (const int k : tipi) {
            a.push_back("--run");
            a.push_back(std::to_string(k));
        }
        a.push_back("--exit");
        a.push_back("--");
        a.push_back(riga);
        return a;
    }

    void Confronta(const CartellaTemporanea& a, const std::vector<std::string>& file) {
        for (const auto& f : file) {
            const std::string batch = a.leggi("batch/Esempio_data/geo/" + f);
            const std::string finestra = a.leggi("finestra/Esempio_data/geo/" + f);
            EXPECT_FALSE(batch.empty()) << f;
            EXPECT_EQ(finestra, batch) << f;
        }
    }

    RegistroMessaggi registro_;
};

std::string Copia(const CartellaTemporanea& a, const std::string& dove) {
    const std::filesystem::path geo = a.percorso() / dove / "Esempio_data" / "geo";
    std::filesystem::create_directories(geo);
    std::filesystem::copy(test::CartellaEsempio(), geo, std::filesystem::copy_options::recursive);
    return geo.string() + "/";
}

TEST_F(UscitaCalc, Modi3e4ComeVantoraCalc) {
    CartellaTemporanea a;
    const std::string batch = Copia(a, "batch");
    const std::string finestra = Copia(a, "finestra");
    Esecuzione r = test::Esegui(a, Argomenti({1, 2}, "inter_geot" + batch));
    ASSERT_EQ(r.stato, 0) << r.err;
    EXPECT_TRUE(InProcesso("inter_geot" + finestra, {1, 2}));
    ASSERT_EQ(registro_.messaggi.size(), 2u) << "hand-back question, archive offer";
    Confronta(a, {"stra.geo", "veri.geo", "RISU.GEO"});

    r = test::Esegui(a, Argomenti({5, 6}, "inter_winkiter" + batch));
    ASSERT_EQ(r.stato, 0) << r.err;
    EXPECT_TRUE(InProcesso("inter_winkiter" + finestra, {5, 6}));
    // Every spring computed: the desktop program ends with 0, as the tool.
    EXPECT_FALSE(ConsegnaIncompleta());
    Confronta(a, {"stra.geo", "wink.geo"});
}

// --- A job loaded in part --------------------------------------------------

// A launch file cut after its first lines, and the launch mode started on it.
struct FileTroncato {
    const char* file;
    int righe;  // lines kept
    const char* chiave;
};

std::ostream& operator<<(std::ostream& os, const FileTroncato& c) {
    return os << c.chiave << " " << c.file << " cut after line " << c.righe;
}

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::string> Contenuti(const std::filesystem::path& cartella) {
    std::map<std::string, std::string> m;
    for (const auto& f : std::filesystem::directory_iterator(cartella)) {
        std::ifstream in(f.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        m[f.path().filename().string()] = s.str();
    }
    return m;
}

// The first `righe` lines of a file, in place.
void Tronca(const std::filesystem::path& file, int righe) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    in.close();
    const std::string testo = s.str();
    std::size_t fine = 0;
    for (int i = 0; i < righe && fine < testo.size(); ++i) fine = testo.find("\r\n", fine) + 2;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << testo.substr(0, fine);
}

class UscitaIncompleta : public UscitaCalc, public ::testing::WithParamInterface<FileTroncato> {
protected:
    // The example job with the case's file cut; "RISU.GEO" of an earlier
    // pass is the one that mode 3 writes for the example.
    std::filesystem::path Prepara(const CartellaTemporanea& a, const std::string& dove) {
        const std::filesystem::path geo = Copia(a, dove);
        // Mode 2 reads the model without combinations.
        if (std::string(GetParam().chiave) == "inter_wink")
            a.scrivi(dove + "/Esempio_data/geo/geot.geo", GeotSenzaCombinazioni());
        if (std::string(GetParam().file) == "RISU.GEO")
            a.scrivi(dove + "/Esempio_data/geo/RISU.GEO", RisuDellEsempio());
        Tronca(geo / GetParam().file, GetParam().righe);
        return geo;
    }
    // A beam, a plinth and a mat of four shells.
    static std::string GeotSenzaCombinazioni() {
        test::ModelloGeot g;
        g.conCombinazioni = false;
        g.travi = {test::TraveGeot{}};
        test::PlintoGeot p;
        p.numero = 11;
        p.x = 1200;
        g.plinti = {p};
        test::PlateaGeot m;
        m.x0 = 1800;
        m.nx = m.ny = 2;
        g.platee = {m};
        return test::ContenutoGeot(g);
    }
    static std::string RisuDellEsempio() {
        static const std::string risu = [] {
            CartellaTemporanea a;
            const std::string geo = Copia(a, "risu");
            const Esecuzione r = test::Esegui(a, {"--run", "2", "--exit", "--", "inter_geot" + geo});
            EXPECT_EQ(r.stato, 0) << r.err;
            return a.leggi("risu/Esempio_data/geo/RISU.GEO");
        }();
        return risu;
    }
    // True when the launch mode opens its window on the cut file (the exit
    // is reached): mode 2 needs elements, modes 3 and 4 stratigraphies.
    bool FinestraAperta() const {
        const std::string file = GetParam().file;
        const std::string chiave = GetParam().chiave;
        if (chiave == "inter_wink") return file != "geot.geo";
        return file != "stra.geo";
    }
};

TEST_P(UscitaIncompleta, NienteConsegnatoECartellaIntatta) {
    const FileTroncato& c = GetParam();
    CartellaTemporanea a;
    const std::filesystem::path batch = Prepara(a, "batch");
    const auto prima = Contenuti(batch);
    const Esecuzione r = test::Esegui(a, {"--exit", "--", c.chiave + batch.string() + "/"});
    EXPECT_EQ(r.stato, 1) << r.err;
    EXPECT_EQ(Contenuti(batch), prima);
    const std::string nessuno = "Nessun dato è stato restituito a Strutix";
    if (FinestraAperta()) {
        EXPECT_TRUE(test::Contiene(r.err, nessuno)) << r.err;
        EXPECT_TRUE(test::Contiene(r.err, std::string("Il file ") + c.file + " non è stato letto per intero:"))
            << r.err;
        EXPECT_TRUE(test::Contiene(r.err, "riga ")) << r.err;
    } else {
        EXPECT_FALSE(test::Contiene(r.err, nessuno)) << r.err;
    }

    // The window's exit, whatever the answers.
    for (const Risposta risposta : {Risposta::Si, Risposta::No, Risposta::Annulla}) {
        SCOPED_TRACE(static_cast<int>(risposta));
        const std::filesystem::path finestra = Prepara(a, "finestra" + std::to_string(static_cast<int>(risposta)));
        const auto primaFinestra = Contenuti(finestra);
        // A fresh model, as a new process has.
        Mod = Modello{};
        Serv() = Servizi{};
        CollegaTuttiServizi();
        Serv().MostraFinestraPrincipale = [] {};
        Serv().ImpostaTitoloFinestra = [](const std::string&) {};
        if (!Serv().Bordi) Serv().Bordi = [] {};
        const StatoAvvio s = Main(c.chiave + finestra.string() + "/");
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(LavoroIncompleto());
        EXPECT_EQ(s.terminato, !FinestraAperta());
        if (!s.terminato) {
            registro_.messaggi.clear();
            registro_.risposta = risposta;
            NessunDialogo dialogo;
            EXPECT_TRUE(UscitaProgramma(dialogo));
            ASSERT_EQ(registro_.messaggi.size(), 1u);
            EXPECT_EQ(registro_.messaggi[0].testo, TestoNessunaConsegna());
        }
        EXPECT_EQ(Contenuti(finestra), primaFinestra);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FileTroncati, UscitaIncompleta,
    ::testing::Values(FileTroncato{"geot.geo", 12, "inter_geot"}, FileTroncato{"geot.geo", 200, "inter_geot"},
                      FileTroncato{"geot.geo", 579, "inter_geot"}, FileTroncato{"geot.geo", 200, "inter_winkiter"},
                      FileTroncato{"geot.geo", 579, "inter_winkiter"}, FileTroncato{"geot.geo", 30, "inter_wink"},
                      FileTroncato{"stra.geo", 100, "inter_wink"}, FileTroncato{"stra.geo", 100, "inter_geot"},
                      FileTroncato{"stra.geo", 100, "inter_winkiter"}, FileTroncato{"RISU.GEO", 3, "inter_winkiter"},
                      FileTroncato{"RISU.GEO", 40, "inter_winkiter"}));

// Settlements computed in no combination valid for the Winkler constants
// (the SLD combination of a job under the 2008 code): --exit hands back
// stra.geo and veri.geo, writes no RISU.GEO (one already there stays byte
// for byte), says so naming the file in the run's language, and ends with
// exit status 1: the structural program would find no means of this pass.
TEST(UscitaCalcRisuGeo, NienteDaScrivereLoDiceEdEsceCon1) {
    for (const bool inglese : {false, true})
        for (const bool presente : {false, true}) {
            SCOPED_TRACE(std::string(inglese ? "English" : "Italian") + (presente ? ", RISU.GEO there" : ""));
            CartellaTemporanea a;
            const std::string geo = test::CopiaCartellaEsempio(a);
            ASSERT_TRUE(test::CedimentiSoloInCombinazioniSenzaWinkler(std::filesystem::path(geo) / "geot.geo"));
            if (presente) a.scrivi("Esempio_data/geo/RISU.GEO", "[passo precedente]\r\n");
            std::vector<std::string> argomenti{"--run", "1", "--run", "2", "--exit", "--", "inter_geot" + geo};
            if (inglese) argomenti.insert(argomenti.begin(), {"--lang", "en"});

            const Esecuzione r = test::Esegui(a, argomenti);
            EXPECT_EQ(r.stato, 1) << r.err;
            const std::string risu = geo + "RISU.GEO";
            const std::string testo =
                inglese ? "The advanced results file (" + risu +
                              ") was not written: it carries the settlements of the combinations valid for the "
                              "Winkler constants, and none of the settlement combinations is." +
                              (presente ? " The file already there was left as it was." : "")
                        : "Il file dei risultati avanzati (" + risu +
                              ") non \xC3\xA8 stato scritto: riporta i cedimenti delle combinazioni valide per le "
                              "costanti di Winkler, e nessuna delle combinazioni dei cedimenti lo \xC3\xA8." +
                              (presente ? " Il file gi\xC3\xA0 presente \xC3\xA8 rimasto com'era." : "");
            EXPECT_TRUE(test::Contiene(r.err, testo)) << r.err;
            EXPECT_EQ(a.leggi("Esempio_data/geo/RISU.GEO"), presente ? "[passo precedente]\r\n" : "");
            EXPECT_EQ(std::filesystem::exists(risu), presente);
            EXPECT_FALSE(a.leggi("Esempio_data/geo/veri.geo").empty()) << "the rest handed back";
        }
}

// A hand-back without settlement results beside the RISU.GEO of an earlier
// run (here the hand-back of kinds 1 and 2): --exit hands back stra.geo and
// veri.geo, leaves that RISU.GEO byte for byte (the structural program may
// rely on it) and says, in the run's language, that it was not written and
// holds the settlements of an earlier run, naming the file a launch in mode
// 4 would read (in any case of its name). Nothing is said without one.
TEST(UscitaCalcRisuGeo, SenzaCedimentiAccantoAUnRisuGeoPrecedenteLoDice) {
    static const std::string precedente = [] {
        CartellaTemporanea a;
        const std::string geo = test::CopiaCartellaEsempio(a);
        const Esecuzione r = test::Esegui(a, {"--run", "1", "--run", "2", "--exit", "--", "inter_geot" + geo});
        EXPECT_EQ(r.stato, 0) << r.err;
        return a.leggi("Esempio_data/geo/RISU.GEO");
    }();
    ASSERT_EQ(precedente.rfind("//Versione\r\n", 0), 0u);
    for (const bool inglese : {false, true})
        for (const char* nome : {"RISU.GEO", "Risu.geo", ""}) {
            SCOPED_TRACE(std::string(inglese ? "English" : "Italian") + ", " + (*nome ? nome : "no RISU.GEO"));
            CartellaTemporanea a;
            const std::string geo = test::CopiaCartellaEsempio(a);
            if (*nome) a.scrivi(std::string("Esempio_data/geo/") + nome, precedente);
            std::vector<std::string> argomenti{"--run", "1", "--exit", "--", "inter_geot" + geo};
            if (inglese) argomenti.insert(argomenti.begin(), {"--lang", "en"});

            const Esecuzione r = test::Esegui(a, argomenti);
            EXPECT_EQ(r.stato, 0) << r.err;
            const std::string risu = geo + nome;
            const std::string testo =
                inglese ? "The advanced results file (" + risu +
                              ") was not written: it carries the settlements, and there are no settlement results. "
                              "The file already there was left as it was: it holds the settlements of an earlier "
                              "run, which the next launch in mode 4 (inter_winkiter) will read. [Warning!"
                        : "Il file dei risultati avanzati (" + risu +
                              ") non \xC3\xA8 stato scritto: riporta i cedimenti, e non ci sono risultati dei "
                              "cedimenti. Il file gi\xC3\xA0 presente \xC3\xA8 rimasto com'era: riporta i cedimenti "
                              "di un calcolo precedente, che il prossimo avvio nel modo 4 (inter_winkiter) "
                              "legger\xC3\xA0. [Attenzione!";
            if (*nome) {
                EXPECT_TRUE(test::Contiene(r.err, testo)) << r.err;
                EXPECT_TRUE(a.leggi(std::string("Esempio_data/geo/") + nome) == precedente) << "RISU.GEO changed";
            } else {
                EXPECT_FALSE(test::Contiene(r.err, "RISU.GEO")) << r.err;
            }
            // One file of that name alone: no other written beside it.
            std::vector<std::string> risuGeo;
            for (const auto& f : std::filesystem::directory_iterator(geo)) {
                std::string n = f.path().filename().string();
                for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                if (n == "RISU.GEO") risuGeo.push_back(f.path().filename().string());
            }
            EXPECT_EQ(risuGeo, *nome ? std::vector<std::string>{nome} : std::vector<std::string>{});
            // The rest handed back.
            EXPECT_FALSE(a.leggi("Esempio_data/geo/veri.geo").empty()) << "veri.geo handed back";
        }
}

}  // namespace
}  // namespace vantora

// The pile capacity run end to end through vantora-calc: the example job and
// a written job with a single pile and a 4-pile cap, loaded in launch mode 3,
// computed with --run 4 (the reinforcement question answered No on standard
// error), the log written with --log-dir, the per-element results printed
// with --summary and the pile ratios handed back in "veri.geo" with --exit.
#include <gtest/gtest.h>

#include "core/rtf.h"
#include "piles/capacity/pile_run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/esegui_calc.h"
#include "tests/support/testo_calc.h"
#include "tests/support/geot_generator.h"
#include "tests/support/rtf_checker.h"

namespace {

using vantora::test::CartellaTemporanea;
using vantora::test::Campi;
using vantora::test::CopiaCartellaEsempio;
using vantora::test::PreparaLavoro;
using vantora::test::RigheCheIniziano;
using vantora::test::SezioneTra;
using vantora::test::ValoreDopo;
using vantora::test::Contiene;
using vantora::test::Esecuzione;
using vantora::test::Esegui;

std::size_t Occorrenze(const std::string& testo, const std::string& cerca) {
    std::size_t n = 0;
    for (std::size_t p = testo.find(cerca); p != std::string::npos; p = testo.find(cerca, p + 1)) ++n;
    return n;
}

// The lines of the status list under the heading of one element (up to the
// next heading), "\\par " breaks as line ends.
std::vector<std::string> RigheElemento(const std::string& log, const std::string& intestazione) {
    std::vector<std::string> r;
    std::size_t i = log.find(intestazione);
    if (i == std::string::npos) return r;
    i = log.find("\\par ", i);
    while (i != std::string::npos) {
        i += 5;
        const std::size_t fine = log.find("\\par ", i);
        if (fine == std::string::npos) break;
        const std::string riga = log.substr(i, fine - i);
        if (riga.empty() || riga.find("\\b ") != std::string::npos || riga.find('}') != std::string::npos) break;
        r.push_back(riga);
        i = fine;
    }
    return r;
}

// The example job: a single pile (element 6, number 21) and a 4-pile cap
// (element 8, number 22) on 3000 cm of gravel; every element is computed;
// without reinforcement every free-head pile has no Broms mechanism, so
// every horizontal check is "not calculable" (2.0 in the envelope, which
// the summary prints as "N.C.").
TEST(PilesCalc, LavoroDiEsempio) {
    CartellaTemporanea a;
    const std::string cartella = CopiaCartellaEsempio(a);
    std::filesystem::create_directories(a.percorso() / "log");
    const Esecuzione r =
        Esegui(a, {"--summary", "--run", "4", "--log-dir", a.str() + "/log", "--exit", "--", "inter_geot" + cartella});
    ASSERT_EQ(r.stato, 0) << r.err;
    EXPECT_TRUE(Contiene(r.err, "Armature non definite per calcolo del momento ultimo.")) << r.err;
    EXPECT_TRUE(Contiene(r.err, "-> No\n")) << r.err;
    EXPECT_TRUE(Contiene(r.out, "FlagPortanzaPali 1\n")) << r.out;
    EXPECT_TRUE(Contiene(r.out, "FlagCedimentiPali 1\n")) << r.out;

    const std::vector<std::string> righe = RigheCheIniziano(r.out, "Pali ");
    ASSERT_EQ(righe.size(), 2u) << r.out;
    EXPECT_EQ(righe[0].rfind("Pali 1 elemento 6 numero 21 tipo PAL Stato 0 ", 0), 0u) << righe[0];
    EXPECT_EQ(righe[1].rfind("Pali 2 elemento 8 numero 22 tipo PLP 7 Stato 0 ", 0), 0u) << righe[1];
    for (const std::string& riga : righe) {
        EXPECT_GT(std::stod(ValoreDopo(riga, "RapportoPaloV")), 0.01) << riga;
        EXPECT_LT(std::stod(ValoreDopo(riga, "RapportoPaloV")), 1.0) << riga;
        EXPECT_EQ(ValoreDopo(riga, "RapportoPaloO"), "N.C.") << riga;
        EXPECT_NE(ValoreDopo(riga, "CmbRapportoPaloV"), "-1") << riga;
        EXPECT_EQ(ValoreDopo(riga, "CmbCedimentoPalo").find_first_of("456"), 0u) << riga;  // settlement columns 4-6
        EXPECT_GT(std::stod(ValoreDopo(riga, "CedimentoPalo")), 0.0) << riga;
        EXPECT_GT(std::stod(ValoreDopo(riga, "PortataPunta")), 0.0) << riga;
        EXPECT_GT(std::stod(ValoreDopo(riga, "PortataLaterale")), 0.0) << riga;
        EXPECT_EQ(ValoreDopo(riga, "PortataBulbo"), "0.0") << riga;
        EXPECT_EQ(riga.find("nan"), std::string::npos) << riga;
    }
    // The cap's piles each carry a quarter of the load: a smaller tip on the
    // Ø 50 piles than on the Ø 60 single pile.
    EXPECT_LT(std::stod(ValoreDopo(righe[1], "PortataPunta")), std::stod(ValoreDopo(righe[0], "PortataPunta")));

    const std::string log = a.leggi("log/calc-4.rtf");
    EXPECT_TRUE(vantora::test::DocumentoRTFValido(log));
    // The document the calculation window shows: the checks block first,
    // the axial checks made, the transverse one not (no pile has a Broms
    // mechanism without reinforcement).
    const std::string inizio = vantora::IntestazioneRTF() + vantora::BloccoVerifichePali({true, true, false});
    EXPECT_EQ(log.substr(0, inizio.size()), inizio);
    EXPECT_TRUE(Contiene(inizio, "Verifiche:\\par ")) << inizio;
    EXPECT_EQ(Occorrenze(inizio, "Calcolo eseguito\\par "), 2u) << inizio;
    EXPECT_EQ(Occorrenze(inizio, "Calcolo non eseguito\\par\\par "), 1u) << inizio;
    EXPECT_TRUE(Contiene(log, "Attenzione, ci sono elementi non verificati!")) << log;
    EXPECT_TRUE(Contiene(log, "Elemento n. 21  -  Palo singolo")) << log;
    EXPECT_TRUE(Contiene(log, "Cmb n. 03, palo n. 4 - Verifica di portanza orizzontale NON calcolabile")) << log;
    // Answered No: no free-head pile has a mechanism, so the single pile has
    // status 30 in every bearing combination (columns 1 to 3) and nothing else.
    const std::vector<std::string> singolo = RigheElemento(log, "Elemento n. 21  -  Palo singolo");
    ASSERT_EQ(singolo.size(), 3u) << log;
    for (int c = 1; c <= 3; ++c)
        EXPECT_TRUE(Contiene(singolo[static_cast<std::size_t>(c - 1)],
                             "Cmb n. 0" + std::to_string(c) +
                                 ", palo n. 1 - Verifica di portanza orizzontale NON calcolabile"))
            << singolo[static_cast<std::size_t>(c - 1)];

    const std::string veri = a.leggi("Esempio_data/geo/veri.geo");
    const auto pali = SezioneTra(veri, "PLINTI INIZIO", "PLINTI FINE");
    ASSERT_EQ(pali.size(), 12u) << veri;  // 2 pile elements x 6 combinations
    for (const auto& riga : pali) {
        ASSERT_EQ(riga.size(), 3u);
        const bool portanza = riga[1] == "1" || riga[1] == "2" || riga[1] == "3";
        if (portanza)
            EXPECT_GT(std::stod(riga[2]), 0.0) << riga[0] << " " << riga[1];
        else
            EXPECT_EQ(riga[2], "0.000") << riga[0] << " " << riga[1];
    }
}

// The example shipped as a project archive, as a user runs it: the summary
// of the pile run prints the horizontal check of both pile elements as not
// calculable, as the deep report prints the governing row of each, never
// the envelope's stored 2.0 as a ratio; the archive saved from the run
// keeps that 2.0, as the archive saved by the program always did.
TEST(PilesCalc, OrizzontaleNonCalcolabileNelRiepilogoComeNellaRelazione) {
    CartellaTemporanea a;
    std::filesystem::copy_file(vantora::test::CartellaEsempio() / ".." / ".." / "Esempio.vtr",
                               a.percorso() / "Esempio.vtr");
    const Esecuzione r = Esegui(a, {"--run", "4", "--summary", "--report", "deep", "--report-out",
                                    a.str() + "/profonde.rtf", "--", a.str() + "/Esempio.vtr"});
    ASSERT_EQ(r.stato, 0) << r.err;
    const std::vector<std::string> righe = RigheCheIniziano(r.out, "Pali ");
    ASSERT_EQ(righe.size(), 2u) << r.out;
    const std::string relazione = a.leggi("profonde.rtf");
    for (const auto& [riga, numero] : {std::pair<std::string, std::string>{righe[0], "21"}, {righe[1], "22"}}) {
        SCOPED_TRACE(numero);
        EXPECT_EQ(ValoreDopo(riga, "numero"), numero) << riga;
        EXPECT_EQ(ValoreDopo(riga, "RapportoPaloO"), "N.C.") << riga;
        EXPECT_EQ(riga.find("2.0000"), std::string::npos) << riga;
        // The element's horizontal table in the report (the block under its
        // heading with the mechanism column): its governing row reads "N.C."
        // with the not-verified mark.
        std::string tabella;
        for (std::size_t titolo = relazione.find("Elemento: " + numero + " "); titolo != std::string::npos;
             titolo = relazione.find("Elemento: " + numero + " ", titolo + 1)) {
            const std::size_t fine = relazione.find("Elemento: ", titolo + 1);
            const std::string blocco =
                relazione.substr(titolo, fine == std::string::npos ? std::string::npos : fine - titolo);
            if (Contiene(blocco, "Mecc.")) tabella = blocco;
        }
        ASSERT_FALSE(tabella.empty()) << relazione;
        EXPECT_TRUE(Contiene(tabella, "N.C.")) << tabella;
        EXPECT_TRUE(Contiene(tabella, "N.V.")) << tabella;
    }
}

// Each run writes its own results and flags only: the pile Winkler run
// before or after the capacity run leaves the same archive, whose line of
// the unverified flags keeps the capacity run's 1 (the example's horizontal
// checks are not calculable).
TEST(PilesCalc, WinklerPrimaODopoLaPortanza) {
    CartellaTemporanea a;
    const std::string cartella = CopiaCartellaEsempio(a);
    std::string archivi[2];
    const std::vector<std::vector<std::string>> ordini = {{"--run", "4", "--run", "3"}, {"--run", "3", "--run", "4"}};
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string nome = "ordine" + std::to_string(k) + ".vtr";
        std::vector<std::string> argomenti = ordini[k];
        for (const std::string& x : {std::string("--save-archive"), a.str() + "/" + nome, std::string("--"),
                                     "inter_geot" + cartella})
            argomenti.push_back(x);
        const Esecuzione r = Esegui(a, argomenti);
        ASSERT_EQ(r.stato, 0) << r.err;
        archivi[k] = a.leggi(nome);
    }
    ASSERT_FALSE(archivi[0].empty());
    EXPECT_TRUE(archivi[0] == archivi[1]) << "the archive depends on the order of the runs";
    // The line before the elements: SupNonVerificati, PaliNonVerificati.
    const std::vector<std::string> righe = vantora::test::RigheDelTesto(archivi[0]);
    const auto elementi = std::find(righe.begin(), righe.end(), "SALVATAGGIO DATI ELEMENTI Inizio");
    ASSERT_TRUE(elementi != righe.end() && elementi != righe.begin());
    EXPECT_EQ(Campi(*(elementi - 1)), (std::vector<std::string>{"0", "1"})) << "the capacity run's unverified piles";
}

// A written job on the example's stratigraphies (stratigraphy 2: 3000 cm):
// a single pile, a 4-pile cap ("PLP 7") and a cap on one pile ("PLP 4"),
// one SLU and one rare combination. With the cap's tips below the stratigraphy the run stops
// naming the cap by its number (22; it is element 2), says so on standard
// error and exits 1; both flags are set and nothing later reads the records
// without piles (summary, veri.geo); with shorter piles every element is
// computed.
// The example job with the axial correlation factor xi at 1.0, below the
// codes' smallest: the run is refused before it starts, vantora-calc exits
// 1, and the log's checks block reports no check as made.
TEST(PilesCalc, RefusedRunMakesNoCheck) {
    CartellaTemporanea a;
    const std::string cartella = CopiaCartellaEsempio(a);
    std::filesystem::create_directories(a.percorso() / "log");
    std::string stra = a.leggi("Esempio_data/geo/stra.geo");
    const std::string xi = "\r\n1.70\r\n";
    const std::size_t p = stra.find(xi);
    ASSERT_NE(p, std::string::npos);
    stra.replace(p, xi.size(), "\r\n1.00\r\n");
    a.scrivi("Esempio_data/geo/stra.geo", stra);
    const Esecuzione r = Esegui(a, {"--summary", "--run", "4", "--log-dir", a.str() + "/log", "--", "inter_geot" + cartella});
    EXPECT_EQ(r.stato, 1) << r.err;
    EXPECT_TRUE(Contiene(r.err, "fattore di correlazione xi assiale fuori dai limiti fisici (1;")) << r.err;
    const std::string log = a.leggi("log/calc-4.rtf");
    EXPECT_TRUE(vantora::test::DocumentoRTFValido(log));
    EXPECT_EQ(log.rfind(vantora::IntestazioneRTF() + vantora::BloccoVerifichePali({}), 0), 0u) << log;
    EXPECT_EQ(Occorrenze(log, "Calcolo non eseguito"), 3u) << log;
    EXPECT_FALSE(Contiene(log, "Calcolo eseguito") || Contiene(log, "Calcolo Eseguito")) << log;
    EXPECT_TRUE(Contiene(r.out, "FlagPortanzaPali 0\n")) << r.out;
}

// The example job with the piles of cap 22 changed in its "geot.geo" (the
// line "0,50,1000": diameter and length of the piles); returns the exchange
// folder.
std::string EsempioConPali(const CartellaTemporanea& a, const std::string& pali) {
    const std::string cartella = CopiaCartellaEsempio(a);
    std::string geot = a.leggi("Esempio_data/geo/geot.geo");
    const std::string riga = "\r\n22,2,0,2700,0,500,0,-50,0,7\r\n0,50,1000\r\n";
    const std::size_t p = geot.find(riga);
    if (p == std::string::npos) return {};
    geot.replace(p, riga.size(), "\r\n22,2,0,2700,0,500,0,-50,0,7\r\n" + pali + "\r\n");
    a.scrivi("Esempio_data/geo/geot.geo", geot);
    return cartella;
}

// Cap 22 on 40 m piles, below the 30 m of its stratigraphy. The pile
// capacity run stops on it: its text goes to standard error as plain text,
// naming the cap as the user numbers it (22; it is element 8 of the job),
// the log says the same and the tool exits 1, also when a deep report
// follows, which says the pile calculation was not performed. The pile
// Winkler constants do not stop: the cap gets its status, a result (exit 0).
TEST(PilesCalc, ArrestoPuntaOltreStratigrafia) {
    const std::string arresto =
        "Errore! Calcolo interrotto.\nPalo n. 22, la profondità della punta è maggiore dello spessore della "
        "stratigrafia assegnata all'elemento.\nAdeguare la stratigrafia.\n";
    struct Caso {
        const char* nome;
        std::vector<std::string> opzioni;
        int stato;
        bool arresto;
    } casi[] = {
        {"kinds 1, 2 and 4", {"--run", "1", "--run", "2", "--run", "4"}, 1, true},
        {"kind 4 and the deep report", {"--run", "4", "--report", "deep", "--report-out", "relazione.rtf"}, 1, true},
        {"pile Winkler constants", {"--run", "3"}, 0, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea a;
        const std::string cartella = EsempioConPali(a, "0,50,4000");
        ASSERT_FALSE(cartella.empty());
        std::vector<std::string> argomenti = c.opzioni;
        for (std::string& v : argomenti)
            if (v == "relazione.rtf") v = a.str() + "/relazione.rtf";
        argomenti.insert(argomenti.end(), {"--log-dir", a.str() + "/log", "--", "inter_geot" + cartella});
        const Esecuzione r = Esegui(a, argomenti);
        EXPECT_EQ(r.stato, c.stato) << r.err;
        EXPECT_EQ(Occorrenze(r.err, arresto), c.arresto ? 1u : 0u) << r.err;
        EXPECT_FALSE(Contiene(r.err, "\\par")) << r.err;
        EXPECT_FALSE(Contiene(r.err, "Palo n. 8")) << r.err;
        if (c.arresto) {
            const std::string log = a.leggi("log/calc-4.rtf");
            EXPECT_TRUE(Contiene(log, "Errore! Calcolo interrotto.\\par Palo n. 22, la profondit\\'e0 della punta")) << log;
            EXPECT_FALSE(Contiene(log, "Palo n. 8")) << log;
        } else {
            EXPECT_TRUE(Contiene(a.leggi("log/calc-3.rtf"), "Quota della fondazione oltre lo spessore della stratigrafia"));
        }
        if (std::filesystem::exists(a.percorso() / "relazione.rtf")) {
            EXPECT_TRUE(Contiene(a.leggi("relazione.rtf"), "Calcolo non eseguito"));
        }
    }
}

// The row of cap 22 in the pile sections of a project archive saved by
// vantora-calc: its state of definition set to `stato`.
bool SezioneDelPlinto22(std::string& archivio, int stato) {
    const std::size_t inizio = archivio.find("INIZIO CARATTERISTICHE PALI\r\n");
    if (inizio == std::string::npos) return false;
    const std::string riga = "\r\nPlinto n.  22";
    std::size_t p = archivio.find(riga, inizio);
    if (p == std::string::npos) return false;
    for (int i = 0; i < 2 && p != std::string::npos; ++i) p = archivio.find("\r\n", p + 2);  // its state line
    if (p == std::string::npos || archivio.compare(p, 4, "\r\n 0") != 0) return false;
    archivio[p + 3] = static_cast<char>('0' + stato);
    return true;
}

// Cap 22 on piles of 10 cm, too narrow for the 3.5 cm cover, 0.8 cm stirrups
// and 16 mm bars of the default section (2 x (3.5 + 0.8) + 1.6 = 10.2 cm).
// With the reinforcement question answered No the section is not in use:
// no message, exit 0; the deep report still says why the cap's rows are
// N.C. (the restrained short pile takes the default section's moment).
// Saved to a project archive
// with the cap's section in use (state 1): the run names the cap, its
// diameter and that room once, exits 1, and the deep report's horizontal
// table of the cap says why its rows are N.C., in the report's language.
TEST(PilesCalc, SezioneDelPaloCheNonEntra) {
    CartellaTemporanea a;
    const std::string cartella = EsempioConPali(a, "0,10,1000");
    ASSERT_FALSE(cartella.empty());
    const std::string archivio = a.str() + "/pali10.vtr";
    const Esecuzione r = Esegui(a, {"--run", "1", "--run", "2", "--run", "4", "--report", "deep", "--report-out",
                                    a.str() + "/nonUsata.rtf", "--save-archive", archivio, "--",
                                    "inter_geot" + cartella});
    EXPECT_EQ(r.stato, 0) << r.err;
    EXPECT_TRUE(Contiene(r.err, "-> No\n")) << r.err;
    EXPECT_FALSE(Contiene(r.err, "Set Geometria")) << r.err;
    EXPECT_TRUE(Contiene(a.leggi("nonUsata.rtf"),
                         "Verifica orizzontale N.C.: diametro del palo insufficiente per copriferro, staffe e barre "
                         "(diametro 10 cm; copriferro, staffe e barre occupano 2 \\'d7 (3.5 + 0.8) + 1.6 = 10.2 cm)."));

    std::string testo = a.leggi("pali10.vtr");
    ASSERT_TRUE(SezioneDelPlinto22(testo, 1));
    a.scrivi("pali10_in_uso.vtr", testo);
    const std::string messaggio =
        "Error Set Geometria Palo - 5\nArgomento non valido\nPalo n. 22: diametro del palo insufficiente per "
        "copriferro, staffe e barre (diametro 10 cm; copriferro, staffe e barre occupano 2 × (3.5 + 0.8) + 1.6 = "
        "10.2 cm) [Vantora, avviso]\n";
    struct Caso {
        const char* lingua;
        const char* motivo;
    } casi[] = {
        {"it",
         "Verifica orizzontale N.C.: diametro del palo insufficiente per copriferro, staffe e barre (diametro 10 cm; "
         "copriferro, staffe e barre occupano 2 \\'d7 (3.5 + 0.8) + 1.6 = 10.2 cm).\\par "},
        {"en",
         "Horizontal check N.C.: pile diameter too small for cover, stirrups and bars (diameter 10 cm; cover, "
         "stirrups and bars take 2 \\'d7 (3.5 + 0.8) + 1.6 = 10.2 cm).\\par "},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lingua);
        const Esecuzione u = Esegui(a, {"--run", "4", "--report", "deep", "--report-out", a.str() + "/inUso.rtf",
                                        "--report-lang", c.lingua, "--", a.str() + "/pali10_in_uso.vtr"});
        EXPECT_EQ(u.stato, 1) << u.err;
        EXPECT_EQ(Occorrenze(u.err, "Error Set Geometria Palo"), 1u) << u.err;
        EXPECT_TRUE(Contiene(u.err, messaggio)) << u.err;
        const std::string relazione = a.leggi("inUso.rtf");
        EXPECT_EQ(Occorrenze(relazione, c.motivo), 1u) << relazione;
        // Under the cap's heading in the horizontal section.
        const std::size_t orizzontale = relazione.find("Mecc.");
        ASSERT_NE(orizzontale, std::string::npos);
        const std::size_t titolo =
            relazione.find(c.lingua == std::string("it") ? "Elemento: 22" : "Element: 22", orizzontale);
        ASSERT_NE(titolo, std::string::npos);
        EXPECT_GT(relazione.find(c.motivo), titolo);
    }
}

TEST(PilesCalc, PaloSingoloEPlintoSuQuattroPali) {
    for (const bool oltre : {true, false}) {
        SCOPED_TRACE(oltre ? "cap tips below the stratigraphy" : "every tip inside");
        vantora::test::ModelloGeot g;
        g.normativa = 6;
        g.combinazioni = {{1, 1, 0, 1}, {2, 2, 0, 1}};
        vantora::test::PaloGeot singolo;
        singolo.numero = 21;
        singolo.strat = 2;
        singolo.tipo = 3;
        singolo.z = -50;
        singolo.diametro = 60;
        singolo.lunghezza = 1200;
        singolo.azioni = {500, 0, -40000, 0, 0, 0, 0, 0};
        vantora::test::PaloGeot plinto = singolo;
        plinto.numero = 22;
        plinto.tipo = 7;
        plinto.x = 500;
        plinto.hPlinto = 100;
        plinto.diametro = 50;
        plinto.lunghezza = oltre ? 2900 : 1000;
        plinto.ix = 180;
        plinto.iy = 150;
        plinto.azioni = {1000, 500, -120000, 400000, 0, 0, 0, 0};
        vantora::test::PaloGeot unico = singolo;
        unico.numero = 23;
        unico.tipo = 4;
        unico.x = 1000;
        unico.hPlinto = 100;
        g.pali = {singolo, plinto, unico};
        CartellaTemporanea a;
        const std::filesystem::path geo = PreparaLavoro(a, vantora::test::ContenutoGeot(g));

        const Esecuzione r = Esegui(a, {"--summary", "--run", "4", "--log-dir", a.str() + "/log", "--exit", "--",
                                        "inter_geot" + geo.string() + "/"});
        ASSERT_EQ(r.stato, oltre ? 1 : 0) << r.err << r.out;
        // A run stopped before any element was computed does not count as
        // done: no pile result is listed.
        const char* fatto = oltre ? "0\n" : "1\n";
        EXPECT_TRUE(Contiene(r.out, std::string("FlagPortanzaPali ") + fatto)) << r.out;
        EXPECT_TRUE(Contiene(r.out, std::string("FlagCedimentiPali ") + fatto)) << r.out;
        const std::vector<std::string> righe = RigheCheIniziano(r.out, "Pali ");
        ASSERT_EQ(righe.size(), oltre ? 0u : 3u) << r.out;
        const std::string log = a.leggi("log/calc-4.rtf");
        EXPECT_TRUE(vantora::test::DocumentoRTFValido(log));
        const std::string veri = a.leggi("Prova_data/geo/veri.geo");
        EXPECT_FALSE(Contiene(veri, "nan")) << veri;
        if (oltre) {
            EXPECT_TRUE(Contiene(log, "Errore! Calcolo interrotto.\\par Palo n. 22, la profondit")) << log;
            EXPECT_TRUE(Contiene(r.err, "Errore! Calcolo interrotto.\nPalo n. 22, la profondit")) << r.err;
            EXPECT_TRUE(Contiene(log, "Adeguare la stratigrafia.\\par ")) << log;
            // Stopped in its first pass: no check was made.
            EXPECT_EQ(Occorrenze(log, "Calcolo non eseguito"), 3u) << log;
            EXPECT_FALSE(Contiene(log, "Calcolo eseguito") || Contiene(log, "Calcolo Eseguito")) << log;
            EXPECT_FALSE(Contiene(r.err, "Armature non definite")) << "the run stopped before the question";
            EXPECT_TRUE(SezioneTra(veri, "PLINTI INIZIO", "PLINTI FINE").empty()) << veri;
        } else {
            // Without reinforcement no pile gets a transverse check.
            const std::string inizio = vantora::IntestazioneRTF() + vantora::BloccoVerifichePali({true, true, false});
            EXPECT_EQ(log.rfind(inizio, 0), 0u) << log;
            EXPECT_EQ(ValoreDopo(righe[0], "Stato"), "0") << righe[0];
            EXPECT_EQ(ValoreDopo(righe[1], "Stato"), "0") << righe[1];
            EXPECT_EQ(ValoreDopo(righe[1], "tipo"), "PLP");
            EXPECT_EQ(ValoreDopo(righe[0], "CmbRapportoPaloV"), "1");
            EXPECT_EQ(ValoreDopo(righe[0], "CmbCedimentoPalo"), "2");
            EXPECT_GT(std::stod(ValoreDopo(righe[1], "CedimentoPalo")), 0.0) << righe[1];
            // Answered No: the single pile and the cap on one pile (free
            // heads) have status 30 in their bearing combination, and only
            // that; the envelope marks it 2.0, the summary prints "N.C.".
            for (const auto& [intestazione, riga] :
                 {std::pair<std::string, std::string>{"Elemento n. 21  -  Palo singolo", righe[0]},
                  {"Elemento n. 23  -  Plinto su un palo", righe[2]}}) {
                SCOPED_TRACE(intestazione);
                const std::vector<std::string> stati = RigheElemento(log, intestazione);
                ASSERT_EQ(stati.size(), 1u) << log;
                EXPECT_EQ(stati[0], "Cmb n. 01, palo n. 1 - Verifica di portanza orizzontale NON calcolabile");
                EXPECT_EQ(ValoreDopo(riga, "Stato"), "0") << riga;
                EXPECT_EQ(ValoreDopo(riga, "RapportoPaloO"), "N.C.") << riga;
                EXPECT_EQ(ValoreDopo(riga, "CmbRapportoPaloO"), "1") << riga;
            }
            const auto pali = SezioneTra(veri, "PLINTI INIZIO", "PLINTI FINE");
            ASSERT_EQ(pali.size(), 6u) << veri;
            EXPECT_GT(std::stod(pali[0][2]), 0.0) << veri;
            EXPECT_EQ(pali[1][2], "0.000") << veri;
        }
    }
}

}  // namespace

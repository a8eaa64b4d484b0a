// The calculation report end to end through vantora-calc on a copy of the
// example job (launch mode 3): what the report button does, written to a
// file with the installed templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/esegui_calc.h"
#include "tests/support/rtf_checker.h"
#include "tests/support/testo_calc.h"

namespace {

using vantora::test::CartellaTemporanea;
using vantora::test::Contiene;
using vantora::test::CopiaEsempioCompleto;
using vantora::test::Esecuzione;
using vantora::test::Esegui;

void InOrdine(const std::string& doc, const std::vector<std::string>& parti) {
    std::size_t prima = 0;
    for (const auto& p : parti) {
        const auto q = doc.find(p);
        ASSERT_NE(q, std::string::npos) << p;
        EXPECT_GE(q, prima) << p;
        prima = q;
    }
}

TEST(RelazioneCalc, EsempioNelleDueLingue) {
    struct Caso {
        const char* lingua;
        std::vector<std::string> ordine;
    };
    const Caso casi[] = {
        {"it",
         {"FONDAZIONI SUPERFICIALI\\par", "D.M. 17/01/2018", "PARAMETRI DI CALCOLO", "ARCHIVIO STRATIGRAFIE",
          "DATI GEOMETRICI DEGLI ELEMENTI", "VALORI DI CALCOLO DELLA PORTANZA", "VALORI DI CALCOLO DEI CEDIMENTI"}},
        {"en",
         {"OF SHALLOW FOUNDATIONS\\par", "Scope and codes", "CALCULATION PARAMETERS", "STRATIGRAPHY ARCHIVE",
          "GEOMETRICAL DATA OF SHALLOW", "BEARING CAPACITY OF SHALLOW", "SETTLEMENTS OF SHALLOW FOUNDATIONS"}},
    };
    for (const Caso& c : casi) {
        CartellaTemporanea a;
        const std::string cartella = CopiaEsempioCompleto(a);
        const std::string out = (a.percorso() / "r.rtf").string();
        const Esecuzione r = Esegui(a, {"--run", "1", "--run", "2", "--report", "shallow", "--report-out", out,
                                        "--report-lang", c.lingua, "--", "inter_geot" + cartella});
        ASSERT_EQ(r.stato, 0) << r.err;
        const std::string doc = a.leggi("r.rtf");
        EXPECT_TRUE(vantora::test::DocumentoRTFValido(doc)) << c.lingua;
        EXPECT_EQ(doc.find("\\rtf1", 2), std::string::npos);
        InOrdine(doc, c.ordine);
        EXPECT_FALSE(Contiene(doc, "Error\\par ")) << c.lingua;
        // Values in the display units (cm, daN), never a zero factor.
        for (const char* x : {"\\b0 nan", "\\b0 -nan", "\\b0 inf", "\\b0 -inf"})
            EXPECT_FALSE(Contiene(doc, x)) << c.lingua << " " << x;
        EXPECT_TRUE(Contiene(doc, "\\b0 daN/\\plain")) << c.lingua;
    }
}

// The deep report of the example job after the pile run, all combinations:
// parameters, stratigraphies, geometry, loads and the three pile result
// sections in their order, in both languages, without an "Error".
TEST(RelazioneCalc, RelazioneProfondaNelleDueLingue) {
    struct Caso {
        const char* lingua;
        std::vector<std::string> ordine;
    };
    const Caso casi[] = {
        {"it",
         {"PARAMETRI DI CALCOLO", "ARCHIVIO STRATIGRAFIE", "DATI GEOMETRICI DEGLI ELEMENTI COSTITUENTI",
          "Cmb\\tab Tipo\\tab Sism.\\tab N\\tab Tx", "PORTANZA VERTICALE PER FONDAZIONI PROFONDE",
          "CEDIMENTI PER FONDAZIONI PROFONDE", "PORTANZA ORIZZONTALE PER FONDAZIONI PROFONDE"}},
        {"en",
         {"CALCULATION PARAMETERS", "STRATIGRAPHY ARCHIVE", "GEOMETRICAL DATA OF THE DEEP FOUNDATIONS",
          "Cmb\\tab Type\\tab Seism.", "BEARING CAPACITY FOR DEEP FOUNDATIONS", "SETTLEMENTS FOR DEEP FOUNDATIONS"}},
    };
    for (const Caso& c : casi) {
        CartellaTemporanea a;
        const std::string cartella = CopiaEsempioCompleto(a);
        const std::string out = (a.percorso() / "p.rtf").string();
        const Esecuzione r = Esegui(a, {"--run", "4", "--report", "deep", "--report-out", out, "--report-lang",
                                        c.lingua, "--report-options", "gravose=0", "--", "inter_geot" + cartella});
        ASSERT_EQ(r.stato, 0) << r.err;
        const std::string doc = a.leggi("p.rtf");
        EXPECT_TRUE(vantora::test::DocumentoRTFValido(doc)) << c.lingua;
        InOrdine(doc, c.ordine);
        EXPECT_FALSE(Contiene(doc, "Error")) << c.lingua;
        EXPECT_FALSE(Contiene(r.err, "Error Relazione")) << r.err;
    }
}

TEST(RelazioneCalc, SenzaCedimentiESenzaPortanza) {
    CartellaTemporanea a;
    const std::string cartella = CopiaEsempioCompleto(a);
    const std::string out = (a.percorso() / "r.rtf").string();
    Esecuzione r = Esegui(a, {"--run", "1", "--report", "shallow", "--report-out", out, "--report-options",
                              "gravose=0,macro=0,filtroN=1,soglia=5.5", "--decimal-separator", ",", "--",
                              "inter_geot" + cartella});
    ASSERT_EQ(r.stato, 0) << r.err;
    std::string doc = a.leggi("r.rtf");
    EXPECT_TRUE(vantora::test::DocumentoRTFValido(doc));
    EXPECT_FALSE(Contiene(doc, "VALORI DI CALCOLO DEI CEDIMENTI"));
    EXPECT_TRUE(Contiene(doc, "DATI DI CARICO DEGLI ELEMENTI"));
    // Pattern numbers with ",", value primitives with ".".
    EXPECT_TRUE(Contiene(doc, " cm\\tab ")) << "layer rows";
    EXPECT_TRUE(Contiene(doc, "- Coeff. parziale di sicurezza Fc (statico): 2,50"));

    // No bearing run: the warning on standard error, the report all the same
    // (exit 0), its bearing section saying the calculation was not performed.
    r = Esegui(a, {"--report", "shallow", "--report-out", out, "--", "inter_geot" + cartella});
    ASSERT_EQ(r.stato, 0) << r.err;
    EXPECT_TRUE(Contiene(r.err, "Eseguire il calcolo della portanza prima di procedere.")) << r.err;
    doc = a.leggi("r.rtf");
    EXPECT_TRUE(vantora::test::DocumentoRTFValido(doc));
    EXPECT_TRUE(Contiene(doc, "VALORI DI CALCOLO DELLA PORTANZA"));
    EXPECT_TRUE(Contiene(doc, "Calcolo non eseguito\\par "));
}

// A settlement run alone, in both languages: the bearing section says the
// calculation was not performed and prints no value; the settlements follow.
TEST(RelazioneCalc, SoloCedimenti) {
    struct Caso {
        const char* lingua;
        const char* riga;
        const char* cedimenti;
    };
    const Caso casi[] = {
        {"it", "Calcolo non eseguito\\par ", "Cedimento massimo = "},
        {"en", "Calculation not performed\\par ", "Maximum settlement = "},
    };
    for (const Caso& c : casi) {
        CartellaTemporanea a;
        const std::string cartella = CopiaEsempioCompleto(a);
        const std::string out = (a.percorso() / "r.rtf").string();
        const Esecuzione r = Esegui(a, {"--run", "2", "--report", "shallow", "--report-out", out, "--report-lang",
                                        c.lingua, "--", "inter_geot" + cartella});
        ASSERT_EQ(r.stato, 0) << r.err;
        // The dialog's warning, in the language in force at the press: the program's.
        EXPECT_TRUE(Contiene(r.err, "Eseguire il calcolo della portanza prima di procedere.")) << r.err;
        const std::string doc = a.leggi("r.rtf");
        EXPECT_TRUE(vantora::test::DocumentoRTFValido(doc)) << c.lingua;
        InOrdine(doc, {c.riga, c.cedimenti});
        for (const char* x : {"Qlim", "Qult", "Qmax", "(Cmb. n."}) EXPECT_FALSE(Contiene(doc, x)) << c.lingua << " " << x;
    }
}

TEST(RelazioneCalc, RifiutiEErrori) {
    CartellaTemporanea a;
    const std::string cartella = CopiaEsempioCompleto(a);
    const std::string out = (a.percorso() / "r.rtf").string();
    // A deep report without pile results: exit 1, the warning, no file.
    Esecuzione r = Esegui(a, {"--report", "deep", "--report-out", out, "--", "inter_geot" + cartella});
    EXPECT_EQ(r.stato, 1);
    EXPECT_TRUE(Contiene(r.err, "Eseguire il calcolo della portanza e dei cedimenti prima di procedere.")) << r.err;
    EXPECT_FALSE(std::filesystem::exists(out));
    // Bad usage: exit 2 naming the option.
    const std::vector<std::vector<std::string>> cattivi = {
        {"--report", "shallow", "--report-out", out, "--report-options", "colore=1"},
        {"--report", "shallow", "--report-out", out, "--report-options", "intro"},
        {"--report", "shallow", "--report-out", out, "--report-options", "intro=x"},
        {"--report", "shallow", "--report-out", out, "--decimal-separator", ";"},
        {"--report", "middle", "--report-out", out},
        {"--report-out", out},
    };
    for (auto argomenti : cattivi) {
        argomenti.insert(argomenti.end(), {"--", "inter_geot" + cartella});
        r = Esegui(a, argomenti);
        EXPECT_EQ(r.stato, 2) << argomenti[argomenti.size() - 3];
        EXPECT_TRUE(Contiene(r.err, "--report") || Contiene(r.err, "--decimal-separator")) << r.err;
    }
    // An output over a directory or in a missing folder: exit 1 naming it,
    // the old file whole.
    std::filesystem::create_directories(a.percorso() / "cartella.rtf");
    r = Esegui(a, {"--run", "1", "--report", "shallow", "--report-out", (a.percorso() / "cartella.rtf").string(),
                   "--report-csv", (a.percorso() / "manca" / "c.csv").string(), "--", "inter_geot" + cartella});
    EXPECT_EQ(r.stato, 1);
    EXPECT_TRUE(Contiene(r.err, "cartella.rtf")) << r.err;
    EXPECT_TRUE(Contiene(r.err, "c.csv")) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(a.percorso() / "cartella.rtf"));
}

TEST(RelazioneCalc, CsvDeiCoefficienti) {
    CartellaTemporanea a;
    const std::string cartella = CopiaEsempioCompleto(a);
    const Esecuzione r = Esegui(a, {"--run", "1", "--report", "shallow", "--report-csv",
                                    (a.percorso() / "c.csv").string(), "--", "inter_geot" + cartella});
    ASSERT_EQ(r.stato, 0) << r.err;
    const std::string csv = a.leggi("c.csv");
    EXPECT_EQ(csv.rfind("Elem; comb; Brid [cm];Nc;Nq;", 0), 0u);
    EXPECT_TRUE(Contiene(csv, "\r\n1; ")) << csv.substr(0, 300);
    EXPECT_TRUE(Contiene(csv, "\r\n;\r\nBrid; =; \xe8 il lato minore"));
}

}  // namespace

// The calculation report end to end through vantora-calc on a copy of the
// example job (launch mode 3): what the report button does, written to a
// file with the installed templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/rtf_reader.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/rtf_checker.h"
#include "tests/support/testo_calc.h"

namespace {

using vantora::test::CartellaTemporanea;
using vantora::test::Contiene;
using vantora::test::CopiaEsempioCompleto;
using vantora::test::Esecuzione;
using vantora::test::Esegui;

// The paragraphs of a document as plain text (UTF-8, tabs as "\t").
std::vector<std::string> Paragrafi(const std::string& doc) {
    struct Raccolta : vantora::DestinazioneRTF {
        std::vector<std::string> righe{std::string()};
        void Testo(std::string_view t, const vantora::FormatoCarattereRTF&) override { righe.back() += t; }
        void FineParagrafo(const vantora::FormatoParagrafoRTF&, const vantora::FormatoCarattereRTF&) override {
            righe.emplace_back();
        }
        void FineDocumento(const vantora::FormatoParagrafoRTF&, const vantora::FormatoCarattereRTF&) override {}
    } r;
    vantora::LeggiRTF(doc, r);
    return r.righe;
}

// The example job with its display units set: the length and force unit
// indices of "geot.geo" (its fifth line, and the second field of its sixth).
std::string EsempioInUnita(const CartellaTemporanea& a, int lunghezza, int forza) {
    const std::string cartella = CopiaEsempioCompleto(a);
    const std::string nome = "jobs/Esempio_data/geo/geot.geo";
    std::string geot = a.leggi(nome);
    std::size_t p = 0;
    for (int riga = 1; riga < 5; ++riga) p = geot.find("\r\n", p) + 2;
    const std::size_t fine = geot.find("\r\n", geot.find("\r\n", p) + 2);
    EXPECT_EQ(geot.substr(p, fine - p), "1\r\n1,6");
    geot.replace(p, fine - p, std::to_string(lunghezza) + "\r\n1," + std::to_string(forza));
    a.scrivi(nome, geot);
    return cartella;
}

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

// Under a regional comma every paragraph of both reports keeps one decimal
// separator: the check ratios take the point of the values with a unit
// beside them, while the lines of pattern numbers alone (parameters,
// stratigraphies) keep the comma.
TEST(RelazioneCalc, UnSeparatoreDecimalePerRiga) {
    struct Caso {
        const char* tipo;
        const char* lingua;
        const char* corsa;
    };
    const Caso casi[] = {{"shallow", "it", "1"}, {"shallow", "en", "1"}, {"deep", "it", "4"}, {"deep", "en", "4"}};
    const std::regex numero(R"((\d)([.,])(\d))");
    for (const Caso& c : casi) {
        CartellaTemporanea a;
        const std::string cartella = CopiaEsempioCompleto(a);
        const std::string out = (a.percorso() / "r.rtf").string();
        const Esecuzione r = Esegui(a, {"--run", c.corsa, "--run", "2", "--report", c.tipo, "--report-out", out,
                                        "--report-lang", c.lingua, "--report-options", "gravose=0",
                                        "--decimal-separator", ",", "--", "inter_geot" + cartella});
        ASSERT_EQ(r.stato, 0) << r.err;
        bool virgole = false, rapporti = false;
        for (const std::string& riga : Paragrafi(a.leggi("r.rtf"))) {
            std::set<std::string> separatori;
            for (auto m = std::sregex_iterator(riga.begin(), riga.end(), numero); m != std::sregex_iterator(); ++m)
                separatori.insert((*m)[2].str());
            EXPECT_LE(separatori.size(), 1u) << c.tipo << " " << c.lingua << ": " << riga;
            virgole = virgole || separatori.count(",") != 0;
            rapporti = rapporti || riga.find("Qmax / Q") != std::string::npos || riga.find("Ver. OK") != std::string::npos;
        }
        EXPECT_TRUE(virgole) << c.tipo << " " << c.lingua << ": the pattern numbers keep the regional comma";
        EXPECT_TRUE(rapporti) << c.tipo << " " << c.lingua;
    }
}

// The shallow report of the example job in ft/kips, cm/lb and mm/N gives the
// values of the cm/daN report, converted: each value read back in daN and
// cm matches the default report's within half a last decimal of each, and
// a last decimal stands for at most ten of the default's (stresses to 0.001
// kips/ft2, not "Qmax 2" for 1.659). mm/N prints no single-precision digits
// beside the value ("0.08640000", not "0.08639999").
TEST(RelazioneCalc, AltreUnitaMantengonoIValori) {
    struct Riga {
        std::vector<double> valori;  // the values before the ratio
        std::vector<int> decimali;
    };
    // The stresses (Qmax / Qlim, Sgm. Lt) and forces (TB / TBlim, TL / TLlim)
    // of the governing blocks, in report order.
    const auto leggi = [](const std::string& doc, bool pressioni) {
        const std::regex riga(pressioni ? R"(^(Qmax / Qlim = |Sgm\. Lt  \(tens\. litostatica\) = )(.*))"
                                        : R"(^(TB / TBlim  = |TL / TLlim  = )(.*))");
        const std::regex valore(R"(^\s*(-?\d+(\.(\d+))?)( / )?)");
        std::vector<Riga> r;
        for (const std::string& p : Paragrafi(doc)) {
            std::smatch m;
            if (!std::regex_search(p, m, riga)) continue;
            Riga x;
            std::string resto = m[2].str();
            for (int i = 0; i < 2; ++i) {
                std::smatch v;
                if (!std::regex_search(resto, v, valore)) break;
                x.valori.push_back(std::stod(v[1].str()));
                x.decimali.push_back(static_cast<int>(v[3].length()));
                if (!v[4].matched) break;
                resto = v.suffix().str();
            }
            r.push_back(x);
        }
        return r;
    };
    const auto relazione = [](int lunghezza, int forza) {
        CartellaTemporanea a;
        const std::string cartella = EsempioInUnita(a, lunghezza, forza);
        const std::string out = (a.percorso() / "r.rtf").string();
        const Esecuzione r = Esegui(a, {"--run", "1", "--report", "shallow", "--report-out", out, "--", "inter_geot" + cartella});
        EXPECT_EQ(r.stato, 0) << r.err;
        return a.leggi("r.rtf");
    };
    const std::string base = relazione(1, 6);
    const std::vector<Riga> basePressioni = leggi(base, true), baseForze = leggi(base, false);
    ASSERT_GE(basePressioni.size(), 10u);
    ASSERT_GE(baseForze.size(), 10u);

    const struct {
        const char* nome;
        int lunghezza, forza;
        double l, f;  // factors from cm and daN
    } sistemi[] = {
        // 1 daN = 10 N; 1 lbf = 4.4482216152605 N, 1 kip = 1000 lbf.
        {"ft/kips", 4, 5, 1 / 30.48, 10 / 4448.2216152605},
        {"cm/lb", 1, 4, 1.0, 10 / 4.4482216152605},
        {"mm/N", 2, 0, 10.0, 10.0},
    };
    for (const auto& u : sistemi) {
        const std::string doc = relazione(u.lunghezza, u.forza);
        for (const bool pressioni : {true, false}) {
            const std::vector<Riga> righe = leggi(doc, pressioni);
            const std::vector<Riga>& attese = pressioni ? basePressioni : baseForze;
            ASSERT_EQ(righe.size(), attese.size()) << u.nome;
            const double fattore = pressioni ? u.f / (u.l * u.l) : u.f;
            const double passoBase = pressioni ? 0.0001 : 0.1;
            for (std::size_t i = 0; i < righe.size(); ++i) {
                ASSERT_EQ(righe[i].valori.size(), attese[i].valori.size()) << u.nome << " " << i;
                for (std::size_t k = 0; k < righe[i].valori.size(); ++k) {
                    const double passo = std::pow(10.0, -righe[i].decimali[k]) / fattore;  // in daN, cm
                    EXPECT_LE(passo, 10 * passoBase * (1 + 1e-9)) << u.nome << " row " << i;
                    EXPECT_NEAR(righe[i].valori[k] / fattore, attese[i].valori[k], (passo + passoBase) / 2 + 1e-9)
                        << u.nome << " row " << i << " value " << k;
                }
            }
        }
        if (std::string(u.nome) == "mm/N") {
            // Single-precision neighbours of a value: a decimal part that
            // ends in 9999 or in 0000 and one digit.
            const std::regex rumore(R"(\d\.\d*(9999|0000[1-9])\b)");
            for (const std::string& p : Paragrafi(doc)) EXPECT_FALSE(std::regex_search(p, rumore)) << p;
            EXPECT_TRUE(Contiene(doc, "0.08640000")) << "0.864 daN/cm2 in N/mm2";
        }
        if (std::string(u.nome) == "ft/kips")
            EXPECT_TRUE(Contiene(doc, "-148.374")) << "the axial force of -66000 daN in kips";
    }
}

// A value held in single precision has seven significant digits: the reports
// in mm/N and ft/kips, whose conversions write up to eight decimals, print no
// nonzero digit beyond the seventh significant one of any number.
TEST(RelazioneCalc, SetteCifreSignificative) {
    const std::regex numero(R"(-?\d+(\.\d+)?)");
    const auto significative = [](std::string n) {
        n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
        n.erase(std::remove(n.begin(), n.end(), '.'), n.end());
        const auto prima = n.find_first_not_of('0');
        if (prima == std::string::npos) return std::size_t{0};
        n = n.substr(prima);
        return n.find_last_not_of('0') + 1;
    };
    const struct {
        const char* nome;
        int lunghezza, forza;
    } sistemi[] = {{"mm/N", 2, 0}, {"ft/kips", 4, 5}};
    for (const auto& u : sistemi) {
        for (const char* tipo : {"shallow", "deep"}) {
            CartellaTemporanea a;
            const std::string cartella = EsempioInUnita(a, u.lunghezza, u.forza);
            const std::string out = (a.percorso() / "r.rtf").string();
            const Esecuzione r = Esegui(a, {"--run", "1", "--run", "2", "--run", "4", "--report", tipo, "--report-out",
                                            out, "--decimal-separator", ".", "--", "inter_geot" + cartella});
            ASSERT_EQ(r.stato, 0) << r.err;
            std::size_t valori = 0;
            for (const std::string& p : Paragrafi(a.leggi("r.rtf"))) {
                for (auto m = std::sregex_iterator(p.begin(), p.end(), numero); m != std::sregex_iterator(); ++m) {
                    EXPECT_LE(significative(m->str()), 7u) << u.nome << " " << tipo << ": " << m->str() << " in " << p;
                    ++valori;
                }
            }
            EXPECT_GT(valori, 200u) << u.nome << " " << tipo;
        }
    }
}

}  // namespace

// The sections of the deep report on a small job held in memory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/checked_math.h"
#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/text.h"
#include "core/results.h"
#include "core/rtf.h"
#include "core/settings.h"
#include "core/units.h"
#include "core/lists.h"
#include "piles/capacity/envelope.h"
#include "piles/sections/pile_sections.h"
#include "report/relazione.h"
#include "report/sezioni.h"
#include "tests/report/pile_fixture.h"
#include "tests/support/rtf_checker.h"

namespace vantora {
namespace {

using test::LavoroPali;

bool Contiene(const std::string& s, const std::string& x) { return s.find(x) != std::string::npos; }
std::size_t Conta(const std::string& s, const std::string& x) {
    std::size_t n = 0;
    for (std::size_t p = s.find(x); p != std::string::npos; p = s.find(x, p + 1)) ++n;
    return n;
}

// A plain run as the primitives write it: size, not bold, black.
std::string Piano(const std::string& t, int dim = 18) { return "\\plain\\f0\\fs" + std::to_string(dim) + "\\cf0\\b0 " + t; }
std::string Rosso(const std::string& t, int dim = 18) {
    return "\\plain\\f0\\fs" + std::to_string(dim) + "\\cf1\\b0 " + t;
}
std::string Blu(const std::string& t) { return "\\plain\\f0\\fs18\\cf2\\b0 " + t; }

void Unita(Long lunghezza, Long forza) {
    Imp.IndiceUnitaLunghezza = lunghezza;
    Imp.IndiceUnitaForza = forza;
    AggiornaFattoriUnita();
}

// --- Calculation parameters --------------------------------------------------------

TEST(ParametriPali, ElencoEPaliInfissi) {
    LavoroPali lavoro;
    const std::string s = RelParametriPali();
    EXPECT_TRUE(test::FrammentoRTFValido(s));
    ASSERT_EQ(ElencoPaliRelazione.limite(), 3);
    EXPECT_EQ(ElencoPaliRelazione[0], 0);
    EXPECT_EQ(ElencoPaliRelazione[1], 1);
    EXPECT_EQ(ElencoPaliRelazione[2], 2);
    EXPECT_EQ(ElencoPaliRelazione[3], 4);
    // Bored piles and a micropile: the bored heading and table.
    EXPECT_TRUE(Contiene(s, "pali trivellati:\\par\\par "));
    Imp.CoeffResistenzaPali[1][3][1] = 1.11f;  // driven, R3 tip
    Imp.CoeffResistenzaPali[2][3][1] = 2.22f;  // bored, R3 tip
    Imp.ApproccioProgetto = 2;
    EXPECT_TRUE(Contiene(RelParametriPali(), "- Coeff. R3 base:  2.22\\par "));
    // One driven single pile among the bored ones: driven heading and table.
    Mod.Elementi[1].TipoPalo = 1;
    const std::string d = RelParametriPali();
    EXPECT_TRUE(Contiene(d, "pali infissi:\\par\\par "));
    EXPECT_TRUE(Contiene(d, "- Coeff. R3 base:  1.11\\par "));
    const std::string e = RelParametriPaliEng();
    EXPECT_TRUE(Contiene(e, "bearing capacity of driven piles:\\par\\par "));
    EXPECT_TRUE(Contiene(e, "- R3 coef. tip's:  1.11\\par ")) << "Normativa 6: the English factors as the Italian";

    // No pile element: entry 0 alone and the bored heading.
    for (Long i = 1; i <= Mod.NumElementi; ++i) Mod.Elementi[i].Tipo = "TRV";
    const std::string v = RelParametriPali();
    EXPECT_EQ(ElencoPaliRelazione.limite(), 0);
    EXPECT_EQ(ElencoPaliRelazione[0], 0);
    EXPECT_TRUE(Contiene(v, "pali trivellati:"));
}

// The factors printed are those of the table the pile run uses: under the
// code of practice with tables of its own (2), tables 3 (driven) and 4
// (bored); under every other code, tables 1 and 2.
TEST(ParametriPali, FattoriDellaTabellaUsataDalCalcolo) {
    struct Caso {
        Integer normativa;
        bool infisso;
        const char* atteso;
    };
    const Caso casi[] = {
        {2, false, "- Coeff. R3 base:  4.44\\par "}, {2, true, "- Coeff. R3 base:  3.33\\par "},
        {4, false, "- Coeff. R3 base:  2.22\\par "}, {4, true, "- Coeff. R3 base:  1.11\\par "},
        {6, false, "- Coeff. R3 base:  2.22\\par "},
    };
    for (const Caso& c : casi) {
        LavoroPali lavoro;
        Mod.Normativa = c.normativa;
        Imp.ApproccioProgetto = 2;
        Imp.CoeffResistenzaPali[1][3][1] = 1.11f;
        Imp.CoeffResistenzaPali[2][3][1] = 2.22f;
        Imp.CoeffResistenzaPali[3][3][1] = 3.33f;
        Imp.CoeffResistenzaPali[4][3][1] = 4.44f;
        if (c.infisso) Mod.Elementi[1].TipoPalo = 1;
        EXPECT_TRUE(Contiene(RelParametriPali(), c.atteso))
            << "normativa " << c.normativa << (c.infisso ? " infissi" : " trivellati");
    }
}

TEST(ParametriPali, FattoriPerNormativaELingua) {
    struct Caso {
        Integer inglese;
        Integer normativa;
        Integer approccio;
        bool infisso;
        std::vector<std::string> presenti;
        std::vector<std::string> assenti;
    };
    const std::vector<Caso> casi = {
        {0, 0, 1, false, {"Fattore di correlazione Verticale:  ", "- Coeff. M1 per Cu (sismico): 1.00 \\par "},
         {"Coeff. R1", "Coeff. R3", " sismico)"}},
        {1, 0, 1, false,
         {"Vertical correlation factor:  ", "Transverse correlation factor:  ",
          "- M1 coef. for Cu (seismic): 1\\par\\par "},
         {"R1 coef", "Trasversale", "sismico", "statico", "Coeff."}},
        {0, 2, 1, false, {"- Coeff. R1 base:  ", "- Coeff. R2 trasversale:  "}, {"Coeff. R3"}},
        {0, 3, 1, false, {}, {"Coeff. R1", "Coeff. R3"}},
        {0, 6, 2, false, {"- Coeff. R3 laterale in trazione:  ", "- Coeff. R3 trasversale:  "}, {"Coeff. R1"}},
        {1, 6, 1, false, {"- R1 coef. tip's:  ", "- transverse R2 coef.:  ", "Transverse correlation factor:  "}, {"R3 coef"}},
        {1, 5, 1, false, {"- lateral R1 coef. in tension:  ", "- lateral R2 coef. in tension:  ", "- transverse R1 coef.:  "}, {"trasversale", "lin tension"}},
        {1, 5, 1, true, {"- lateral R1 coef. in tension:  "}, {"lin tension"}},
        {1, 4, 2, false, {"- R3 coef. tip's:  ", "- lateral R3 coef. in tension:  "}, {"R1 coef"}},
        {1, 2, 2, false, {"- lateral R3 coef. in compression:  "}, {}},
    };
    for (const Caso& c : casi) {
        LavoroPali lavoro;
        Mod.LinguaInglese = c.inglese;
        Mod.Normativa = c.normativa;
        Imp.ApproccioProgetto = c.approccio;
        if (c.infisso) Mod.Elementi[2].TipoPalo = 1;
        const std::string s = c.inglese ? RelParametriPaliEng() : RelParametriPali();
        const std::string nome = "lingua " + std::to_string(c.inglese) + " normativa " + std::to_string(c.normativa) +
                                 " approccio " + std::to_string(c.approccio);
        EXPECT_TRUE(test::FrammentoRTFValido(s)) << nome;
        for (const std::string& p : c.presenti) EXPECT_TRUE(Contiene(s, p)) << nome << ": " << p;
        for (const std::string& a : c.assenti) EXPECT_FALSE(Contiene(s, a)) << nome << ": " << a;
    }
}

// The factors a line ends with, in the order printed: the number after the
// line's last colon ("Tip's security factor:  2.50" gives 2.5); lines that
// end with words are left out.
std::vector<double> FattoriStampati(const std::string& s) {
    std::vector<double> fattori;
    std::size_t inizio = 0;
    for (std::size_t fine = s.find("\\par", inizio); fine != std::string::npos; fine = s.find("\\par", inizio)) {
        const std::string riga = s.substr(inizio, fine - inizio);
        inizio = fine + 4;
        const std::size_t due = riga.rfind(':');
        if (due == std::string::npos) continue;
        std::string v = riga.substr(due + 1);
        while (!v.empty() && v.front() == ' ') v.erase(v.begin());
        while (!v.empty() && v.back() == ' ') v.pop_back();
        for (char& c : v)
            if (c == ',') c = '.';
        std::size_t letti = 0;
        try {
            const double x = std::stod(v, &letti);
            if (!v.empty() && letti == v.size()) fattori.push_back(x);
        } catch (const std::exception&) {
        }
    }
    return fattori;
}

// The English and the Italian parameters under the 2018 codes carry the
// same factors in the same order: the allowable-stress ones, M1, every
// resistance factor of the rows in use with the transverse one, and both
// correlation factors. Every factor is set apart so that a line missing in
// one language shows.
TEST(ParametriPali, StessiFattoriInItalianoEInglese) {
    for (const Integer normativa : {5, 6})
        for (const Integer approccio : {1, 2})
            for (const bool infisso : {false, true}) {
                LavoroPali lavoro;
                Mod.Normativa = normativa;
                Imp.ApproccioProgetto = approccio;
                if (infisso) Mod.Elementi[1].TipoPalo = 1;
                const int tabella = infisso ? 1 : 2;
                for (int r = 1; r <= 3; ++r)
                    for (int c = 1; c <= 5; ++c)
                        Imp.CoeffResistenzaPali[tabella][r][c] = static_cast<Single>(1 + r / 10.0 + c / 100.0);
                Imp.FattoreCorrelazioneAssiale = 1.31f;
                Imp.FattoreCorrelazioneTrasversale = 1.42f;
                const std::string nome = "normativa " + std::to_string(normativa) + " approccio " +
                                         std::to_string(approccio) + (infisso ? " infissi" : " trivellati");
                Mod.LinguaInglese = 0;
                const std::vector<double> it = FattoriStampati(RelParametriPali());
                Mod.LinguaInglese = 1;
                const std::vector<double> en = FattoriStampati(RelParametriPaliEng());
                EXPECT_EQ(it, en) << nome;
                // R rows in use: R1 and R2 (approach 1) or R3, each with its
                // transverse factor (column 5); then xi vertical, transverse.
                std::vector<double> attesi;
                for (int r : approccio == 1 ? std::vector<int>{1, 2} : std::vector<int>{3})
                    for (int c : {1, 2, 4, 5}) attesi.push_back(std::round((1 + r / 10.0 + c / 100.0) * 100) / 100);
                attesi.push_back(1.31);
                attesi.push_back(1.42);
                ASSERT_GE(en.size(), attesi.size()) << nome;
                const std::vector<double> coda(en.end() - static_cast<std::ptrdiff_t>(attesi.size()), en.end());
                EXPECT_EQ(coda, attesi) << nome;
            }
    Mod.LinguaInglese = 0;
}

TEST(ParametriPali, TestiERegioni) {
    LavoroPali lavoro;
    ImpostaSeparatoreDecimale(',');
    Imp.MetodoPuntaPali = 5;
    Imp.RiduzioneVesic = 1;
    Imp.SicurezzaPaliTA[0][1] = 2.5f;
    const std::string s = RelParametriPali();
    EXPECT_TRUE(Contiene(s, "Coeff. di sicurezza alla punta:  2,50\\par "));
    EXPECT_TRUE(Contiene(s, "- Coeff. M1 per Tan "));
    EXPECT_TRUE(Contiene(s, "  (statico): 1\\par - Coeff. M1 per c' (statico): 1,00 \\par "));
    EXPECT_TRUE(Contiene(s, "Riduzione della tensione litostatica:  Si\\par "));
    EXPECT_TRUE(Contiene(s, "Modalit\\'e0 di calcolo"));
    Mod.LinguaInglese = 1;
    const std::string e = RelParametriPaliEng();
    EXPECT_TRUE(Contiene(e, "Lithostatic pressure reduction:  yes\\par "));
    EXPECT_TRUE(Contiene(e, "  (seismic): 1\\par "));
    // Not Vesic: no line on the reduction. A code outside its values: empty.
    Imp.MetodoPuntaPali = 2;
    Imp.TeoriaRocciaPali = 9;
    Imp.OpzioneAssialePali = 7;
    const std::string f = RelParametriPali();
    EXPECT_FALSE(Contiene(f, "Riduzione della tensione litostatica"));
    EXPECT_TRUE(Contiene(f, "Per terreni lapidei:  \\par "));
    EXPECT_TRUE(Contiene(f, "Per elementi con pali:  \\par "));
}

// The laws of the sections' resisting moment, in both languages, with γ drawn
// as its Unicode letter; the line on existing material only when a section
// is of existing material.
TEST(ParametriPali, LeggeDelMomentoResistente) {
    LavoroPali lavoro;
    SezioniPali.ridimensiona(2);
    SezioniPali[1] = SezionePaloDefault();
    SezioniPali[2] = SezionePaloDefault();
    const std::string gamma = SimboloPiccolo("g");
    EXPECT_TRUE(Contiene(gamma, "\\u947?"));
    const std::string it = RelParametriPali();
    const std::string en = RelParametriPaliEng();
    EXPECT_TRUE(test::FrammentoRTFValido(it));
    EXPECT_TRUE(Contiene(it, "Momento resistente delle sezioni dei pali:"));
    EXPECT_TRUE(Contiene(it, "Calcestruzzo: diagramma parabola-rettangolo, fcd = 0.85 fck / " + gamma + "c\\par "));
    EXPECT_TRUE(Contiene(it, "Acciaio: elastico-perfettamente plastico, fyd = fyk / " + gamma + "s\\par "));
    EXPECT_TRUE(Contiene(en, "Resisting moment of the pile sections:"));
    EXPECT_TRUE(Contiene(en, "Concrete: parabola-rectangle diagram, fcd = 0.85 fck / " + gamma + "c\\par "));
    EXPECT_TRUE(Contiene(en, "Steel: elastic-perfectly plastic, fyd = fyk / " + gamma + "s\\par "));
    EXPECT_FALSE(Contiene(it, "Materiale esistente"));
    EXPECT_FALSE(Contiene(en, "Existing material"));

    SezioniPali[2].Esistente = 1;
    EXPECT_TRUE(Contiene(RelParametriPali(), "Materiale esistente: fcd = 0.85 fck / FC, fyd = fyk / FC"));
    EXPECT_TRUE(Contiene(RelParametriPaliEng(), "Existing material: fcd = 0.85 fck / CF, fyd = fyk / CF"));
    SezioniPali.svuota();
}

// --- Geometry and loads ----------------------------------------------------------------

TEST(GeometriaPali, TabelleDellElemento) {
    LavoroPali lavoro;
    RelParametriPali();
    const std::string s = RelGeometriaPali();
    EXPECT_TRUE(test::FrammentoRTFValido(s));
    // Single pile: Base and Lungh. 0.0, one column group, one position.
    EXPECT_TRUE(Contiene(s, "100.0\\tab 50.0\\tab 120.0\\tab 0.0\\tab 0.0\\tab 80.0\\tab 30.00\\tab 2\\tab 001\\par\\par "));
    // PLP 10: Base 2 D + Iy, Lungh. 2 D + 2 Ix; micropile PLP 7: 2 D + Iy, 2 D + Ix.
    EXPECT_TRUE(Contiene(s, "200.0\\tab 50.0\\tab 120.0\\tab 250.0\\tab 460.0\\tab "));
    EXPECT_TRUE(Contiene(s, "400.0\\tab 50.0\\tab 120.0\\tab 250.0\\tab 280.0\\tab 80.0\\tab 30.00\\tab 2\\tab 001\\tab "
                            "Iniez.uni.\\tab Coes.\\par\\par "));
    EXPECT_EQ(Conta(s, "Tip.iniez.\\tab Tip.ter."), 1u);
    EXPECT_TRUE(Contiene(s, "60.0\\tab 1200.0\\tab 20.0\\tab 50.0\\tab 180.0\\tab 150.0\\tab 0.0\\tab 0.0\\tab 1.00\\tab "
                            "0.90\\tab 0.80\\tab 1\\tab 0; 1; 1\\par\\par "));
    const std::string gruppo = "Palo\\tab Asc. X'\\tab Ord. Y'\\tab ";
    // Single pile one group; six piles four groups and two rows; four piles
    // four groups and no separator after the fourth.
    EXPECT_EQ(Conta(s, gruppo), 1u + 4u + 4u);
    EXPECT_TRUE(Contiene(s, "n.\\tab cm\\tab cm\\tab \\par 1\\tab 10.0\\tab -5.0\\tab \\par\\par "));
    EXPECT_TRUE(Contiene(s, "4\\tab 40.0\\tab -20.0\\par 5\\tab 50.0\\tab -25.0\\tab 6\\tab 60.0\\tab -30.0\\tab \\par\\par "));
    EXPECT_TRUE(Contiene(s, "4\\tab 40.0\\tab -20.0\\par\\par "));
    EXPECT_TRUE(Contiene(s, "Gradi\\'b0\\tab n.\\tab n.\\par "));
}

TEST(GeometriaPali, CasiLimite) {
    {
        // "PLP 8": sizes as the plan view gives them (Lungh. 2 D + 2 Ix).
        LavoroPali lavoro;
        Mod.Elementi[2].Tipo = "PLP 8";
        RelParametriPali();
        EXPECT_TRUE(Contiene(RelGeometriaPali(), "200.0\\tab 50.0\\tab 120.0\\tab 250.0\\tab 460.0\\tab "));
    }
    {
        // An unknown cap code prints 0.0, never the previous element's sizes.
        LavoroPali lavoro;
        Mod.Elementi[4].Tipo = "PLP 99";
        RelParametriPali();
        EXPECT_TRUE(Contiene(RelGeometriaPali(), "400.0\\tab 50.0\\tab 120.0\\tab 0.0\\tab 0.0\\tab "));
    }
    {
        // An element without a record: no position table of another element.
        LavoroPali lavoro;
        LavoroPali::Record(2).Elemento = 3;
        RelParametriPali();
        const std::string s = RelGeometriaPali();
        EXPECT_EQ(Conta(s, "Palo\\tab Asc. X'"), 1u + 4u);
        EXPECT_FALSE(Contiene(s, "6\\tab 60.0\\tab -30.0"));
    }
    {
        // Eight piles in the record: four groups, rows of four.
        LavoroPali lavoro;
        RisultatoPali& r = LavoroPali::Record(2);
        DimensionaRisultatoPali(r, LavoroPali::kColonne, 8);
        for (Long q = 1; q <= 8; ++q) r.Pali[q].X = static_cast<Single>(q);
        RelParametriPali();
        const std::string s = RelGeometriaPali();
        EXPECT_EQ(Conta(s, "Palo\\tab Asc. X'"), 1u + 4u + 4u);
        EXPECT_TRUE(Contiene(s, "8\\tab 8.0\\tab 0.0\\par\\par "));
        EXPECT_TRUE(Contiene(s, "4\\tab 4.0\\tab 0.0\\par 5\\tab "));
    }
}

TEST(CarichiPalo, CombinazioniScelte) {
    LavoroPali lavoro;
    Mod.Elementi[2].Nome = "{Pila} \\A";
    const std::string tutte = RelCarichiPalo(2, -1, -1, -1, -1);
    EXPECT_TRUE(test::FrammentoRTFValido(tutte));
    EXPECT_TRUE(Contiene(tutte, "Elemento: \\{Pila\\} \\\\A\\par "));
    EXPECT_TRUE(Contiene(tutte, "007\\tab SLU STR\\tab No\\tab " + Piano("-30000.0", 16) + "\\tab " + Piano("1000.0", 16) +
                                    "\\tab " + Piano("2000.0", 16) + "\\tab " + Piano("3000.0", 16) + "\\tab " +
                                    Piano("4000.0", 16) + "\\par "));
    EXPECT_TRUE(Contiene(tutte, "008\\tab SLV A1\\tab Si\\tab "));
    EXPECT_TRUE(Contiene(tutte, "009\\tab SLE rare\\tab No\\tab ")) << "used for the settlements only";
    EXPECT_FALSE(Contiene(tutte, "010\\tab ")) << "used for neither";
    EXPECT_TRUE(Contiene(tutte, "\\par \\par ")) << "one more empty line";
    // Under the N filter a combination in tension below the threshold stays.
    RelFiltroN = 1;
    RelSogliaN = 1e9f;
    Mod.CombElementi(2, 1).N = 5;
    EXPECT_TRUE(Contiene(RelCarichiPalo(2, -1, -1, -1, -1), "007\\tab "));
    RelFiltroN = 0;
    RelSogliaN = 0;

    const std::string una = RelCarichiPalo(2, 3, -1, -1, -2);
    EXPECT_TRUE(Contiene(una, "Sollecitazioni:\\par "));
    EXPECT_FALSE(Contiene(una, "Elemento: "));
    EXPECT_EQ(Conta(una, "\\par "), 4u) << "heading, header, units, the one row";
    EXPECT_TRUE(Contiene(una, "009\\tab "));

    Mod.LinguaInglese = 1;
    Unita(0, 1);  // m, kN
    const std::string en = RelCarichiPalo(2, 2, -1, -1, -2);
    EXPECT_TRUE(Contiene(en, "Loadings:\\par "));
    EXPECT_TRUE(Contiene(en, "008\\tab SLV A1\\tab Yes\\tab " + Piano("-600.000", 16) + "\\tab "));
    EXPECT_TRUE(Contiene(en, Piano("0.3000", 16) + "\\tab " + Piano("0.4000", 16) + "\\par "));
}

// --- Settlements ----------------------------------------------------------------------------

TEST(CedimentiPali, ValoriEUnita) {
    struct Caso {
        Single mm;
        Long unita;
        const char* testo;
    };
    const Caso casi[] = {
        {12.3f, 1, "1.230"},       {12.3f, 0, "0.01230"},     {0.559f, 0, "0.00056"},  // to 0.001 cm in m too
        {-99.9f, 1, "-9.990"},     {-100.0f, 1, nullptr},     {-10000.0f, 1, nullptr},
    };
    for (const Caso& c : casi) {
        LavoroPali lavoro;
        Imp.RelSoloGravose = 0;
        Unita(c.unita, 6);
        LavoroPali::Record(1).Pali[1].Cedimento[1] = c.mm;
        const std::string s = RelCedimentiPali();
        EXPECT_TRUE(test::FrammentoRTFValido(s));
        const std::string riga = "007  (SLU STR)\\tab  1\\tab ";
        const std::size_t p = s.find(riga);
        ASSERT_NE(p, std::string::npos) << c.mm;
        const std::string resto = s.substr(p, s.find("\\par ", p) + 5 - p);
        if (c.testo)
            EXPECT_TRUE(Contiene(resto, "\\tab " + Piano(c.testo) + "\\par ")) << c.mm << resto;
        else
            EXPECT_TRUE(Contiene(resto, "\\tab N.C.\\par ")) << c.mm << resto;
    }
}

TEST(CedimentiPali, TabellaCompletaEGovernante) {
    LavoroPali lavoro;
    Imp.RelSoloGravose = 0;
    const std::string s = RelCedimentiPali();
    EXPECT_TRUE(Contiene(s, "\\par VALORI DI CALCOLO DEI CEDIMENTI PER FONDAZIONI PROFONDE"));
    EXPECT_TRUE(Contiene(s, "Elemento: 12  -  "));
    EXPECT_TRUE(Contiene(s, "008  (SLV A1 sism.)\\tab  6\\tab "));
    EXPECT_TRUE(Contiene(s, "009  (SLE rare)\\tab  1\\tab "));
    EXPECT_FALSE(Contiene(s, "010  ("));
    EXPECT_FALSE(Contiene(s, "Situazione"));
    // Element 12: 4 used columns... 3 columns (1, 2, 3) of six piles.
    EXPECT_EQ(Conta(s, "\\tab  6\\tab "), 3u);

    // Governing: 4.0 at (1, 2), 4.0 at (2, 1), 3.0 at (3, 1) -> column 1, pile 2.
    Imp.RelSoloGravose = 1;
    RisultatoPali& r = LavoroPali::Record(2);
    for (Long q = 1; q <= 6; ++q)
        for (Long c = 1; c <= 4; ++c) r.Pali[q].Cedimento[c] = 0;
    r.Pali[2].Cedimento[1] = 4;
    r.Pali[1].Cedimento[2] = 4;
    r.Pali[1].Cedimento[3] = 3;
    r.Pali[1].Cedimento[4] = 50;  // column 4 is not used for the settlements
    const std::string g = RelCedimentiPali();
    EXPECT_TRUE(Contiene(g, "007  (SLU STR)\\tab  2\\tab " + Piano("20.000") + "\\tab " + Piano("-10.000") + "\\tab " +
                                Piano("-10000.0") + "\\tab " + Piano("0.400") + "\\par " + Piano("Sollecitazioni:\\par ")));
    // Every settlement not computed: the first used column with pile 1.
    for (Long q = 1; q <= 6; ++q)
        for (Long c = 1; c <= 4; ++c) r.Pali[q].Cedimento[c] = CedimentoPaloNonCalcolato;
    EXPECT_TRUE(Contiene(RelCedimentiPali(), "007  (SLU STR)\\tab  1\\tab " + Piano("10.000") + "\\tab " + Piano("-5.000") +
                                                 "\\tab " + Piano("-10000.0") + "\\tab N.C.\\par "));
}

TEST(CedimentiPali, SenzaCombinazioniESenzaPali) {
    LavoroPali lavoro;
    Mod.FlagCombCedimenti.fill(0);
    Mod.LinguaInglese = 1;
    const std::string s = RelCedimentiPali();
    EXPECT_EQ(Conta(s, "There are no valid combinations of load valid for the calculation of subsidence.\\par "), 3u);
    EXPECT_FALSE(Contiene(s, "Element: "));
    for (Long i = 1; i <= Mod.NumElementi; ++i) Mod.Elementi[i].Tipo = "PLN";
    EXPECT_EQ(RelCedimentiPali(), TestoRTF("\\par SETTLEMENTS FOR DEEP FOUNDATIONS", 20, 0, 1) +
                                      TestoRTF("\\par\\par ", 20, 0, 0));
}

// --- Vertical capacity --------------------------------------------------------------------

// The vertical check row of the single pile at column 1 after the ratio cells.
std::string RigaVerticale(const std::string& s) {
    const std::size_t p = s.find(" 007\\tab SLU STR\\tab  1\\tab ");
    if (p == std::string::npos) return {};
    return s.substr(p, s.find("\\par ", p) + 5 - p);
}

TEST(PortanzaVPali, EsitoDelRapporto) {
    struct Caso {
        const char* nome;
        Single n;
        Single rapportoC;
        Single rapportoT;
        std::string nlim;
        std::string celle;
    };
    const std::vector<Caso> casi = {
        {"ratio 1 verified", -10000, 1.0f, 0, Piano("-100000.0"), "1.000\\tab " + Blu("Ver. OK")},
        {"ratio 1.0004 in red", -10000, 1.0004f, 0, Piano("-100000.0"),
         Rosso("1.000") + Piano("") + Piano("\\tab ") + Rosso("N.V.")},
        {"not calculable", -10000, -1.0f, 0, Piano("-100000.0"),
         Rosso("N.C.") + Piano("") + Piano("\\tab ") + Rosso("N.V.")},
        {"N = 0 is tension", 0, 0.9f, 0.25f, Piano("40000.0"), "0.250\\tab " + Blu("Ver. OK")},
        {"tension", 5000, 0.9f, 0.125f, Piano("40000.0"), "0.125\\tab " + Blu("Ver. OK")},
    };
    for (const Caso& c : casi) {
        LavoroPali lavoro;
        Imp.RelSoloGravose = 0;
        RisultatoPalo& p = LavoroPali::Record(1).Pali[1];
        p.SforzoAssiale[1] = c.n;
        p.RapportoCompressione[1] = c.rapportoC;
        p.RapportoTrazione[1] = c.rapportoT;
        const std::string s = RelPortanzaVPali();
        EXPECT_TRUE(test::FrammentoRTFValido(s)) << c.nome;
        const std::string riga = RigaVerticale(s);
        EXPECT_TRUE(Contiene(riga, "\\tab " + c.nlim + "\\tab " + c.celle)) << c.nome << "\n" << riga;
    }
}

TEST(PortanzaVPali, GovernanteETabelle) {
    LavoroPali lavoro;
    Imp.RelSoloGravose = 0;
    RisultatoPali& r = LavoroPali::Record(2);
    for (Long q = 1; q <= 6; ++q)
        for (Long c = 1; c <= 4; ++c) r.Pali[q].RapportoCompressione[c] = r.Pali[q].RapportoTrazione[c] = 0;
    // Ties keep the earlier column and lower pile; column 3 is not used for bearing.
    r.Pali[2].RapportoCompressione[1] = 0.8f;
    r.Pali[1].RapportoTrazione[2] = 0.8f;
    r.Pali[5].RapportoCompressione[3] = 5.0f;
    r.Pali[1].NumeroCombinazione[1] = 1234;
    const std::string s = RelPortanzaVPali();
    EXPECT_TRUE(Contiene(s, "Situazione pi\\'f9 gravosa in cmb n.  1234\\par\\par \\par ")) << "column 1, by its number";
    EXPECT_TRUE(Contiene(s, " 1234\\tab SLU STR\\tab  6\\tab ")) << "the number of pile 1 on every row";
    EXPECT_TRUE(Contiene(s, " 008\\tab SLV A1 sism.\\tab  1\\tab "));
    EXPECT_FALSE(Contiene(s, " 009\\tab ")) << "settlements-only column";
    EXPECT_TRUE(Contiene(s, "Nq = ") && Contiene(s, "25.500,    "));
    EXPECT_TRUE(Contiene(s, "punta = " + Piano("2.2500", 20) + " " + Piano("daN", 20) + "/" + Piano("cm", 20) +
                                "\\super 2\\nosupersub ,    "));
    EXPECT_TRUE(Contiene(s, "Port. lat. = " + Piano("50000.0") + " "));
    EXPECT_TRUE(Contiene(s, ",  P.P.Palo = " + Piano("8000.0") + " "));
    EXPECT_FALSE(Contiene(s, "Port. bulbo")) << "no bulb term at 0";

    // Governing only: column 1, pile 2, then the loads of that column.
    Imp.RelSoloGravose = 1;
    const std::string g = RelPortanzaVPali();
    EXPECT_TRUE(Contiene(g, " 1234\\tab SLU STR\\tab  2\\tab "));
    EXPECT_TRUE(Contiene(g, "0.800\\tab Ok\\par " + Piano("Sollecitazioni:\\par ")));
    EXPECT_FALSE(Contiene(g, "Situazione"));
    // Every ratio 0 or -1: the first used column with pile 1.
    for (Long q = 1; q <= 6; ++q)
        for (Long c = 1; c <= 4; ++c) {
            r.Pali[q].RapportoCompressione[c] = -1.0f;
            r.Pali[q].RapportoTrazione[c] = 0;
        }
    EXPECT_TRUE(Contiene(RelPortanzaVPali(), " 1234\\tab SLU STR\\tab  1\\tab "));
    // Combination number 5 in column 2 governing: the full table names it.
    Imp.RelSoloGravose = 0;
    r.Pali[1].NumeroCombinazione[2] = 5;
    r.Pali[3].RapportoCompressione[2] = 0.9f;
    const std::string c = RelPortanzaVPali();
    EXPECT_TRUE(Contiene(c, " 005\\tab SLV A1 sism.\\tab  3\\tab "));
    EXPECT_TRUE(Contiene(c, "cmb n.  5\\par\\par "));
}

// An element whose capacity the run could not compute whole keeps its
// status line under the title and prints "N.C." for every value the run did
// not compute: never the zeros of the record, nor the pile's weight that is
// all its design resistances hold when no profile could be built.
TEST(PortanzaVPali, ValoriNonCalcolatiDalloStato) {
    struct Caso {
        Long stato;
        const char* motivo;  // part of the status line; nullptr: none
        bool profilo;        // the profile along the pile was built
        bool punta;          // the tip factors have values
        bool angolo;         // the friction angle at the tip was read
    };
    const Caso casi[] = {
        {0, nullptr, true, true, true},
        {7, "Cuneo di rottura oltre lo spessore della stratigrafia", false, false, false},
        {8, "Quota della fondazione oltre lo spessore della stratigrafia", false, false, false},
        {17, "Fattori di portanza di punta non calcolabili", true, false, true},
        {18, "indice RQD", true, false, false},
        {19, "Teoria di Berezantzev", true, false, true},
    };
    const std::string sigma = SimboloGrande("s"), phi = SimboloGrande("f");
    const std::string daNcm2 = Piano("daN", 20) + "/" + Piano("cm", 20) + "\\super 2\\nosupersub ";
    for (const Caso& c : casi) {
        for (const Integer gravose : {0, 1}) {
            LavoroPali lavoro;
            Imp.RelSoloGravose = gravose;
            RisultatoPali& r = LavoroPali::Record(1);
            r.Stato = c.stato;
            if (!c.punta) r.NqPunta = r.NcPunta = r.PortataPunta = 0;
            if (!c.angolo) r.FiPunta = 0;
            if (!c.profilo) {
                // What the run leaves: no term, resistances of the weight only.
                r.SigmaPunta = r.CoesionePunta = r.PortataLaterale = 0;
                for (Long j = 1; j <= LavoroPali::kColonne; ++j) {
                    r.ResistenzaCompressione[j] = -r.PesoPalo;
                    r.ResistenzaTrazione[j] = r.PesoPalo;
                    r.Pali[1].RapportoCompressione[j] = -1.0f;
                }
            }
            // Pile 1 in tension in column 2: its ratio against the weight alone.
            r.Pali[1].SforzoAssiale[2] = 4000;
            r.Pali[1].RapportoCompressione[2] = 0;
            r.Pali[1].RapportoTrazione[2] = 0.5f;
            const std::string s = RelPortanzaVPali();
            EXPECT_TRUE(test::FrammentoRTFValido(s)) << c.stato;
            const std::size_t titolo = s.find("Elemento: 11  -  ");
            const std::size_t nq = s.find(Piano("Nq = "), titolo);
            ASSERT_NE(nq, std::string::npos) << c.stato;
            const std::string testa = s.substr(titolo, nq - titolo);
            if (c.motivo != nullptr)
                EXPECT_TRUE(Contiene(testa, c.motivo)) << c.stato << "\n" << testa;
            else
                EXPECT_EQ(Conta(testa, "\\par "), 1u) << testa;

            const std::string riga = s.substr(nq, s.find("\\par ", nq) + 5 - nq);
            const std::string attesa =
                Piano("Nq = ") + (c.punta ? "25.500" : "N.C.") + ",    " + sigma + "punta = " +
                (c.profilo ? Piano("2.2500", 20) + " " + daNcm2 : "N.C.") + ",    " + phi + " = " +
                (c.angolo ? "32.0\\'b0" : "N.C.") + ",    Nc = " + (c.punta ? "40.125" : "N.C.") + ",    c punta = " +
                (c.profilo ? Piano("0.1000", 20) + " " + daNcm2 : "N.C.") + "\\par ";
            EXPECT_EQ(riga, attesa) << c.stato;
            EXPECT_TRUE(Contiene(s, c.profilo ? "Port. lat. = " + Piano("50000.0") : std::string("Port. lat. = N.C.,  ")))
                << c.stato;
            EXPECT_TRUE(Contiene(s, c.punta ? "Port. punta = " + Piano("80000.0") : std::string("Port. punta = N.C.")))
                << c.stato;
            EXPECT_TRUE(Contiene(s, ",  P.P.Palo = " + Piano("8000.0") + " ")) << "the weight is always computed";

            // The check rows: without a profile neither N lim nor the ratio
            // has a value, in compression or in tension.
            const std::string elemento = s.substr(titolo, s.find("Elemento: 12  -  ") - titolo);
            EXPECT_FALSE(Contiene(elemento, Piano("8000.0") + "\\tab ")) << c.stato << ": the weight as N lim";
            if (!c.profilo) {
                EXPECT_EQ(Conta(elemento, Rosso("N.C.") + Piano("") + Piano("\\tab ") + Rosso("N.C.")),
                          gravose != 0 ? 1u : 2u)
                    << c.stato << "\n" << elemento;
                EXPECT_FALSE(Contiene(elemento, "0.500")) << "tension ratio against the weight alone";
                EXPECT_FALSE(Contiene(elemento, "Ver. OK"));
                EXPECT_FALSE(Contiene(elemento, "Ok\\par "));
            } else if (gravose == 0) {
                EXPECT_TRUE(Contiene(elemento, Piano("40000.0") + "\\tab 0.500\\tab ")) << c.stato;
            }
        }
    }
    // The English line: the two factors only.
    LavoroPali lavoro;
    Mod.LinguaInglese = 1;
    LavoroPali::Record(1).Stato = 7;
    const std::string e = RelPortanzaVPali();
    EXPECT_TRUE(Contiene(e, "Break wedge beyond the thickness of the stratigraphy assigned to the element\\par " +
                                Piano("Nq = ") + "N.C.,     Nc = N.C.\\par "));
    EXPECT_TRUE(Contiene(e, "Pile shaft res.= N.C.,  Tip Ult.Cap.= N.C.,  Pile weight = "));
}

// The stress and the cohesion at the tip are held in daN/cm2: the Italian
// line writes them in the display units with their label. 2.25 daN/cm2 is
// 225 kN/m2 (1 daN = 0.01 kN over 1 cm2 = 0.0001 m2); the friction angle
// is in degrees.
TEST(PortanzaVPali, TerminiDiPuntaNelleUnitaDellaRelazione) {
    LavoroPali lavoro;
    Unita(0, 1);  // m, kN
    LavoroPali::Record(1).CoesionePunta = 0.5f;
    const std::string s = RelPortanzaVPali();
    EXPECT_TRUE(test::FrammentoRTFValido(s));
    const std::string kNm2 = Piano("kN", 20) + "/" + Piano("m", 20) + "\\super 2\\nosupersub ";
    EXPECT_TRUE(Contiene(s, "punta = " + Piano("225.00", 20) + " " + kNm2 + ",    ")) << s.substr(0, 2000);
    EXPECT_TRUE(Contiene(s, " = 32.0\\'b0,    Nc = 40.125,    c punta = " + Piano("50.00", 20) + " " + kNm2 +
                                "\\par "));
    EXPECT_FALSE(Contiene(s, "2.250,")) << "the value in daN/cm2";
    // The English line has the two pure numbers only.
    Mod.LinguaInglese = 1;
    const std::string e = RelPortanzaVPali();
    EXPECT_TRUE(Contiene(e, Piano("Nq = ") + "25.50,     Nc = 40.13\\par "));
    EXPECT_FALSE(Contiene(e, "punta"));
}

TEST(PortanzaVPali, Inglese) {
    LavoroPali lavoro;
    Mod.LinguaInglese = 1;
    Mod.SiglaNonVerificato = "Unc.";
    Imp.RelSoloGravose = 0;
    LavoroPali::Record(1).PortataBulbo = 100;
    LavoroPali::Record(1).AttritoNegativo = 50;
    LavoroPali::Record(1).PortataLaterale = 0;
    const std::string s = RelPortanzaVPali();
    EXPECT_TRUE(Contiene(s, "BEARING CAPACITY FOR DEEP FOUNDATIONS"));
    EXPECT_TRUE(Contiene(s, "25.50,     Nc = 40.13\\par "));
    EXPECT_TRUE(Contiene(s, "\\par Tip Ult.Cap.= " + Piano("80000.0"))) << "no shaft term: the tip term opens the line";
    EXPECT_TRUE(Contiene(s, ",  Port. bulbo = " + Piano("100.0")));
    EXPECT_TRUE(Contiene(s, ",  Neg.Fri.= " + Piano("50.0")));
    EXPECT_TRUE(Contiene(s, "Cmb.\\tab Type\\tab Pile\\tab X coord.\\tab Y coord.\\tab Ax.Act.\\tab C.V.\\tab Check"));
    EXPECT_TRUE(Contiene(s, "Worse result in cmb n. "));
    Mod.FlagCombPortanza.fill(0);
    EXPECT_EQ(Conta(RelPortanzaVPali(), "Non esistono combinazioni di carico valide per le verifiche portanza.\\par "), 3u);
}

// An English report names every cap in English: the five-pile cap as well.
TEST(PortanzaVPali, NomeIngleseDelPlintoSuCinquePali) {
    for (const char* tipo : {"PLP 8", "PLP 9"}) {
        LavoroPali lavoro;
        Mod.LinguaInglese = 1;
        Mod.Elementi[2].Tipo = tipo;
        for (const std::string& s : {RelPortanzaVPali(), RelCedimentiPali(), RelPortanzaOPali()}) {
            EXPECT_TRUE(Contiene(s, "Element: 12  -  Plinth on 5 piles")) << tipo;
            EXPECT_FALSE(Contiene(s, "Plinto")) << tipo;
        }
        Mod.LinguaInglese = 0;
        EXPECT_TRUE(Contiene(RelPortanzaVPali(), "Elemento: 12  -  Plinto su cinque pali")) << tipo;
    }
}

TEST(PortanzaVPali, RapportiColPuntoDelleForze) {
    LavoroPali lavoro;
    ImpostaSeparatoreDecimale(',');
    Imp.RelSoloGravose = 0;
    LavoroPali::Record(1).Pali[1].RapportoCompressione[1] = 0.5f;
    const std::string s = RelPortanzaVPali();
    // The ratio takes the point of the forces on its row.
    EXPECT_TRUE(Contiene(RigaVerticale(s), "0.500\\tab ")) << RigaVerticale(s);
    EXPECT_FALSE(Contiene(RigaVerticale(s), ",")) << RigaVerticale(s);
    EXPECT_TRUE(Contiene(s, "25.500,    ")) << "FormattaNumero keeps the point";
}

// --- Horizontal capacity --------------------------------------------------------------------

TEST(PortanzaOPali, GovernanteARegola) {
    struct Caso {
        const char* nome;
        std::vector<std::tuple<Long, Long, Single>> rapporti;  // column, pile, ratio
        Long colonna;
        Long palo;
    };
    const std::vector<Caso> casi = {
        {"ties and a not calculable pile", {{1, 2, 0.8f}, {2, 1, 0.8f}, {2, 2, -1.0f}}, 2, 2},
        {"ties", {{1, 2, 0.8f}, {2, 1, 0.8f}}, 1, 2},
        {"all tiny", {}, 1, 1},
        {"not used column ignored", {{3, 4, 9.0f}, {2, 3, 0.5f}}, 2, 3},
        // Not calculable piles: the last one met governs, unless a later
        // ratio exceeds 2.0, the place a not-calculable pile holds.
        {"every pile of every combination not calculable",
         {{1, 1, -1.0f}, {1, 2, -1.0f}, {1, 3, -1.0f}, {1, 4, -1.0f}, {1, 5, -1.0f}, {1, 6, -1.0f},
          {2, 1, -1.0f}, {2, 2, -1.0f}, {2, 3, -1.0f}, {2, 4, -1.0f}, {2, 5, -1.0f}, {2, 6, -1.0f}},
         2, 6},
        {"two not calculable in one combination", {{1, 2, -1.0f}, {1, 5, -1.0f}, {2, 1, 1.5f}}, 1, 5},
        {"a ratio above 2.0 after the not calculable pile", {{1, 3, -1.0f}, {2, 1, 2.5f}}, 2, 1},
        {"a not calculable pile after a ratio above 2.0", {{1, 1, 2.5f}, {2, 4, -1.0f}}, 2, 4},
    };
    for (const Caso& c : casi) {
        LavoroPali lavoro;
        RisultatoPali& r = LavoroPali::Record(2);
        for (Long q = 1; q <= 6; ++q)
            for (Long k = 1; k <= 4; ++k) r.Pali[q].RapportoOrizzontale[k] = 0.00005f;
        for (const auto& [col, palo, v] : c.rapporti) r.Pali[palo].RapportoOrizzontale[col] = v;
        const auto elemento12 = [](const std::string& tutto) {
            const std::size_t da = tutto.find("Elemento: 12");
            return tutto.substr(da, tutto.find("Elemento: 14") - da);
        };
        Imp.RelSoloGravose = 1;
        const std::string s = elemento12(RelPortanzaOPali());
        const std::string atteso = " " + FormattaZeri(6 + c.colonna, 3) + "\\tab " +
                                   Rifila(NomeCombinazioneSism(1, c.colonna == 2 ? 50 : 0)) + "\\tab  " +
                                   std::to_string(c.palo) + "\\tab ";
        EXPECT_TRUE(Contiene(s, atteso)) << c.nome << "\n" << atteso;
        EXPECT_FALSE(Contiene(s, "Situazione")) << c.nome;
        // All combinations: the closing line names the combination's number.
        Imp.RelSoloGravose = 0;
        EXPECT_TRUE(Contiene(elemento12(RelPortanzaOPali()),
                             "Situazione pi\\'f9 gravosa in cmb n.  " + std::to_string(6 + c.colonna) + "\\par"))
            << c.nome;
        // The element's envelope (plan view, results panel, archive) holds
        // the same combination and pile.
        ElencaCombinazioni();
        InviluppoVerifichePali();
        EXPECT_EQ(Mod.Elementi[2].CmbPaloO, c.colonna) << c.nome;
        EXPECT_EQ(Mod.Elementi[2].MarcaPaloO, c.palo) << c.nome;
    }
}

TEST(PortanzaOPali, RigheEdEsiti) {
    LavoroPali lavoro;
    Imp.RelSoloGravose = 0;
    RisultatoPalo& p = LavoroPali::Record(1).Pali[1];
    p.RapportoOrizzontale[1] = 1.0f;
    p.RapportoOrizzontale[2] = 1.0004f;
    p.MeccanismoRottura[1] = 1;
    p.MeccanismoRottura[2] = 2;
    p.MeccanismoRottura[3] = -1;
    LavoroPali::Record(2).Pali[3].RapportoOrizzontale[2] = -1.0f;
    LavoroPali::Record(2).Pali[3].ResistenzaTrasversale[2] = -1.0f;
    LavoroPali::Record(3).Pali[1].MeccanismoRottura[1] = -1;
    const std::string s = RelPortanzaOPali();
    EXPECT_TRUE(test::FrammentoRTFValido(s));
    EXPECT_EQ(s.rfind(TestoRTF("VALORI DI CALCOLO DELLA PORTANZA ORIZZONTALE", 20, 0, 1), 0), 0u);
    EXPECT_TRUE(Contiene(s, " 007\\tab SLU STR\\tab  1\\tab " + Piano("10.000") + "\\tab " + Piano("-5.000") + "\\tab " +
                                Piano("500.0") + "\\tab P. Corto\\tab " + Piano("250000.0") + "\\tab " + Piano("5000.0") +
                                "\\tab 1.000\\tab " + Blu("Ver. OK")));
    EXPECT_TRUE(Contiene(s, "\\tab P. Interm.\\tab " + Piano("250000.0") + "\\tab " + Piano("5000.0") + "\\tab " +
                                Rosso("1.000") + Piano("") + "\\tab " + Rosso("N.V.")));
    EXPECT_TRUE(Contiene(s, Rosso("N.C.") + Piano("") + "\\tab " + Rosso("N.C.") + Piano("") + Piano("\\tab ") +
                                Rosso("N.V.")))
        << "V lim -1 reads N.C., as its ratio";
    EXPECT_FALSE(Contiene(s, Piano("-1.0") + "\\tab "));
    EXPECT_TRUE(Contiene(s, "Situazione pi\\'f9 gravosa in cmb n.  8\\par\\par \\par ")) << "the -1 governs";
    EXPECT_EQ(Conta(s, "P. Lungo"), 6u * 2u + 4u * 2u - 1u) << "code 3 only; -1 is no mechanism";
    Mod.LinguaInglese = 1;
    Mod.FlagCombPortanza.fill(0);
    EXPECT_EQ(Conta(RelPortanzaOPali(), "Non esistono combinazioni di carico valide per le verifiche portanza.\\par "), 3u);
}

// The row of pile 1 in combination column 1 of the single pile.
std::string RigaOrizzontale(const std::string& s) {
    const std::size_t p = s.find(" 007\\tab SLU STR\\tab  1\\tab ");
    if (p == std::string::npos) return {};
    return s.substr(p, s.find("\\par ", p) + 5 - p);
}

// A pile without transverse limit load keeps the mark -1 in V lim, and a
// pile none of whose mechanisms was evaluated the code 0 (or -1): neither is
// a value, in whatever unit system the report is written.
TEST(PortanzaOPali, SegniNonCalcolabiliNonSonoValori) {
    struct Caso {
        const char* nome;
        Long lunghezza, forza;
        Integer meccanismo;
        const char* marcaConvertita;  // what -1 daN would read as
        std::size_t nc;               // "N.C." cells: mechanism, Mu when none was evaluated, V lim, ratio
    };
    const Caso casi[] = {
        {"cm/daN, no mechanism evaluated", 1, 6, 0, "-1.0", 4},
        {"m/kN, no mechanism", 0, 1, -1, "-0.010", 3},
        {"ft/kips, no mechanism evaluated", 4, 5, 0, "-0.0", 4},
    };
    for (const Caso& c : casi) {
        for (const Integer solo : {0, 1}) {
            LavoroPali lavoro;
            Imp.RelSoloGravose = solo;
            Unita(c.lunghezza, c.forza);
            RisultatoPalo& p = LavoroPali::Record(1).Pali[1];
            p.MeccanismoRottura[1] = c.meccanismo;
            p.ResistenzaTrasversale[1] = -1.0f;
            p.RapportoOrizzontale[1] = -1.0f;
            const std::string s = RelPortanzaOPali();
            EXPECT_TRUE(test::FrammentoRTFValido(s)) << c.nome;
            const std::string riga = RigaOrizzontale(s);
            ASSERT_FALSE(riga.empty()) << c.nome << " governing only " << solo;
            // Mechanism, Mu, V lim, ratio, outcome.
            const std::size_t m = riga.find(Rosso("N.C.") + Piano("") + "\\tab ");
            EXPECT_NE(m, std::string::npos) << c.nome << "\n" << riga;
            EXPECT_TRUE(Contiene(riga, "\\tab " + Rosso("N.C.") + Piano("") + "\\tab " + Rosso("N.C.") + Piano("") +
                                           Piano("\\tab ") + Rosso("N.V.") + Piano("") + Piano("\\par ")))
                << c.nome << "\n" << riga;
            EXPECT_FALSE(Contiene(riga, Piano(c.marcaConvertita))) << c.nome << "\n" << riga;
            EXPECT_FALSE(Contiene(riga, "P. Lungo")) << c.nome;
            EXPECT_EQ(Conta(riga, "N.C."), c.nc) << c.nome << "\n" << riga;
            // Mu: the section's moment beside a mechanism, none without one.
            EXPECT_EQ(Contiene(riga, ValoreMomento(250000, 18) + "\\tab "), c.meccanismo != 0) << c.nome;
        }
    }
    // The three mechanisms keep their names; any other code is no mechanism.
    LavoroPali lavoro;
    Imp.RelSoloGravose = 1;
    RisultatoPalo& p = LavoroPali::Record(1).Pali[1];
    for (const auto& [codice, testo] : std::vector<std::pair<Integer, std::string>>{
             {1, "\\tab P. Corto\\tab "}, {2, "\\tab P. Interm.\\tab "}, {3, "\\tab P. Lungo\\tab "},
             {7, "\\tab " + Rosso("N.C.") + Piano("") + "\\tab "}}) {
        p.MeccanismoRottura[1] = codice;
        EXPECT_TRUE(Contiene(RigaOrizzontale(RelPortanzaOPali()), testo)) << codice;
    }
}

// A pile element stopped by its failure wedge: no mechanism was evaluated
// for any pile, and the reason stands under the element's heading.
TEST(PortanzaOPali, ElementoSenzaProfiloDiceIlMotivo) {
    LavoroPali lavoro;
    Imp.RelSoloGravose = 0;
    RisultatoPali& r = LavoroPali::Record(1);
    r.Stato = 7;
    for (Long c = 1; c <= LavoroPali::kColonne; ++c) {
        RisultatoPalo& p = r.Pali[1];
        p.MeccanismoRottura[c] = 0;
        p.MomentoResistente[c] = 0;
        p.ResistenzaTrasversale[c] = -1.0f;
        p.RapportoOrizzontale[c] = -1.0f;
    }
    const std::string s = RelPortanzaOPali();
    EXPECT_TRUE(test::FrammentoRTFValido(s));
    EXPECT_TRUE(Contiene(s, "Elemento: 11  -  ") &&
                Contiene(s, Piano("\\par ") +
                                Piano("Cuneo di rottura oltre lo spessore della stratigrafia assegnata all'elemento\\par ") +
                                "\\pard"));
    const std::size_t p = s.find("Elemento: 11  -  ");
    const std::string blocco = s.substr(p, s.find("Elemento: 12  -  ") - p);
    EXPECT_FALSE(Contiene(blocco, ValoreMomento(0, 18))) << blocco;
    EXPECT_EQ(Conta(blocco, "N.C."), 8u) << "four cells in each of the two columns used for bearing";
    // A computed element has no such line.
    EXPECT_EQ(Conta(s, "Cuneo di rottura"), 1u);
}

// --- Results that do not cover the model ---------------------------------------------------------

TEST(RisultatiPali, RisultatiNonCoprentiDannoError) {
    struct Caso {
        const char* nome;
        void (*guasto)();
    };
    const Caso casi[] = {
        {"fewer records than pile elements", [] { Ris.RisultatiPali.ridimensionaConservando(2); }},
        {"record of another element", [] { Ris.RisultatiPali[3].Elemento = 2; }},
        {"failed element without piles", [] { Ris.RisultatiPali[2].Pali = Vettore<RisultatoPalo>(0); }},
        {"fewer piles than the cap", [] { Ris.RisultatiPali[2].Pali.ridimensiona(5); }},
        {"short per-combination array", [] { Ris.RisultatiPali[3].Pali[2].Cedimento.ridimensiona(3); }},
        {"short element array", [] { Ris.RisultatiPali[1].ResistenzaTrazione.ridimensiona(2); }},
    };
    for (const Caso& c : casi) {
        for (const Integer gravose : {0, 1}) {
            LavoroPali lavoro;
            Imp.RelSoloGravose = gravose;
            c.guasto();
            EXPECT_EQ(RelPortanzaVPali(), "Error") << c.nome;
            EXPECT_EQ(RelCedimentiPali(), "Error") << c.nome;
            EXPECT_EQ(RelPortanzaOPali(), "Error") << c.nome;
            ASSERT_EQ(lavoro.messaggi.messaggi.size(), 3u) << c.nome;
            EXPECT_EQ(lavoro.messaggi.messaggi[0].testo, TestoErroreCalcolo("Error Relazione portanzaV pali - ", 9));
            EXPECT_EQ(lavoro.messaggi.messaggi[1].testo, TestoErroreCalcolo("Error Cedimenti relazione pali- ", 9));
            EXPECT_EQ(lavoro.messaggi.messaggi[2].testo, TestoErroreCalcolo("Error Relazione portanzaV pali - ", 9));
            EXPECT_EQ(lavoro.messaggi.messaggi[0].icona, Icona::Avviso);
        }
    }
}

// No pile result in memory (no run, or a run stopped on its first pass,
// before any pile was reached): each section says the calculation was not
// performed, prints no value and shows no error.
TEST(RisultatiPali, CalcoloNonEseguito) {
    struct Caso {
        const char* nome;
        void (*stato)();
    };
    const Caso casi[] = {
        {"no results at all", [] { Ris.RisultatiPali = Vettore<RisultatoPali>(); }},
        {"every record without piles",
         [] {
             for (Long k = 1; k <= 3; ++k) Ris.RisultatiPali[k].Pali = Vettore<RisultatoPalo>();
         }},
    };
    for (const Caso& c : casi) {
        for (const Integer inglese : {0, 1}) {
            for (const Integer gravose : {0, 1}) {
                LavoroPali lavoro;
                Mod.LinguaInglese = inglese;
                Imp.RelSoloGravose = gravose;
                c.stato();
                const std::string riga = TestoRTF(inglese ? "Calculation not performed\\par " : "Calcolo non eseguito\\par ",
                                                  18, 0, 1) +
                                         TestoRTF("\\par ", 18, 0, 0);
                const std::string titoloV = inglese ? "BEARING CAPACITY FOR DEEP FOUNDATIONS"
                                                    : "VALORI DI CALCOLO DELLA PORTANZA VERTICALE PER FONDAZIONI PROFONDE";
                const std::string titoloC = inglese ? "\\par SETTLEMENTS FOR DEEP FOUNDATIONS"
                                                    : "\\par VALORI DI CALCOLO DEI CEDIMENTI PER FONDAZIONI PROFONDE";
                const std::string titoloO = inglese ? "BEARING CAPACITY FOR DEEP FOUNDATIONS"
                                                    : "VALORI DI CALCOLO DELLA PORTANZA ORIZZONTALE PER FONDAZIONI PROFONDE";
                const auto sezione = [&riga](const std::string& titolo) {
                    return TestoRTF(titolo, 20, 0, 1) + TestoRTF("\\par\\par ", 20, 0, 0) + riga;
                };
                EXPECT_EQ(RelPortanzaVPali(), sezione(titoloV)) << c.nome;
                EXPECT_EQ(RelCedimentiPali(), sezione(titoloC)) << c.nome;
                EXPECT_EQ(RelPortanzaOPali(), sezione(titoloO)) << c.nome;
                EXPECT_TRUE(lavoro.messaggi.messaggi.empty()) << c.nome;
                // The whole report: the three sections so, nothing else of the piles.
                const std::string d = RelPali();
                EXPECT_TRUE(test::DocumentoRTFValido(d));
                EXPECT_EQ(Conta(d, riga), 3u) << c.nome;
                EXPECT_FALSE(Contiene(d, "Error")) << c.nome;
            }
        }
    }
}

// Results whose flag was cleared (a change of the combinations, the pile
// settings or the sections they were computed on) are not printed as done:
// their sections say the calculation was not performed, the other sections
// print. With no combination listed for a check its flag is never set, and
// the records print as they stand.
TEST(RisultatiPali, RisultatiNonPiuCorrenti) {
    struct Caso {
        Long portanza, cedimenti;
        bool listeVuote;
        bool portanzaEseguita, cedimentiEseguiti;
    };
    const Caso casi[] = {
        {1, 1, false, true, true},
        {0, 1, false, false, true},
        {1, 0, false, true, false},
        {0, 1, true, true, true},
        {1, 0, true, true, true},
    };
    const std::string riga = TestoRTF("Calcolo non eseguito\\par ", 18, 0, 1);
    for (const Caso& c : casi) {
        LavoroPali lavoro;
        Imp.RelSoloGravose = 0;
        ElencaCombinazioni();
        ASSERT_GT(Mod.NumCmbValidePortanza, 0);
        ASSERT_GT(Mod.NumCmbCedimenti, 0);
        if (c.listeVuote) Mod.NumCmbValidePortanza = Mod.NumCmbCedimenti = 0;
        Mod.FlagPortanzaPali = c.portanza;
        Mod.FlagCedimentiPali = c.cedimenti;
        const std::string nome = std::to_string(c.portanza) + std::to_string(c.cedimenti) + (c.listeVuote ? " empty" : "");
        for (const std::string& sezione : {RelPortanzaVPali(), RelPortanzaOPali()}) {
            EXPECT_EQ(Contiene(sezione, riga), !c.portanzaEseguita) << nome;
            EXPECT_EQ(Contiene(sezione, "Elemento: "), c.portanzaEseguita) << nome;
        }
        const std::string cedimenti = RelCedimentiPali();
        EXPECT_EQ(Contiene(cedimenti, riga), !c.cedimentiEseguiti) << nome;
        EXPECT_EQ(Contiene(cedimenti, "Elemento: "), c.cedimentiEseguiti) << nome;
    }
}

// Combinations numbered 11 to 14 in columns 1 to 4: every line that names a
// combination gives its number, never its column.
TEST(RisultatiPali, CombinazioniPerNumero) {
    LavoroPali lavoro;
    for (Long i = 1; i <= Mod.NumElementi; ++i)
        for (Long c = 1; c <= LavoroPali::kColonne; ++c) Mod.CombElementi(i, c).Numero = 10 + c;
    for (Long k = 1; k <= 3; ++k)
        for (Long q = 1; q <= Ris.RisultatiPali[k].Pali.limite(); ++q)
            for (Long c = 1; c <= LavoroPali::kColonne; ++c) {
                RisultatoPalo& p = Ris.RisultatiPali[k].Pali[q];
                p.NumeroCombinazione[c] = 10 + c;
                p.RapportoCompressione[c] = p.RapportoOrizzontale[c] = c == 2 ? 0.5f : 0.25f;
            }
    Imp.RelSoloGravose = 0;
    for (const std::string& s : {RelPortanzaVPali(), RelPortanzaOPali()}) {
        EXPECT_EQ(Conta(s, "Situazione pi\\'f9 gravosa in cmb n.  12\\par"), 3u);
        EXPECT_FALSE(Contiene(s, "cmb n.  2\\par"));
        EXPECT_TRUE(Contiene(s, " 012\\tab SLV A1 sism.\\tab  1\\tab "));
    }
    Imp.RelSoloGravose = 1;
    EXPECT_EQ(Conta(RelPortanzaOPali(), " 012\\tab SLV A1 sism.\\tab  1\\tab "), 3u);
    EXPECT_EQ(Conta(RelCedimentiPali(), "\\par 013  (SLE rare)\\tab  1\\tab "), 3u) << "the largest settlement, 3 mm";
}

TEST(RisultatiPali, SenzaElementiPaliSoloTitoli) {
    LavoroPali lavoro;
    for (Long i = 1; i <= Mod.NumElementi; ++i) Mod.Elementi[i].Tipo = "TRV";
    Ris.RisultatiPali = Vettore<RisultatoPali>(0);
    EXPECT_EQ(RelPortanzaVPali(), TestoRTF("VALORI DI CALCOLO DELLA PORTANZA VERTICALE PER FONDAZIONI PROFONDE", 20, 0, 1) +
                                      TestoRTF("\\par\\par ", 20, 0, 0));
    EXPECT_EQ(RelPortanzaOPali(),
              TestoRTF("VALORI DI CALCOLO DELLA PORTANZA ORIZZONTALE PER FONDAZIONI PROFONDE", 20, 0, 1) +
                  TestoRTF("\\par\\par ", 20, 0, 0));
    EXPECT_TRUE(lavoro.messaggi.messaggi.empty());
}

// --- The deep report --------------------------------------------------------------------------

TEST(RelazionePali, SezioniInOrdine) {
    for (const Integer inglese : {0, 1}) {
        for (const Integer gravose : {0, 1}) {
            LavoroPali lavoro;
            Mod.LinguaInglese = inglese;
            Imp.RelSoloGravose = gravose;
            const std::string d = RelPali();
            EXPECT_TRUE(test::DocumentoRTFValido(d));
            const char* const titoli[] = {
                inglese ? "CALCULATION PARAMETERS" : "PARAMETRI DI CALCOLO",
                inglese ? "GEOMETRICAL DATA OF THE DEEP FOUNDATIONS" : "DATI GEOMETRICI DEGLI ELEMENTI",
                inglese ? "BEARING CAPACITY FOR DEEP FOUNDATIONS" : "PORTANZA VERTICALE",
                inglese ? "SETTLEMENTS FOR DEEP FOUNDATIONS" : "CEDIMENTI PER FONDAZIONI PROFONDE",
                inglese ? "BEARING CAPACITY FOR DEEP FOUNDATIONS" : "PORTANZA ORIZZONTALE",
            };
            std::size_t p = 0;
            for (const char* t : titoli) {
                const std::size_t q = d.find(t, p);
                EXPECT_NE(q, std::string::npos) << t;
                if (q != std::string::npos) p = q + 1;
            }
            // Loads tables only with all combinations; the beam never.
            EXPECT_EQ(Conta(d, inglese ? "Element: Elem 1" : "Elemento: Elem 1"), gravose ? 0u : 3u);
            EXPECT_TRUE(lavoro.messaggi.messaggi.empty());
        }
    }
}

}  // namespace
}  // namespace vantora

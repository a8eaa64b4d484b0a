#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/line_writer.h"
#include "core/rtf.h"
#include "core/settings.h"
#include "core/units.h"
#include "archive/text_archive.h"
#include "exchange/settings_block.h"
#include "exchange/stra_geo.h"
#include "report/relazione.h"
#include "report/sezioni.h"
#include "shallow/bearing/bearing_record.h"
#include "shallow/bearing/bearing_run.h"
#include "shallow/bearing/governing.h"
#include "core/lists.h"
#include "tests/report/report_fixture.h"
#include "tests/shallow/bearing_test_support.h"
#include "tests/support/rtf_checker.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

bool Contiene(const std::string& s, const std::string& x) { return s.find(x) != std::string::npos; }

// --- Calculation parameters -------------------------------------------------

// The four values of the inertial-effects paragraph, in order; empty when
// the text has no paragraph.
std::vector<std::string> ValoriInerziali(const std::string& s, bool inglese) {
    const char* const it[] = {"- Coeff. sismico orizzontale Kh = ", "- Angolo d'attrito impostato alla quota di fond.= ",
                              "- Fattore correttivo Zc = ", "- Fattore correttivo Zq con l'angolo impostato = "};
    const char* const en[] = {"- Horizontal seismic coefficient Kh = ", "- Friction angle set at the foundation level= ",
                              "- Correction factor Zc = ", "- Correction factor Zq at the set angle = "};
    std::vector<std::string> v;
    for (const char* etichetta : inglese ? en : it) {
        const std::size_t p = s.find(etichetta);
        if (p == std::string::npos) return {};
        const std::size_t da = p + std::string(etichetta).size();
        v.push_back(s.substr(da, s.find("\\par ", da) - da));
    }
    return v;
}

// Zc = 1 - 0.32 kh and Zq = (1 - kh / tan(phi))^0.35, both texts alike, from
// the settings' Kh and the friction angle set for the foundation level; what
// a bearing run or another text left behind is neither read nor written.
TEST(ParametriSup, FattoriInerziali) {
    struct Caso {
        const char* nome;
        Integer inglese;
        Single kh;
        Long fi;
        const char* kht;
        const char* fit;
        const char* zc;
        const char* zq;
    };
    const Caso casi[] = {
        {"Kh 0.1, phi 30", 0, 0.1f, 30, "0.10000", "30.0", "0.968", "0.936"},
        {"defaults", 0, 0.01f, 20, "0.01000", "20.0", "0.997", "0.990"},
        {"defaults, English", 1, 0.01f, 20, "0.01000", "20.0", "0.997", "0.990"},
        {"phi 0: Zq undefined", 0, 0.1f, 0, "0.10000", "0.0", "0.968", "n.d."},
        {"Kh above tan phi", 1, 0.9f, 30, "0.90000", "30.0", "0.712", "n.d."},
    };
    for (const Caso& c : casi) {
        test::LavoroRelazione lavoro;
        Mod.LinguaInglese = c.inglese;
        Imp.EffettiInerziali = 1;
        Imp.KhDaModello = 0;
        Imp.KhUtente = c.kh;
        Imp.FiPianoFondazione = c.fi;
        // Left by an earlier bearing run: neither read nor written.
        Imp.KhEffettiInerziali = 0.2f;
        Imp.FiEffettiInerziali = 12;
        Imp.FattoreZc = 0.5f;
        Imp.FattoreZq = 0.5f;
        const std::string s = c.inglese ? RelParametriSupEng() : RelParametriSup();
        EXPECT_TRUE(test::FrammentoRTFValido(s)) << c.nome;
        EXPECT_EQ(ValoriInerziali(s, c.inglese != 0), (std::vector<std::string>{c.kht, c.fit, c.zc, c.zq})) << c.nome;
        EXPECT_TRUE(Contiene(s, c.inglese ? "(the bearing calculation takes Zq of each element at the friction angle "
                                            "at its base)\\par "
                                          : "(nel calcolo della portanza Zq di ogni elemento \\'e8 valutato con "
                                            "l'angolo d'attrito alla sua base)\\par "))
            << c.nome;
        EXPECT_FLOAT_EQ(Imp.KhEffettiInerziali, 0.2f) << c.nome;
        EXPECT_EQ(Imp.FiEffettiInerziali, 12) << c.nome;
        EXPECT_FLOAT_EQ(Imp.FattoreZc, 0.5f) << c.nome;
        EXPECT_FLOAT_EQ(Imp.FattoreZq, 0.5f) << c.nome;
    }
}

// One job (the model's Kh 0.06, the set angle 20 degrees) printed after
// three histories: opened fresh, after a bearing run that corrected its last
// element at 10 degrees, and after the English text. Each text prints the
// same values every time, the Italian and the English alike: Kh, 20.0,
// Zc = 1 - 0.32 x 0.06 = 0.9808 and Zq = (1 - 0.06 / tan 20)^0.35 = 0.9389.
TEST(ParametriSup, ParagrafoInerzialeUgualeDopoOgniStoria) {
    const double zc = 1 - 0.32 * 0.06;
    const double zq = std::pow(1 - 0.06 / std::tan(20 * 3.14159265358979 / 180), 0.35);
    EXPECT_NEAR(zq, 0.9389, 1e-4);
    const std::vector<std::string> attesi{"0.06000", "20.0", FormattaNumero(zc, 3), FormattaNumero(zq, 3)};
    ASSERT_EQ(attesi[2], "0.981");
    ASSERT_EQ(attesi[3], "0.939");
    enum Storia { Aperto, DopoPortanza, DopoInglese };
    for (const Storia storia : {Aperto, DopoPortanza, DopoInglese})
        for (const Integer inglese : {0, 1}) {
            test::LavoroRelazione lavoro;
            Imp.EffettiInerziali = 1;
            Imp.KhDaModello = 1;
            Imp.KhModello = 0.06f;
            Imp.KhUtente = 0.06f;
            Imp.FiPianoFondazione = 20;
            Imp.KhEffettiInerziali = 0;
            Imp.FiEffettiInerziali = 0;
            Imp.FattoreZc = 1;
            Imp.FattoreZq = 1;
            if (storia == DopoPortanza) {
                Imp.KhEffettiInerziali = 0.06f;
                Imp.FiEffettiInerziali = 10;
                Imp.FattoreZc = static_cast<Single>(zc);
                Imp.FattoreZq = static_cast<Single>(std::pow(1 - 0.06 / std::tan(10 * 3.14159265358979 / 180), 0.35));
            }
            if (storia == DopoInglese) {
                Mod.LinguaInglese = 1;
                (void)RelParametriSupEng();
            }
            Mod.LinguaInglese = inglese;
            const std::string s = inglese ? RelParametriSupEng() : RelParametriSup();
            EXPECT_EQ(ValoriInerziali(s, inglese != 0), attesi) << "history " << storia << " English " << inglese;
        }
}

// A job whose Kh and foundation-level angle are typed as 0 prints the same
// paragraph before and after a bearing run left its own values behind and
// the job was saved (archive and "stra.geo"): the writers change nothing the
// report reads, and the report changes nothing the writers read.
TEST(ParametriSup, ParagrafoInerzialeUgualeDopoCalcoloESalvataggio) {
    // The settings and stratigraphies as the project archive writes them.
    const auto blocco = [] {
        FileTesto f;
        ScriviDatiGenerali(f, DestinazioneBlocco::Archivio);
        return f.Contenuto();
    };
    for (const Integer inglese : {0, 1}) {
        test::LavoroRelazione lavoro;
        test::CartellaTemporanea dir;
        Mod.LinguaInglese = inglese;
        Mod.PercorsoStraGeo = (dir.percorso() / "stra.geo").string();
        Imp.EffettiInerziali = 1;
        Imp.KhDaModello = 0;
        Imp.KhModello = 0.06f;
        Imp.KhUtente = 0;
        Imp.FiPianoFondazione = 0;
        const auto stampa = [&] { return inglese ? RelParametriSupEng() : RelParametriSup(); };
        const std::vector<std::string> prima = ValoriInerziali(stampa(), inglese != 0);
        EXPECT_EQ(prima, (std::vector<std::string>{"0.00000", "0.0", "1.000", "n.d."})) << inglese;
        const std::string archivio = blocco();
        // What a bearing run that corrected its last element at 10 degrees
        // leaves in memory.
        Imp.KhEffettiInerziali = 0.06f;
        Imp.FiEffettiInerziali = 10;
        const std::string dopoCalcolo = blocco();
        ASSERT_TRUE(ScriviStraGeo());
        EXPECT_EQ(ValoriInerziali(stampa(), inglese != 0), prima) << inglese;
        EXPECT_EQ(dopoCalcolo, archivio) << inglese;
        EXPECT_EQ(blocco(), archivio) << inglese;
    }
}

TEST(ParametriSup, RigheSismicheEApprocci) {
    test::LavoroRelazione lavoro;
    for (Long i = 1; i <= Mod.NumElementi; ++i) Mod.CombElementi(i, 2).Sisma = 0;
    Mod.CombMacroPlatee(1, 2).Sisma = 0;
    Imp.EffettiInerziali = 1;
    Imp.ApproccioProgetto = 2;
    Mod.Normativa = 6;
    Imp.TeoriaPortanza = 2;
    // No seismic combination: the Italian text leaves out the seismic lines.
    std::string it = RelParametriSup();
    EXPECT_FALSE(Contiene(it, "Effetti inerziali"));
    EXPECT_FALSE(Contiene(it, "(sismico): "));
    EXPECT_FALSE(Contiene(it, "Coeff. Alfa1"));
    EXPECT_TRUE(Contiene(it, "- Per terreni sciolti: Vesic\\par - Per terreni lapidei: "));
    EXPECT_TRUE(Contiene(it, "- Coeff. parziale di sicurezza Fg (statico): 2.50\\par \\plain"));
    EXPECT_TRUE(Contiene(it, "- Coeff. R3 capacit\\'e0 portante (sismico)*: "));
    EXPECT_TRUE(Contiene(it, "(*) Coeff. R3 sismico ridotto"));
    EXPECT_TRUE(Contiene(it, "- Coeff. resistenza sulle sup. laterali: "));
    // The English text prints them always.
    Mod.LinguaInglese = 1;
    std::string en = RelParametriSupEng();
    EXPECT_TRUE(Contiene(en, "Inertial effects (Paolucci-Pecker):"));
    EXPECT_TRUE(Contiene(en, "- Partial factor Fg (seismic): "));
    EXPECT_TRUE(Contiene(en, "- M1 coef. for Cu (seismic): 1\\par "));
    EXPECT_TRUE(Contiene(en, "- R3 coef. for slinding resistance: "));
    EXPECT_FALSE(Contiene(en, "(*)"));
    EXPECT_TRUE(Contiene(en, "- for melted soils Vesic\\par "));
    // A mat with a seismic combination counts only with bearing results.
    Mod.LinguaInglese = 0;
    Mod.CombMacroPlatee(1, 2).Sisma = 50;
    EXPECT_EQ(EsisteCmbSismica(), -1);
    Mod.FlagPortanzaSup = 0;
    EXPECT_EQ(EsisteCmbSismica(), 0);
    // Approach 1, Hansen: Alfa lines with a tab, R1 and R2 lines.
    Mod.FlagPortanzaSup = 1;
    Imp.ApproccioProgetto = 1;
    Imp.TeoriaPortanza = 1;
    Mod.Normativa = 4;
    it = RelParametriSup();
    EXPECT_TRUE(Contiene(it, "Coeff. Alfa1           2 < Alfa1 < 5 :\\tab\\ 3\\par Coeff. Alfa2           2 < Alfa2 < 5 :\\tab\\ 4\\par \\par "));
    EXPECT_TRUE(Contiene(it, "- Coeff. R2 scorrimento: "));
    EXPECT_TRUE(Contiene(it, "- Coeff. M2 per Cu (sismico): "));
    EXPECT_FALSE(Contiene(it, "sup. laterali"));
    EXPECT_TRUE(test::FrammentoRTFValido(it));
    // A theory outside the list prints nothing after its label; -1 is " no".
    Imp.TeoriaPortanza = 9;
    Imp.FattoriAttivi[2] = -1;
    it = RelParametriSup();
    EXPECT_TRUE(Contiene(it, "- Per terreni sciolti: \\par "));
    EXPECT_TRUE(Contiene(it, "- Fattori di profondit\\'e0 del piano di posa: no\\par "));
    EXPECT_TRUE(Contiene(it, "- Fattore di riduzione dimensione Base equivalente platea: "));
}

// The bulbs setting starts at 0 until the dialog is opened: the settlement
// calculation overlaps the bulbs for every value but 2, and the report says so.
TEST(ParametriSup, InterferenzaDeiBulbiComeIlCalcolo) {
    struct Caso {
        Long valore;
        Integer inglese;
        const char* atteso;
    };
    const Caso casi[] = {
        {0, 0, "sovrapposizione dei bulbi"}, {1, 0, "sovrapposizione dei bulbi"}, {2, 0, "bulbi isolati"},
        {0, 1, "bulbs overlap"},             {1, 1, "bulbs overlap"},             {2, 1, "bulbs isolated"},
    };
    for (const Caso& c : casi) {
        test::LavoroRelazione lavoro;
        Mod.LinguaInglese = c.inglese;
        Imp.SovrapposizioneBulbi = c.valore;
        const std::string s = c.inglese ? RelParametriSupEng() : RelParametriSup();
        const std::string etichetta =
            c.inglese ? "- Bulbs interference method: " : "- Modalit\\'e0 d'interferenza dei bulbi tensionali: ";
        EXPECT_TRUE(Contiene(s, etichetta + c.atteso + "\\par ")) << c.valore << (c.inglese ? " en" : " it");
    }
}

// --- Stratigraphies -------------------------------------------------------------

TEST(ArchivioStratigrafie, StratiTerreniEIdentificativi) {
    test::LavoroRelazione lavoro;
    std::string s = RelArchivioStratigrafie(0);
    EXPECT_TRUE(test::FrammentoRTFValido(s));
    // First stratigraphy after the 10 pt title run.
    EXPECT_TRUE(Contiene(s, TestoRTF("\\par ", 20, 0, 0) + "\\par Indice / Descrizione: 001 / Stratigrafia A"));
    EXPECT_TRUE(Contiene(s, "Numero strati: 3\\par Profondit\\'e0 falda: 250.00 cm\\par\\par "));
    EXPECT_TRUE(Contiene(s, "\\tql\\tx1136\\tql\\tx3408\\tql\\tx4544\\tql\\tx8804"));
    EXPECT_TRUE(Contiene(s, "  1\\tab da 0.0 a -100.0 cm\\tab 100.0 cm\\tab 001 / Argilla limosa\\tab Assente\\par "));
    EXPECT_TRUE(Contiene(s, "  2\\tab da -100.0 a -250.0 cm"));
    EXPECT_TRUE(Contiene(s, "  3\\tab da -250.0 a -300.0 cm"));
    // Two soils, the first listed once; undrained and drained tables.
    EXPECT_EQ(s.find("001 / Argilla limosa", s.find("ARCHIVIO TERRENI")),
              s.rfind("001 / Argilla limosa"));
    EXPECT_TRUE(Contiene(s, "Coes.non dren."));
    EXPECT_TRUE(Contiene(s, "1.800 E-3\\tab 2.000 E-3\\tab 0.800\\tab 150.000\\tab 90.000\\tab 50.0\\tab 0.300\\tab 0.50\\par\\par "));
    EXPECT_TRUE(Contiene(s, "daN/cmc\\tab daN/cmc\\tab Gradi\\'b0\\tab daN/cmq"));
    // Pile kind: no pile element, no stratigraphy.
    EXPECT_FALSE(Contiene(RelArchivioStratigrafie(1), "Indice / Descrizione: "));

    // Ids and positions part after a deletion: id 5 at position 0, id 1 gone.
    Mod.Stratigrafie[0].Id = 5;
    Mod.Strati.ridimensionaConservando(5, 3);
    for (Long k = 1; k <= 3; ++k) Mod.Strati(5, k) = Mod.Strati(1, k);
    Mod.Elementi[1].Strat.Id = 5;
    Mod.Elementi[2].Strat.Id = 0;  // no stratigraphy
    s = RelArchivioStratigrafie(0);
    EXPECT_TRUE(Contiene(s, "Indice / Descrizione: 005 / Stratigrafia A"));
    EXPECT_FALSE(Contiene(s, "Indice / Descrizione: 001"));
    EXPECT_FALSE(Contiene(s, "Indice / Descrizione: 000"));
    // Rock soil prints RQD and no oedometric modulus.
    Mod.Strati(5, 1).Terreno.Comportamento = 3;
    Mod.LinguaInglese = 1;
    s = RelArchivioStratigrafie(0);
    EXPECT_TRUE(Contiene(s, "Soil behaviour: rock\\par "));
    EXPECT_TRUE(Contiene(s, "Cohes\\tab Elast.Mod\\tab Poisson\\tab RQD\\tab Adhes"));
    EXPECT_TRUE(Contiene(s, "  1\\tab from 0.0 to -100.0 cm"));
    EXPECT_TRUE(Contiene(s, "Groundwater table: 250.00 cm"));
}

TEST(ArchivioStratigrafie, SecondaStratigrafiaA8Punti) {
    test::LavoroRelazione lavoro;
    Mod.NumStratigrafie = 2;
    Mod.Stratigrafie.ridimensionaConservando(2);
    Mod.Stratigrafie[1] = Mod.Stratigrafie[0];
    Mod.Stratigrafie[1].Id = 2;
    Mod.Stratigrafie[1].QuotaFalda = -1;
    Mod.Strati.ridimensionaConservando(2, 3);
    for (Long k = 1; k <= 3; ++k) Mod.Strati(2, k) = Mod.Strati(1, k);
    Mod.Elementi[2].Strat.Id = 2;
    const std::string s = RelArchivioStratigrafie(0);
    // The second stratigraphy follows the last layer row (8 pt text).
    EXPECT_TRUE(Contiene(s, "Assente\\par \\par Indice / Descrizione: 002"));
    EXPECT_TRUE(Contiene(s, "Profondit\\'e0 falda: assente\\par\\par "));
}

// Each soil table prints a unit under the cells that have one, in order:
// none under Poisson's ratio (nor under the adhesion coefficient); the
// percent under the relative density or the RQD.
TEST(ArchivioStratigrafie, UnitaSottoLeColonneGiuste) {
    struct Caso {
        Long comportamento;
        const char* percentuale;  // the header cell that takes "%"
    };
    for (const Caso& c : {Caso{1, "Dens.Rel."}, Caso{2, "Dens.Rel."}, Caso{3, "RQD"}}) {
        test::LavoroRelazione lavoro;
        for (Long k = 1; k <= 3; ++k) Mod.Strati(1, k).Terreno = test::SuoloRelazione(1, c.comportamento, "Suolo");
        const std::string s = RelArchivioStratigrafie(0);
        const std::size_t h = s.find("Peso Spec.");
        ASSERT_NE(h, std::string::npos);
        const std::string fine = TestoRTF("\\par ", 14, 0, 0);
        const std::size_t u = s.find(fine, h);
        const std::string testata = s.substr(h, u - h);
        const std::string unita = s.substr(u + fine.size(), s.find("\\par ", u + fine.size()) - u - fine.size());
        const auto celle = [](const std::string& riga) {
            std::vector<std::string> v;
            std::size_t a = 0;
            for (std::size_t b; (b = riga.find("\\tab", a)) != std::string::npos; a = b + 4) {
                std::string x = riga.substr(a, b - a);
                if (!x.empty() && x.front() == ' ') x.erase(0, 1);
                v.push_back(x);
            }
            std::string x = riga.substr(a);
            if (!x.empty() && x.front() == ' ') x.erase(0, 1);
            v.push_back(x);
            return v;
        };
        const std::vector<std::string> intestazioni = celle(testata), unitaCelle = celle(unita);
        for (std::size_t i = 0; i < intestazioni.size(); ++i) {
            const std::string sotto = i < unitaCelle.size() ? unitaCelle[i] : std::string();
            if (intestazioni[i] == "Poisson" || intestazioni[i] == "C. Ades.")
                EXPECT_EQ(sotto, "") << c.comportamento << " " << intestazioni[i];
            else if (intestazioni[i] == c.percentuale)
                EXPECT_EQ(sotto, "%") << c.comportamento;
            else
                EXPECT_NE(sotto, "") << c.comportamento << " " << intestazioni[i] << "\n" << unita;
        }
    }
}

// --- Geometry and loads ----------------------------------------------------------

TEST(GeometriaSup, PlateeEMacroelementi) {
    test::LavoroRelazione lavoro;
    Imp.RiduzioneBasePlatea = 0.2f;
    std::string s = RelGeometriaSup();
    EXPECT_TRUE(test::FrammentoRTFValido(s));
    EXPECT_TRUE(Contiene(s, "Trave 1\\tab Trave\\tab 001\\tab "));
    EXPECT_TRUE(Contiene(s, "Plinto 2\\tab Plinto\\tab 001"));
    // Equivalent diameter of an area of a circle 200 cm across; vertices.
    EXPECT_TRUE(Contiene(s, "Platea 3\\tab Platea\\tab 001\\tab " + ValoreLunghezza(150, 16) + "\\tab " +
                                ValoreLunghezza(200, 16)));
    EXPECT_TRUE(Contiene(s, "\\tab 4\\tab 7\\par "));
    EXPECT_TRUE(Contiene(s, "\\tab 3\\tab 7\\par "));
    EXPECT_TRUE(Contiene(s, "Macro n.  7\\tab Macro-Platea\\tab 001\\tab " + ValoreLunghezza(150, 16) + "\\tab " +
                                ValoreLunghezza(800, 16)));
    Mod.FlagPortanzaSup = 0;
    s = RelGeometriaSup();
    EXPECT_FALSE(Contiene(s, "Macro n."));
    // Only mats: no beam and plinth table.
    Mod.Elementi[1].Tipo = "PLT";
    Mod.Elementi[2].Tipo = "PLT";
    EXPECT_FALSE(Contiene(RelGeometriaSup(), "Lung.Trav."));
}

TEST(CarichiSup, FiltroNSulleMacroplatee) {
    struct Caso {
        Single n;
        bool tabella;
    };
    for (const Caso c : {Caso{100, false}, Caso{-100, true}, Caso{0, true}, Caso{500, true}}) {
        test::LavoroRelazione lavoro;
        RelFiltroN = 1;
        RelSogliaN = 500;
        Mod.CombMacroPlatee(1, 1).N = c.n;
        Mod.CombMacroPlatee(1, 2).N = -30000;
        const std::string s = RelCarichiSup();
        EXPECT_TRUE(test::FrammentoRTFValido(s));
        EXPECT_EQ(Contiene(s, "Elemento: Platea macro n.  7"), c.tabella) << c.n;
        EXPECT_TRUE(Contiene(s, "Elemento: Trave 1"));
    }
}

TEST(CarichiSup, RigheScelteETabellaCompleta) {
    test::LavoroRelazione lavoro;
    const std::string riga1 = "011\\tab SLU STR\\tab No\\tab ", riga2 = "012\\tab SLV A1\\tab Si\\tab ";
    // Chosen columns: each once, ascending; no closing empty line.
    std::string s = RelCarichiElemento(1, 2, 1, 2, -2);
    EXPECT_TRUE(Contiene(s, TestoRTF("Sollecitazioni:\\par ", 18, 0, 0)));
    ASSERT_TRUE(Contiene(s, riga1));
    EXPECT_LT(s.find(riga1), s.find(riga2));
    EXPECT_EQ(s.find(riga2), s.rfind(riga2));
    EXPECT_EQ(s.substr(s.size() - 10), "\\par \\par " == s.substr(s.size() - 10) ? "x" : s.substr(s.size() - 10));
    // All combinations: every used one and an empty line after the table.
    s = RelCarichiElemento(1, -1, -1, -1, -1);
    EXPECT_TRUE(Contiene(s, TestoRTF("Elemento: Trave 1\\par ", 18, 0, 1)));
    EXPECT_TRUE(Contiene(s, riga1) && Contiene(s, riga2));
    EXPECT_EQ(s.substr(s.size() - 10), ValorePressione(2.4f, 16).substr(0, 0) + "\\par \\par ");
    EXPECT_TRUE(Contiene(s, "\\pard\\tql\\tx568\\tql\\tx1704\\tqr\\tx3124"));
    // The mat elements' table, filter on the pressure N1.
    Imp.RelSoloMacro = 0;
    RelFiltroN = 1;
    RelSogliaN = 500;
    Mod.CombElementi(4, 1).N = 100;
    s = RelCarichiSup();
    EXPECT_TRUE(Contiene(s, "Elemento: Platea 4\\par\\par "));
    const auto p4 = s.find("Elemento: Platea 4"), p5 = s.find("Elemento: Platea 5");
    EXPECT_FALSE(Contiene(s.substr(p4, p5 - p4), "011\\tab "));
    EXPECT_TRUE(Contiene(s.substr(p4, p5 - p4), "012\\tab "));
}

// The structural model gives a plinth (or a macro-mat) without axial force
// the eccentricity 99999999 (or the largest Single): a mark, printed "N.C.".
TEST(CarichiSup, EccentricitaDiUnElementoSenzaAssiale) {
    test::LavoroRelazione lavoro;
    CombElemento& a = Mod.CombElementi(2, 1);
    a.N = 0;
    a.EccB = a.EccL = 99999999.0f;
    Mod.CombMacroPlatee(1, 1).N = 0;
    Mod.CombMacroPlatee(1, 1).EccB = Mod.CombMacroPlatee(1, 1).EccL = 3.4028230607370965E+38f;
    for (Long unita : {1, 0}) {
        Imp.IndiceUnitaLunghezza = unita;
        AggiornaFattoriUnita();
        const std::string nc = TestoRTF("N.C.", 16, 0, 0) + "\\tab " + TestoRTF("N.C.", 16, 0, 0) + "\\tab ";
        const std::string plinto = RelCarichiElemento(2, -1, -1, -1, -1);
        EXPECT_TRUE(Contiene(plinto, "011\\tab SLU STR\\tab No\\tab " + nc)) << plinto;
        EXPECT_TRUE(Contiene(plinto, "012\\tab SLV A1\\tab Si\\tab " + ValoreLunghezza(2, 16))) << "a real one stays";
        EXPECT_FALSE(Contiene(plinto, "99999")) << unita;
        const std::string macro = RelCarichiMacro(1, -1, -1, -1, 0);
        EXPECT_TRUE(Contiene(macro, "011\\tab SLU STR\\tab No\\tab " + nc)) << macro;
        EXPECT_FALSE(Contiene(macro, "3402823")) << unita;
    }
}

// --- Bearing capacity --------------------------------------------------------------

TEST(PortanzaSup, FiltroNNellaTabellaENellaRicerca) {
    struct Caso {
        Single n;
        bool riga;
    };
    for (const Caso c : {Caso{100, false}, Caso{-100, true}, Caso{0, true}, Caso{500, true}}) {
        test::LavoroRelazione lavoro;
        Imp.RelSoloGravose = 0;
        RelFiltroN = 1;
        RelSogliaN = 500;
        Mod.CombElementi(1, 2).N = c.n;
        const std::string s = RelVerificheElemento(1);
        EXPECT_EQ(Contiene(s, "\\par 12\\tab "), c.riga) << c.n;
        Integer cT, cL, cQ;
        Single tb, tl, q;
        CmbPiuGravose(1, 0, -1, FiltroN{true, 500}, cT, cL, cQ, tb, tl, q);
        EXPECT_EQ(cQ, c.riga ? 2 : 1) << c.n;
    }
}

// The small-tensile-N option shapes the printed report alone. A plinth on
// sand with two combinations, the first in tension (N = +50 daN, below the
// threshold of 100): the bearing run stores the same summary and composes
// the same archive with the option ticked or not (the tensile combination,
// not calculable, governs), while the printed worst case of the plinth
// leaves it out only with the option.
TEST(PortanzaSup, FiltroNSoloNellaStampaNonNeiRisultati) {
    struct Esito {
        std::vector<double> riepilogo;
        std::string archivio, blocco;
    };
    const auto esegui = [](Integer filtro) {
        test::ModelloPortanza m;
        m.Elementi(1, 2);
        m.Stratigrafia(1, -1, {{2000, test::Sabbia(30)}});
        test::ModelloPortanza::Fondazione(1, "PLN 1", 200, 200, 50, 100, 1);
        for (Long c = 1; c <= 2; ++c) {
            Mod.CombElementi(1, c).Numero = 10 + c;
            Mod.CombElementi(1, c).N = c == 1 ? 50.0f : -40000.0f;
            Mod.CombElementi(1, c).TTmax = -1;
        }
        m.Valide({1, 2});
        Mod.FlagCombPortanza.fill(1);
        Mod.TipiCmbPortanza[0] = SlotCombPortanza(1, 0);
        Mod.NumTipiCmbPortanza = 1;
        Mod.Normativa = 6;
        Imp.ApproccioProgetto = 2;
        Mod.SiglaNonVerificato = "N.V.";
        Mod.OrigineTerreniArchivio.ridimensiona(1, 1);
        ElencaElementi();
        RelFiltroN = filtro;
        RelSogliaN = 100;
        CalcolaPortanzaSuperficiali();
        EXPECT_EQ(Mod.FlagPortanzaSup, 1);
        const Elemento& el = Mod.Elementi[1];
        Esito e;
        e.riepilogo = {double(el.CmbPortanza), el.RapportoPortanza, el.SigmaMaxPortanza, double(el.CmbScorrL),
                       el.RapportoScorrL, el.TLGovernante, double(el.CmbScorrT), el.RapportoScorrT, el.TBGovernante};
        const auto composto = ComponiArchivio(e.archivio);
        EXPECT_TRUE(composto.ok) << composto.messaggio;
        e.blocco = RelPortanzaElemento(1);
        RelFiltroN = 0;
        RelSogliaN = 0;
        return e;
    };
    const Esito senza = esegui(0), con = esegui(1);
    EXPECT_EQ(senza.riepilogo[0], 1) << "the tensile combination governs";
    EXPECT_EQ(senza.riepilogo[1], -1.0);
    EXPECT_EQ(con.riepilogo, senza.riepilogo);
    EXPECT_FALSE(senza.archivio.empty());
    EXPECT_TRUE(con.archivio == senza.archivio);

    EXPECT_TRUE(Contiene(senza.blocco, "(Cmb. n. 011)")) << senza.blocco;
    EXPECT_FALSE(Contiene(con.blocco, "(Cmb. n. 011)")) << con.blocco;
    EXPECT_TRUE(Contiene(con.blocco, "(Cmb. n. 012)")) << con.blocco;
}

// Qmax is the larger compression of the two pressures: the beam lists it
// first (T.T. min -1.2 and -2.4 before T.T. max -0.5), the mat keeps it in
// TTmax. The table and the governing line print it beside Qlim 3.5.
TEST(PortanzaSup, QmaxLaCompressioneMaggiore) {
    test::LavoroRelazione lavoro;
    Imp.RelSoloGravose = 0;
    for (const Long u : {1L, 3L}) {
        const std::string s = RelVerificheElemento(u);
        for (const Long c : {1L, 2L}) {
            const Single q = 1.2f * static_cast<Single>(c);
            EXPECT_TRUE(Contiene(s, std::to_string(10 + c) + "\\tab " + ValorePressione(q, 16) + "\\tab " +
                                        ValorePressione(3.5f, 16) + "\\tab "))
                << u << " " << c << s;
        }
    }
    const std::string s = RelPortanzaElemento(1);
    EXPECT_TRUE(Contiene(s, "Qmax / Qlim = " + ValorePressione(2.4f, 18) + " / " + ValorePressione(3.5f, 18))) << s;
    EXPECT_FALSE(Contiene(s, "Qmax / Qlim = " + ValorePressione(0.5f, 18))) << s;
}

TEST(PortanzaSup, CelleRosseEMarcatura) {
    test::LavoroRelazione lavoro;
    // An action equal to its limit: red with the mark in the table, "Ok" in
    // the governing line.
    Mod.CombElementi(1, 2).TB = 4000;
    Ris.RisultatiPortanza(1, 2).RapportoTB = 1.0f;
    Imp.RelSoloGravose = 0;
    const std::string s = RelPortanzaElemento(1);
    EXPECT_TRUE(test::FrammentoRTFValido(s));
    EXPECT_TRUE(Contiene(s, TestoRTFRosso("1.000\\tab ", 16, 0, 0)));
    EXPECT_TRUE(Contiene(s, TestoRTFRosso("N.V.\\par ", 16, 0, 0)));
    EXPECT_TRUE(Contiene(s, TestoRTF("Ok\\par ", 16, 0, 0)));
    EXPECT_TRUE(Contiene(s, "1.000  Ok   "));
    EXPECT_TRUE(Contiene(s, "\\pard\\tqr\\tx1136\\tqr\\tx2272\\tqc\\tx2840"));
    EXPECT_TRUE(Contiene(s, "Sgm. Lt  (tens. litostatica) = " + ValorePressione(0.27f, 18)));
}

TEST(PortanzaSup, ErroriElementoERisultatiMancanti) {
    test::LavoroRelazione lavoro;
    Imp.RelSoloGravose = 0;
    for (const Long codice : {3L, -3L}) {
        Ris.RisultatiPortanza(1, 1).CodiceErrore = codice;
        const std::string s = RelVerificheElemento(1);
        EXPECT_TRUE(Contiene(s, codice >= 0 ? "Err  3\\par " : "Err -3\\par ")) << codice;
        EXPECT_FALSE(Contiene(s, "\\par 12\\tab ")) << "the table ends at the error";
    }
    // No bearing results in memory: every ratio N.C. in red, no "Ok".
    Ris.RisultatiPortanza = Matrice<RisultatoPortanza>{};
    const std::string s = RelPortanzaSup();
    EXPECT_TRUE(test::FrammentoRTFValido(s));
    EXPECT_TRUE(Contiene(s, TestoRTFRosso("N.C.\\tab ", 16, 0, 0)));
    EXPECT_FALSE(Contiene(s, "Ok"));
    EXPECT_TRUE(Contiene(s, " non calcolabile   N.V."));
    // A table shaped for another model.
    Ris.RisultatiPortanza.ridimensiona(1, 1);
    EXPECT_FALSE(Contiene(RelPortanzaSup(), "Ok\\par "));
}

std::size_t Conta(const std::string& s, const std::string& x) {
    std::size_t n = 0;
    for (std::size_t p = s.find(x); p != std::string::npos; p = s.find(x, p + 1)) ++n;
    return n;
}

// Combinations the bearing run did not compute (a tensile axial force, a
// plinth loaded outside its plan, as a plinth with N = 0 is): "N.C." in
// place of every value, never the zeros of the record.
TEST(PortanzaSup, CombinazioniNonCalcolate) {
    for (const Long codice : {kCodiceTrazione, kCodiceEccentricitaPlinto}) {
        for (const Integer gravose : {0, 1}) {
            test::LavoroRelazione lavoro;
            Imp.RelSoloGravose = gravose;
            InizializzaRisultatoSup(2, 1, codice);
            InizializzaRisultatoSup(2, 2, codice);
            const std::string s = RelPortanzaElemento(2);
            EXPECT_TRUE(test::FrammentoRTFValido(s)) << codice;
            EXPECT_TRUE(Contiene(s, "Sgm. Lt  (tens. litostatica) = N.C.\\par ")) << codice;
            EXPECT_TRUE(Contiene(s, "Qlim = Qlim c + Qlim q + Qlim g + Qres P = N.C.\\par ")) << codice;
            EXPECT_EQ(Conta(s, " / N.C. = "), 3u * static_cast<std::size_t>(Mod.NumTipiCmbPortanza))
                << "limit pressure and both sliding resistances of every block";
            for (const int dim : {16, 18}) {
                EXPECT_FALSE(Contiene(s, ValorePressione(0, dim))) << codice << " " << dim;
                EXPECT_FALSE(Contiene(s, ValoreForza(0, dim))) << codice << " " << dim;
            }
            // Qlim, TLlim and TBlim of both rows of the table.
            EXPECT_EQ(Conta(s, "\\tab N.C.\\tab "), gravose != 0 ? 0u : 6u) << codice;
        }
    }
}

// A record without the bearing check (eccentricity outside 0..0.3) has no
// limit pressure but its lithostatic stress and sliding resistances; a
// computed limit pressure of 0 (it carries its note) is a value.
TEST(PortanzaSup, PortanzaSenzaVerifica) {
    test::LavoroRelazione lavoro;
    Imp.RelSoloGravose = 0;
    RisultatoPortanza& r = Ris.RisultatiPortanza(1, 1);
    r.CodiceErrore = kCodiceEccentricita;
    r.QlimC = r.QlimQ = r.QlimG = r.QresP = r.Qlim = 0;
    r.RapportoQ = kRapportoNonCalcolabile;
    std::string s = RelPortanzaElemento(1);
    EXPECT_TRUE(Contiene(s, "Sgm. Lt  (tens. litostatica) = " + ValorePressione(0.27f, 18)));
    EXPECT_TRUE(Contiene(s, "Qlim = Qlim c + Qlim q + Qlim g + Qres P = N.C.\\par "));
    EXPECT_EQ(Conta(s, " / N.C. = "), 1u);
    EXPECT_TRUE(Contiene(s, ValorePressione(1.2f, 16) + "\\tab N.C.\\tab "));
    EXPECT_TRUE(Contiene(s, ValoreForza(5000, 16) + "\\tab ")) << "TLlim";

    r.CodiceErrore = kPiuPortanzaNulla;
    r.Nota = " 1 di 3";
    s = RelPortanzaElemento(1);
    EXPECT_TRUE(Contiene(s, "Qlim = Qlim c + Qlim q + Qlim g + Qres P = " + ValorePressione(0, 18) + " + "));
    EXPECT_EQ(Conta(s, "N.C. = "), 0u);
}

// A bearing calculation never run on the model: the title and one line,
// no value of any element. Results of an earlier run whose flag a change of
// settings has reset are printed as they stand.
TEST(PortanzaSup, CalcoloNonEseguito) {
    for (const Integer inglese : {0, 1}) {
        for (const Integer gravose : {0, 1}) {
            test::LavoroRelazione lavoro;
            Mod.LinguaInglese = inglese;
            Imp.RelSoloGravose = gravose;
            Mod.FlagPortanzaSup = 0;
            const std::string prima = RelPortanzaSup();
            EXPECT_TRUE(Contiene(prima, inglese ? "Qmax / Qult = " : "Qmax / Qlim = ")) << "an earlier run's results";
            EXPECT_FALSE(Contiene(prima, "non eseguito") || Contiene(prima, "not performed"));

            Ris.RisultatiPortanza = Matrice<RisultatoPortanza>{};
            const std::string s = RelPortanzaSup();
            EXPECT_EQ(s, TestoRTF(inglese ? "BEARING CAPACITY OF SHALLOW FOUNDATIONS"
                                          : "VALORI DI CALCOLO DELLA PORTANZA PER FONDAZIONI SUPERFICIALI",
                                  20, 0, 1) +
                             TestoRTF("\\par\\par ", 20, 0, 0) +
                             TestoRTF(inglese ? "Calculation not performed\\par " : "Calcolo non eseguito\\par ", 18, 0,
                                      1) +
                             TestoRTF("\\par ", 18, 0, 0))
                << inglese << gravose;
        }
    }
}

TEST(PortanzaSup, RicercaPareggiENonCalcolabili) {
    test::LavoroRelazione lavoro;
    Integer cT, cL, cQ;
    Single tb, tl, q;
    // Ties: the first column governs; -1 governs at once.
    Ris.RisultatiPortanza(1, 1).RapportoQ = 0.5f;
    Ris.RisultatiPortanza(1, 2).RapportoQ = 0.5f;
    CmbPiuGravose(1, 0, -1, kSenzaFiltroN, cT, cL, cQ, tb, tl, q);
    EXPECT_EQ(cQ, 1);
    Ris.RisultatiPortanza(1, 1).RapportoQ = -1.0f;
    Ris.RisultatiPortanza(1, 2).RapportoQ = 3.0f;
    CmbPiuGravose(1, 0, -1, kSenzaFiltroN, cT, cL, cQ, tb, tl, q);
    EXPECT_EQ(cQ, 1);
}

TEST(PortanzaSup, TestiPerNormativa) {
    struct Caso {
        Integer normativa;
        Single gammaRD;
        Integer inglese;
        const char* presente;
        const char* assente;
    };
    const Caso casi[] = {
        {0, 1.0f, 0, "SUPERFICIALI\\plain\\f0\\fs20\\cf0\\b0 \\par\\par N.B. La relazione", "I coeff. A1"},
        {2, 1.0f, 0, "I coeff. A1 risultano", "GammaRD"},
        {4, 1.05f, 0, "moltiplicate per un coef. GammaRD = 1.05\\par \\par ", "Stato Limite di Danno"},
        {6, 1.0f, 0, "tabella 7.11.II.\\par\\par ", "GammaRD"},
        {6, 1.0f, 1, "I coeff. A1 risultano", "N.B."},
        {6, 1.05f, 1, "GammaRD coefficient = 1.05 in bearing capacity calculation\\par ", "N.B."},
    };
    for (const Caso& c : casi) {
        test::LavoroRelazione lavoro;
        Mod.Normativa = c.normativa;
        Imp.GammaRD = c.gammaRD;
        Mod.LinguaInglese = c.inglese;
        const std::string s = RelPortanzaSup();
        EXPECT_TRUE(Contiene(s, c.presente)) << c.normativa << " " << c.presente;
        EXPECT_FALSE(Contiene(s, c.assente)) << c.normativa << " " << c.assente;
        EXPECT_TRUE(Contiene(s, TestoRTF("Macro platea: 7", 18, 0, 1)));
    }
}

// --- Settlements ---------------------------------------------------------------------

TEST(CedimentiSup, EstremiEColonne) {
    test::LavoroRelazione lavoro;
    // Beam: -2.5 in combination 2 at the second point, -0.4 the largest.
    for (Long p = 1; p <= 3; ++p) {
        Ris.PuntiCedimento[p].Cedimento[1] = -0.4f - 0.1f * static_cast<Single>(p - 1);
        Ris.PuntiCedimento[p].Cedimento[2] = -1.0f;
    }
    Ris.PuntiCedimento[2].Cedimento[2] = -2.5f;
    Ris.PuntiCedimento[1].Cedimento[1] = -0.4f;
    // Column 2 (combination 12) is settlement combination 1, column 1
    // (combination 11) settlement combination 2: the lines name the
    // combination numbers, as the loads table above them does.
    Mod.CmbCedimenti = {2, 1, 0};
    std::string s = RelCedimentiSupGravosi();
    EXPECT_TRUE(test::FrammentoRTFValido(s));
    EXPECT_TRUE(Contiene(s, TestoRTF("Cedimento massimo = ", 18, 0, 0) + ValoreLunghezza(-2.5f, 18) + " " +
                                UnitaLunghezza(16, 1) + "  in Cmb n. 011\\par "));
    EXPECT_TRUE(Contiene(s, TestoRTF("Cedimento minimo  = ", 18, 0, 0) + ValoreLunghezza(-0.4f, 18) + " " +
                                UnitaLunghezza(16, 1) + "  in Cmb n. 012\\par\\par "));
    EXPECT_TRUE(Contiene(s, "\\par 011\\tab SLU STR\\tab ") && Contiene(s, "\\par 012\\tab SLV A1\\tab "));
    Mod.LinguaInglese = 1;
    EXPECT_TRUE(Contiene(RelCedimentiSupGravosi(), "Minumum settlement = "));
    Mod.LinguaInglese = 0;
    s = RelCedimentiElemento(1);
    EXPECT_TRUE(Contiene(s, "Cedimento massimo in cmb n.  11 = " + ValoreLunghezza(-2.5f, 16)));
    EXPECT_TRUE(Contiene(s, "\\par  12\\tab SLV A1 sism.\\tab "));
    EXPECT_TRUE(Contiene(s, "\\par  11\\tab SLU STR\\tab "));
    // Elastic method: four lines, two settlement columns.
    Imp.MetodoCedimenti = 1;
    s = RelCedimentiSupGravosi();
    EXPECT_TRUE(Contiene(s, "Cedimento minimo a espansione laterale libera = "));
    EXPECT_TRUE(Contiene(RelCedimentiElemento(2), "Ced.Elast.Imp.\\tab Ced.Elast.Lib.\\par "));
    // Another method: the title alone.
    Imp.MetodoCedimenti = 3;
    s = RelCedimentiSupGravosi();
    EXPECT_FALSE(Contiene(s, "Cedimento"));
}

TEST(CedimentiSup, StatiDeiPuntiERigheSenzaPunto) {
    test::LavoroRelazione lavoro;
    // A zero-pressure point counts as 0 and supplies its own values; row
    // values belong to their own combination.
    Ris.PuntiCedimento[4].CodiciErrore[0] = -1;
    for (Long p = 4; p <= 6; ++p) Ris.PuntiCedimento[p].Cedimento[1] = 0.2f;
    std::string s = RelCedimentiElemento(2);
    EXPECT_TRUE(Contiene(s, "\\par  11\\tab SLU STR\\tab " + ValorePressione(0.8f, 16) + "\\tab 400.0\\tab 20.000\\tab " +
                                ValoreLunghezza(0.0f, 16) + "\\par "));
    // Base below the stratigraphy: the sentence, no row, the closing line
    // only for what was governed before.
    Ris.PuntiCedimento[4].CodiciErrore[0] = 8;
    s = RelCedimentiElemento(2);
    EXPECT_TRUE(Contiene(s, TestoRTF("Fondazione oltre la stratigrafia. Cedimento non disponibile.\\par ", 18, 0, 1)));
    EXPECT_FALSE(Contiene(s, "Cedimento massimo in cmb"));
    EXPECT_FALSE(Contiene(s, "100000"));
    // An element without points: no row, no closing line; the
    // governing-only form leaves the unit out.
    for (Long p = 1; p <= 3; ++p) Ris.PuntiCedimento[p].Elemento = 99;
    s = RelCedimentiElemento(1);
    EXPECT_FALSE(Contiene(s, "\\tab SLU"));
    EXPECT_FALSE(Contiene(s, "Cedimento massimo"));
    EXPECT_FALSE(Contiene(RelCedimentiSupGravosi(), "Elemento: Trave 1"));
    EXPECT_TRUE(test::FrammentoRTFValido(RelCedimentiSup()));
    // A plinth point labelled "DIS" is left out.
    Ris.PuntiCedimento[5].Etichetta = "DIS 1";
    Ris.PuntiCedimento[5].Cedimento[2] = -9.0f;
    Ris.PuntiCedimento[4].CodiciErrore[0] = 0;
    EXPECT_FALSE(Contiene(RelCedimentiSupGravosi(), ValoreLunghezza(-9.0f, 18)));
}

TEST(CedimentiSup, ProfonditaNellUnitaDiVisualizzazione) {
    test::LavoroRelazione lavoro;
    Imp.IndiceUnitaLunghezza = 0;  // m
    AggiornaFattoriUnita();
    // 420 cm, to 0.1 cm as the depth is in cm.
    EXPECT_TRUE(Contiene(RelCedimentiElemento(1), "\\tab 4.200\\tab 20.000\\tab "));
    Imp.IndiceUnitaLunghezza = 4;  // ft: 13.7795
    AggiornaFattoriUnita();
    EXPECT_TRUE(Contiene(RelCedimentiElemento(1), "\\tab 13.780\\tab 20.000\\tab "));
}

}  // namespace
}  // namespace vantora

// The pile Winkler panel, the pile and soil-column diagrams on the recording
// picture box, and the cursor read-outs with their labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "app/run_calculation.h"
#include "core/combinations.h"
#include "core/platform/messages.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/results.h"
#include "core/rtf.h"
#include "core/settings.h"
#include "core/units.h"
#include "tests/support/lavoro_esempio.h"
#include "present/window/stato_finestra.h"
#include "present/planview/superficie_registrata.h"
#include "present/results/charts/stato_grafico.h"
#include "present/results/voci/diagrammi.h"
#include "present/results/voci/winkler_pali.h"

namespace vantora {
namespace {

using pianta::Primitiva;
using pianta::SuperficieRegistrata;
using voci::Diagrammi;
using voci::Etichetta;

// Labels sized as a 6 x 14 pixel font would size them.
class EtichetteProva : public voci::EtichetteGrafico {
public:
    struct Dati {
        std::string testo;
        bool visibile = true;
        int sinistra = 0, alto = 0;
    };
    std::map<Etichetta, Dati> d;
    void Mostra(Etichetta e, bool v) override { d[e].visibile = v; }
    void ImpostaTesto(Etichetta e, const std::string& t) override { d[e].testo = t; }
    std::string Testo(Etichetta e) const override { return d.count(e) ? d.at(e).testo : ""; }
    bool Visibile(Etichetta e) const override { return d.count(e) ? d.at(e).visibile : true; }
    int Larghezza(Etichetta e) const override {
        std::size_t riga = 0, massimo = 0;
        for (const char c : Testo(e)) {
            riga = c == '\r' ? 0 : riga + 1;
            massimo = std::max(massimo, riga);
        }
        return static_cast<int>(6 * massimo + 2);
    }
    int Altezza(Etichetta e) const override {
        const std::string t = Testo(e);
        return static_cast<int>(14 * (1 + std::count(t.begin(), t.end(), '\r')) + 2);
    }
    int Sinistra(Etichetta e) const override { return d.count(e) ? d.at(e).sinistra : 0; }
    int Alto(Etichetta e) const override { return d.count(e) ? d.at(e).alto : 0; }
    void ImpostaSinistra(Etichetta e, int x) override { d[e].sinistra = x; }
    void ImpostaAlto(Etichetta e, int y) override { d[e].alto = y; }
};

class Diagrammi_ : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Ris = Risultati{};
        Diagrammi() = voci::StatoDiagrammi{};
        ui::StatoFinestra() = ui::StatoFinestraPrincipale{};
        ImpostaSeparatoreDecimale('.');
        Imp.IndiceUnitaLunghezza = 1;  // cm, daN
        Imp.IndiceUnitaForza = 6;
        AggiornaFattoriUnita();
        grafici::ImpostaPictureGraf(&grafico);
        voci::ImpostaEtichette(&etichette);
    }
    void TearDown() override {
        grafici::ImpostaPictureGraf(nullptr);
        voci::ImpostaEtichette(nullptr);
        ImpostaSeparatoreDecimale('.');
        ui::StatoFinestra() = ui::StatoFinestraPrincipale{};
    }

    // A stratigraphy of the given layer thicknesses under id 1.
    static void Strati(std::initializer_list<Single> spessori) {
        Mod.Strati.ridimensiona(1, static_cast<Long>(spessori.size()));
        Long i = 0;
        for (const Single s : spessori) Mod.Strati(1, ++i).Spessore = s;
    }

    // One "PAL" element: head at 100 cm, cap 80 cm, pile 600 cm, no bulb, in
    // one layer of 1000 cm; Winkler points at 0, 300 and 600 cm below the
    // head, two piles with a four-point stress profile each.
    static void PaloSingolo() {
        Mod.Elementi.ridimensiona(1);
        Mod.NumElementi = 1;
        Elemento& e = Mod.Elementi[1];
        e.Tipo = "PAL";
        e.Numero = 12;
        e.QuotaBase = 100;
        e.H = 80;
        e.DiametroPalo = 60;
        e.LunghezzaPalo = 600;
        e.Strat.Id = 1;
        e.Strat.NumStrati = 1;
        Strati({1000});
        Mod.ElencoElementiPali = {0, 1};
        Mod.NumeroElementiPali = 1;
        Mod.FlagWinklerPali = 1;
        Ris.WinklerPali.ridimensiona(1);
        WinklerPalo& w = Ris.WinklerPali[1];
        w.Elemento = 1;
        w.NumPunti = 3;
        w.Profondita.ridimensiona(3);
        w.KOrizzontale.ridimensiona(3);
        w.KVerticaleFusto.ridimensiona(3);
        const Single prof[] = {0, 0, 300, 600}, ko[] = {0, 1, 2, 4}, kv[] = {0, 0.5f, 1, 2};
        for (Long i = 1; i <= 3; ++i) {
            w.Profondita[i] = prof[i];
            w.KOrizzontale[i] = ko[i];
            w.KVerticaleFusto[i] = kv[i];
        }
        w.KVerticale = 3.25f;
        w.PortataMax = 50000;
        w.CedimentoPali.ridimensiona(2);
        w.CedimentoPali[1] = 0.5f;
        w.CedimentoPali[2] = 0.75f;
        w.ProfiliK.ridimensiona(2);
        for (Long p = 1; p <= 2; ++p) {
            ProfiloTensioniPalo& pr = w.ProfiliK[p];
            pr.Quote.ridimensiona(4);
            pr.SigmaZ.ridimensiona(4);
            const Single q[] = {0, 700, 800, 800, 900};
            for (Long m = 1; m <= 4; ++m) {
                pr.Quote[m] = q[m];
                pr.SigmaZ[m] = static_cast<Single>(p) * (5 - m);
            }
            pr.RapportoSigmaLim = p == 1 ? 18.456f : 9.5f;
        }
    }

    std::vector<Primitiva> Rettangoli() const { return grafico.Di(Primitiva::Tipo::Rettangolo); }
    std::vector<Primitiva> LineeColore(Long colore) const {
        std::vector<Primitiva> l;
        for (const Primitiva& p : grafico.Di(Primitiva::Tipo::Linea))
            if (p.colore == colore) l.push_back(p);
        return l;
    }

    SuperficieRegistrata grafico{201, 301};
    EtichetteProva etichette;
};

constexpr Long kKo = pianta::Rgb(0, 160, 240);
constexpr Long kKv = pianta::Rgb(0, 192, 0);
constexpr Long kTen = pianta::Rgb(192, 0, 0);

// --- The pile in its stratigraphy ------------------------------------------

TEST_F(Diagrammi_, PaloNellaStratigrafia201x301) {
    PaloSingolo();
    voci::DisegnaPaloStratigrafia(1);
    ASSERT_EQ(grafico.registro.front().tipo, Primitiva::Tipo::Pulisci);
    const auto r = Rettangoli();
    // Band, one layer, ground line, column, cap, two walls of two boxes each.
    ASSERT_EQ(r.size(), 9u);
    const auto angoli = [](const Primitiva& p) {
        return std::vector<double>{p.punti[0].x, p.punti[0].y, p.punti[1].x, p.punti[1].y};
    };
    const auto vicini = [](std::vector<double> a, std::vector<double> b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i] - b[i]) > 1e-3) return false;
        return true;
    };
    EXPECT_TRUE(vicini(angoli(r[0]), {0, 0, 200, 30}));
    EXPECT_TRUE(vicini(angoli(r[1]), {0, 30, 200, 300}));
    EXPECT_EQ(r[1].colore, grafici::QBColor(8));
    EXPECT_EQ(r[1].stato.stileRiempimento, pianta::kRiempimentoTrasparente);
    EXPECT_TRUE(vicini(angoli(r[2]), {0, 29.1, 200, 30.9}));
    EXPECT_TRUE(vicini(angoli(r[3]), {94, 0, 106, 35.4})) << r[3].punti[1].y;
    EXPECT_TRUE(vicini(angoli(r[4]), {82, 35.4, 118, 57}));
    EXPECT_TRUE(vicini(angoli(r[5]), {88, 57, 94, 219}));
    EXPECT_TRUE(vicini(angoli(r[7]), {106, 57, 112, 219}));
    // No bulb: zero width at the toe.
    EXPECT_TRUE(vicini(angoli(r[6]), {91, 219, 91, 219}));
    EXPECT_EQ(r[4].stato.coloreRiempimento, grafici::QBColor(8));
    // The dash-dot axis from the head down.
    const auto asse = LineeColore(grafici::QBColor(12));
    ASSERT_EQ(asse.size(), 1u);
    EXPECT_EQ(asse[0].stato.stile, pianta::StileLinea::PuntoTratto);
    EXPECT_DOUBLE_EQ(asse[0].punti[0].y, 57);
    EXPECT_DOUBLE_EQ(asse[0].punti[1].y, 300);
    // Graph values: 0.27 pixel per cm below the head.
    const auto& Q = Diagrammi().QuoteGrafico;
    ASSERT_EQ(Q.size(), 4u);
    EXPECT_FLOAT_EQ(Q[1], 57);
    EXPECT_FLOAT_EQ(Q[2], 138);
    EXPECT_FLOAT_EQ(Q[3], 219);
    EXPECT_FLOAT_EQ(Diagrammi().SpessoreStratigrafiaGrafico, 1000);
    EXPECT_EQ(Diagrammi().NumStratiLavoro, 1);
}

TEST_F(Diagrammi_, DiagrammiKScaleEAssi) {
    struct Caso {
        const char* nome;
        Single ko[3], kv[3];
        double assoKo, assoKv;  // x of the axes
        double estremoKo;       // x of the largest horizontal constant
    };
    // W1 = 200: X0o = 80, Ao = 72, Av = 72; X0v = 120 when no Kv is negative.
    const Caso casi[] = {
        {"positive", {1, 2, 4}, {0.5f, 1, 2}, 80, 120, 8},
        {"horizontal all 0", {0, 0, 0}, {0.5f, 1, 2}, 80, 120, 80},
        {"one negative vertical", {1, 2, 4}, {-1, 1, 2}, 80, 144, 8},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        PaloSingolo();
        WinklerPalo& w = Ris.WinklerPali[1];
        for (Long i = 1; i <= 3; ++i) {
            w.KOrizzontale[i] = c.ko[i - 1];
            w.KVerticaleFusto[i] = c.kv[i - 1];
        }
        voci::DisegnaPaloStratigrafia(1);
        grafico.Svuota();
        voci::DisegnaDiagrammiK(1, 1);
        const auto ko = LineeColore(kKo);
        const auto kv = LineeColore(kKv);
        ASSERT_EQ(ko.size(), 8u);
        ASSERT_EQ(kv.size(), 8u);
        EXPECT_DOUBLE_EQ(ko[0].punti[0].x, c.assoKo);
        EXPECT_DOUBLE_EQ(kv[0].punti[0].x, c.assoKv);
        double minimo = 1e9;
        for (const auto& l : ko) minimo = std::min({minimo, l.punti[0].x, l.punti[1].x});
        EXPECT_NEAR(minimo, c.estremoKo, 1e-4);
        for (const auto& l : grafico.registro)
            for (const auto& p : l.punti) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

TEST_F(Diagrammi_, DiagrammaTensioniEEtichettaPunta) {
    PaloSingolo();
    voci::DisegnaPaloStratigrafia(1);
    voci::DisegnaDiagrammiK(1, 2);
    // yG = 30, sz = 0.27; maxS = 8 (pile 2), st = 2 x 100 / 8.
    const auto& A = Diagrammi().QuoteTensioniGrafico;
    ASSERT_EQ(A.size(), 5u);
    EXPECT_FLOAT_EQ(A[1], 30 + 0.27f * 700);
    const auto t = LineeColore(kTen);
    ASSERT_EQ(t.size(), 9u);
    EXPECT_NEAR(t[0].punti[1].x, 100 + 25.0 * 8, 1e-3);
    EXPECT_EQ(etichette.Testo(Etichetta::Kpunta), " Kv punta = 3.25000 daN/cm");
    EXPECT_TRUE(etichette.Visibile(Etichetta::Kpunta));
    EXPECT_EQ(etichette.Larghezza(Etichetta::Kpunta), 158);
    EXPECT_EQ(etichette.d[Etichetta::Kpunta].sinistra, 22) << "(201 - 158) / 2 = 21.5, to the even 22";
    EXPECT_EQ(etichette.d[Etichetta::Kpunta].alto, 0);

    // The toe restrained: no stress diagram, the other label.
    grafico.Svuota();
    Mod.Elementi[1].VincoloPiedeVert = 1;
    voci::DisegnaPaloStratigrafia(1);
    voci::DisegnaDiagrammiK(1, 2);
    EXPECT_TRUE(LineeColore(kTen).empty());
    EXPECT_EQ(etichette.Testo(Etichetta::Kpunta), " Traslazione verticale alla punta impedita ");
}

// Stratigraphies and piles that leave a scale without its divisor, and
// tables that do not hold what the element names: defined drawings, nothing
// that is not a number, no exception.
TEST_F(Diagrammi_, DatiSenzaScalaOFuoriTabella) {
    struct Caso {
        const char* nome;
        void (*guasta)();
        std::size_t rettangoliMinimi;
        bool puntiLetti;
    };
    const Caso casi[] = {
        {"thickness 0", [] { Mod.Strati(1, 1).Spessore = 0; }, 2, false},
        {"stratigraphy id matching nothing", [] { Mod.Elementi[1].Strat.Id = 7; }, 2, false},
        {"120 layers", [] {
             Mod.Elementi[1].Strat.NumStrati = 120;
             Mod.Strati.ridimensiona(1, 120);
             for (Long i = 1; i <= 120; ++i) Mod.Strati(1, i).Spessore = 10;
         }, 123, true},
        {"more layers named than held", [] { Mod.Elementi[1].Strat.NumStrati = 5; }, 9, true},
        {"pile diameter 0", [] { Mod.Elementi[1].DiametroPalo = 0; }, 9, true},
        {"stresses all 0", [] {
             for (Long p = 1; p <= 2; ++p)
                 for (Long m = 1; m <= 4; ++m) Ris.WinklerPali[1].ProfiliK[p].SigmaZ[m] = 0;
         }, 9, true},
        {"no profile kept", [] { Ris.WinklerPali[1].Profondita.ridimensiona(1); }, 9, false},
        {"pile beyond the profiles", [] { Ris.WinklerPali[1].ProfiliK.ridimensiona(1); }, 9, true},
        {"profile with no point", [] { Ris.WinklerPali[1].ProfiliK[2] = ProfiloTensioniPalo{}; }, 9, true},
        {"no Winkler run", [] { Mod.FlagWinklerPali = 0; }, 9, false},
        {"run on another model", [] { Ris.WinklerPali[1].Elemento = 5; }, 9, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        PaloSingolo();
        c.guasta();
        const Risultati prima = Ris;
        ASSERT_NO_THROW(voci::DisegnaPaloStratigrafia(1));
        ASSERT_NO_THROW(voci::DisegnaDiagrammiK(1, 2));
        EXPECT_GE(Rettangoli().size(), c.rettangoliMinimi);
        EXPECT_EQ(Diagrammi().QuoteGrafico.size() > 1, c.puntiLetti);
        for (const auto& l : grafico.registro)
            for (const auto& p : l.punti) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        for (Long y = 0; y <= 300; y += 7) ASSERT_NO_THROW(voci::MuoviCursoreGrafico(1, y, 35, 1, 2));
        EXPECT_TRUE(Ris == prima);
    }
    // Positions outside the list draw nothing and throw nothing.
    SetUp();
    PaloSingolo();
    for (const Long pos : {-1, 0, 2, 40000}) {
        EXPECT_NO_THROW(voci::DisegnaPaloStratigrafia(pos));
        EXPECT_NO_THROW(voci::DisegnaDiagrammiK(pos, 1));
        EXPECT_NO_THROW(voci::MuoviCursoreGrafico(1, 100, 35, pos, 1));
    }
}

// --- The pile Winkler panel --------------------------------------------------

TEST_F(Diagrammi_, PannelloWinklerPali) {
    PaloSingolo();
    ImpostaSeparatoreDecimale(',');
    const std::string d = voci::ScriviWinklerPali(1, 1);
    EXPECT_EQ(d.rfind(IntestazioneRTF(), 0), 0u);
    EXPECT_NE(d.find(TestoRTF("Costanti di Winkler fondazioni profonde", 20, 0, 1) + TestoRTF("\\par\\par ", 20, 0, 0)),
              std::string::npos);
    EXPECT_NE(d.find(TestoRTF("Elemento: 12  -  " + NomeTipoPalo(1) + "\\par ", 20, 0, 1)), std::string::npos);
    EXPECT_NE(d.find("Sigma Z / Sigma Lim = 18.46 %\\par "), std::string::npos);
    EXPECT_NE(d.find("Portata max = " + ValoreForza(50000, 20)), std::string::npos);
    EXPECT_NE(d.find("Cedimento = " + ValoreLunghezza(0.5f, 20)), std::string::npos);
    EXPECT_NE(d.find("Profondit\\'e0 = " + ValoreLunghezza(900, 20)), std::string::npos);
    EXPECT_NE(d.find("K verticale = " + ValoreRigidezza(3.25f, 20) + " " + UnitaRigidezza(20)), std::string::npos);
    EXPECT_NE(d.find("\\pard" + TabDestro(4) + TabDestro(7) + TabDestro(10)), std::string::npos);
    EXPECT_NE(d.find("     3\\tab " + ValoreLunghezza(700, 20) + "\\tab " + ValorePesoSpecifico(4, 20)),
              std::string::npos);
    EXPECT_EQ(d.substr(d.size() - ChiusuraRTF().size()), ChiusuraRTF());
    EXPECT_FALSE(etichette.Visibile(Etichetta::Ko));
    EXPECT_FALSE(etichette.Visibile(Etichetta::Kv));
    EXPECT_FALSE(etichette.Visibile(Etichetta::Ten));
    EXPECT_FALSE(grafico.registro.empty()) << "the graph area was drawn";

    // The second pile changes the settlement and stress-profile lines only.
    const std::string d2 = voci::ScriviWinklerPali(1, 2);
    EXPECT_NE(d2.find("Sigma Z / Sigma Lim = 9.50 %"), std::string::npos);
    const auto tabella = [](const std::string& t) { return t.substr(t.find("\\pard")); };
    EXPECT_EQ(tabella(d), tabella(d2));
    EXPECT_EQ(d.substr(0, d.find("Cedimento")), d2.substr(0, d2.find("Cedimento")));

    // Point 10 after five blanks.
    WinklerPalo& w = Ris.WinklerPali[1];
    w.NumPunti = 10;
    for (Vettore<Single>* v : {&w.Profondita, &w.KOrizzontale, &w.KVerticaleFusto}) v->ridimensionaConservando(10);
    EXPECT_NE(voci::ScriviWinklerPali(1, 1).find("\\par      10\\tab "), std::string::npos);

    // Restrained toe: its text stands for the three lines.
    Mod.Elementi[1].VincoloPiedeVert = 1;
    const std::string d3 = voci::ScriviWinklerPali(1, 1);
    EXPECT_NE(d3.find("Traslazione impedita.\\par\\par \\pard"), std::string::npos);
    EXPECT_EQ(d3.find("Sigma Z"), std::string::npos);
}

// The tip constant is a spring, the working tip load over the settlement:
// the panel and the tip label print it as a force over a length, to seven
// significant digits at most, no zeros filling a unit's decimals past them.
// 44690.36 daN/cm is 446.9036 kN/cm = 44690.36 kN/m (1 daN/cm = 1000 N/m),
// 44690360 N/m / 9806.65 N = 4557.148 ton/m and 44690360 N/m / (4448.2216 N
// / 0.3048 m) = 3062.262 kips/ft.
TEST_F(Diagrammi_, KVerticaleInPuntaForzaSuLunghezza) {
    struct Caso {
        Long lunghezza, forza;
        const char* riga;   // the panel's line, plain
        const char* punta;  // the tip label
    };
    const Caso casi[] = {
        {1, 6, "K verticale = 44690.36 daN/cm", " Kv punta = 44690.36 daN/cm"},
        {0, 1, "K verticale = 44690.36 kN/m", " Kv punta = 44690.36 kN/m"},
        {0, 3, "K verticale = 4557.148 ton/m", " Kv punta = 4557.148 ton/m"},
        {4, 5, "K verticale = 3062.262 kips/ft", " Kv punta = 3062.262 kips/ft"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        SetUp();
        PaloSingolo();
        Ris.WinklerPali[1].KVerticale = 44690.36f;
        Imp.IndiceUnitaLunghezza = c.lunghezza;
        Imp.IndiceUnitaForza = c.forza;
        AggiornaFattoriUnita();
        const std::string d = voci::ScriviWinklerPali(1, 1);
        // The line as a reader sees it: the runs' control words taken out.
        const auto inizio = d.find("K verticale = ");
        ASSERT_NE(inizio, std::string::npos);
        std::string riga = d.substr(inizio, d.find("\\par", inizio) - inizio);
        EXPECT_EQ(riga.find("\\super"), std::string::npos) << "no power of a length on the tip line";
        for (auto p = riga.find("\\plain"); p != std::string::npos; p = riga.find("\\plain")) {
            riga.erase(p, riga.find(' ', p) + 1 - p);
        }
        EXPECT_EQ(riga, c.riga);
        EXPECT_EQ(etichette.Testo(Etichetta::Kpunta), c.punta);
    }
    Imp.IndiceUnitaLunghezza = 1;
    Imp.IndiceUnitaForza = 6;
    AggiornaFattoriUnita();
}

TEST_F(Diagrammi_, PannelloWinklerSenzaRisultati) {
    const std::string soloTitolo = IntestazioneRTF() + TestoRTF("Costanti di Winkler fondazioni profonde", 20, 0, 1) +
                                   TestoRTF("\\par\\par ", 20, 0, 0) + ChiusuraRTF();
    struct Caso {
        const char* nome;
        void (*guasta)();
        Long posizione;
    };
    const Caso casi[] = {
        {"no entry", [] { Ris.WinklerPali.svuota(); }, 1},
        {"no run", [] { Mod.FlagWinklerPali = 0; }, 1},
        {"NumPunti 0", [] { Ris.WinklerPali[1].NumPunti = 0; }, 1},
        {"profile not kept", [] { Ris.WinklerPali[1].KOrizzontale.ridimensiona(1); }, 1},
        {"position beyond the list", [] {}, 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        PaloSingolo();
        c.guasta();
        grafico.Svuota();
        EXPECT_EQ(voci::ScriviWinklerPali(c.posizione, 1), soloTitolo);
        EXPECT_TRUE(grafico.registro.empty()) << "the graph area keeps its picture";
    }
    // A pile beyond the settlements and profiles leaves out their lines.
    SetUp();
    PaloSingolo();
    const std::string d = voci::ScriviWinklerPali(1, 9);
    EXPECT_EQ(d.find("Cedimento ="), std::string::npos);
    EXPECT_EQ(d.find("Sigma Z"), std::string::npos);
    EXPECT_NE(d.find("K verticale ="), std::string::npos);
    EXPECT_NE(d.find("     3\\tab "), std::string::npos);
}

// --- Cursor read-outs over the pile diagrams -------------------------------

TEST_F(Diagrammi_, LettureWinklerPali) {
    PaloSingolo();
    voci::ScriviWinklerPali(1, 1);
    // At the row of the second Winkler point (138) its constants.
    voci::MuoviCursoreGrafico(1, 138, 35, 1, 1);
    EXPECT_EQ(etichette.Testo(Etichetta::Ko), " Ko = 2.0000 daN/cm\xC2\xB3 ");
    EXPECT_EQ(etichette.Testo(Etichetta::Kv), " Kv = 1.0000 daN/cm\xC2\xB3 ");
    EXPECT_EQ(etichette.d[Etichetta::Ko].sinistra, 2);
    EXPECT_EQ(etichette.d[Etichetta::Ko].alto, 138 - (etichette.Altezza(Etichetta::Ko) + 2));
    EXPECT_EQ(etichette.d[Etichetta::Kv].sinistra, 201 - etichette.Larghezza(Etichetta::Kv) - 2);
    EXPECT_FALSE(etichette.Visibile(Etichetta::Ten)) << "138 lies above the stress diagram";
    // Halfway down the stress diagram of pile 1 (rows 219 and 246: 4 and 3).
    ImpostaSeparatoreDecimale(',');
    voci::MuoviCursoreGrafico(1, 219, 35, 1, 1);
    EXPECT_EQ(etichette.Testo(Etichetta::Ko), " Ko = 4,0000 daN/cm\xC2\xB3 ");
    // One caption, one separator: the stress takes the point of its depth.
    EXPECT_EQ(etichette.Testo(Etichetta::Ten), " Z = -700.0 cm \r Sigm.Z = 4.0000 daN/cm\xC2\xB2 ");
    EXPECT_TRUE(etichette.Visibile(Etichetta::Ten));
    EXPECT_EQ(etichette.d[Etichetta::Ten].alto, 219 + 2) << "near the top of the diagram the label goes below";
    // Without the left button, nothing.
    const auto prima = etichette.d;
    voci::MuoviCursoreGrafico(0, 100, 35, 1, 1);
    voci::MuoviCursoreGrafico(2, 100, 35, 1, 1);
    voci::MuoviCursoreGrafico(1, 100, 3, 1, 1);
    EXPECT_EQ(etichette.d.at(Etichetta::Ko).testo, prima.at(Etichetta::Ko).testo);

    // A restrained toe moves only Ko and Kv.
    Mod.Elementi[1].VincoloPiedeVert = 1;
    voci::ScriviWinklerPali(1, 1);
    etichette.d[Etichetta::Ten] = {"stays", false, 5, 6};
    voci::MuoviCursoreGrafico(1, 219, 35, 1, 1);
    EXPECT_EQ(etichette.Testo(Etichetta::Ten), "stays");
    EXPECT_EQ(etichette.d[Etichetta::Ten].alto, 6);
    EXPECT_EQ(etichette.Testo(Etichetta::Ko), " Ko = 4,0000 daN/cm\xC2\xB3 ");
}

// The read-outs in the display units, each naming its unit as the panel
// does: the constants along the pile as the panel's K columns (force over
// length cubed), the depth as a length to 0.1 cm, the stress as a stress.
// By hand, from 1 daN = 10 N, 1 ton = 9806.65 N, 1 kip = 4448.2216 N, 1 ft =
// 0.3048 m: 1 daN/cm3 = 1e7 N/m3 = 10000 kN/m3 = 1019.716 ton/m3 = 63.6588
// kips/ft3; 1 daN/cm2 = 1e5 N/m2 = 100 kN/m2 = 10.19716 ton/m2 = 2.088543
// kips/ft2. So 16.82192 daN/cm3 is 168219.2 kN/m3, 17153.58 ton/m3, 1070.863
// kips/ft3; 0.02396 daN/cm3 is 239.6 kN/m3, 24.432 ton/m3, 1.52526 kips/ft3;
// 0.715083 daN/cm2 is 71.5083 kN/m2, 7.291817 ton/m2, 1.493482 kips/ft2; 700
// cm is 7 m, 22.96588 ft.
TEST_F(Diagrammi_, LettureNelleUnitaDiVista) {
    struct Caso {
        Long lunghezza, forza;
        const char* ko;
        const char* kv;
        const char* ten;
    };
    const Caso casi[] = {
        {0, 1, " Ko = 168219 kN/m\xC2\xB3 ", " Kv = 240 kN/m\xC2\xB3 ",
         " Z = -7.000 m \r Sigm.Z = 71.51 kN/m\xC2\xB2 "},
        {0, 3, " Ko = 17153.6 ton/m\xC2\xB3 ", " Kv = 24.4 ton/m\xC2\xB3 ",
         " Z = -7.000 m \r Sigm.Z = 7.292 ton/m\xC2\xB2 "},
        {4, 5, " Ko = 1070.863 kips/ft\xC2\xB3 ", " Kv = 1.525 kips/ft\xC2\xB3 ",
         " Z = -22.966 ft \r Sigm.Z = 1.4935 kips/ft\xC2\xB2 "},
        {1, 6, " Ko = 16.8219 daN/cm\xC2\xB3 ", " Kv = 0.0240 daN/cm\xC2\xB3 ",
         " Z = -700.0 cm \r Sigm.Z = 0.7151 daN/cm\xC2\xB2 "},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ko);
        SetUp();
        PaloSingolo();
        Ris.WinklerPali[1].KOrizzontale[2] = 16.82192f;
        Ris.WinklerPali[1].KVerticaleFusto[2] = 0.02396f;
        Ris.WinklerPali[1].ProfiliK[1].SigmaZ[1] = 0.715083f;
        Imp.IndiceUnitaLunghezza = c.lunghezza;
        Imp.IndiceUnitaForza = c.forza;
        AggiornaFattoriUnita();
        voci::ScriviWinklerPali(1, 1);
        voci::MuoviCursoreGrafico(1, 138, 35, 1, 1);  // the second Winkler point
        EXPECT_EQ(etichette.Testo(Etichetta::Ko), c.ko);
        EXPECT_EQ(etichette.Testo(Etichetta::Kv), c.kv);
        voci::MuoviCursoreGrafico(1, 219, 35, 1, 1);  // the first point of the stress profile
        EXPECT_EQ(etichette.Testo(Etichetta::Ten), c.ten);
    }
    // The constants keep the user's separator; the depth and stress line ".".
    ImpostaSeparatoreDecimale(',');
    voci::MuoviCursoreGrafico(1, 138, 35, 1, 1);
    EXPECT_EQ(etichette.Testo(Etichetta::Ko), " Ko = 16,8219 daN/cm\xC2\xB3 ");
    voci::MuoviCursoreGrafico(1, 219, 35, 1, 1);
    EXPECT_EQ(etichette.Testo(Etichetta::Ten), " Z = -700.0 cm \r Sigm.Z = 0.7151 daN/cm\xC2\xB2 ");
    // A unit index outside the tables: the internal value, named.
    Imp.IndiceUnitaForza = 7;
    voci::MuoviCursoreGrafico(1, 138, 35, 1, 1);
    EXPECT_EQ(etichette.Testo(Etichetta::Ko), " Ko = 16,8219 daN/cm\xC2\xB3 ");
    voci::MuoviCursoreGrafico(1, 219, 35, 1, 1);
    EXPECT_EQ(etichette.Testo(Etichetta::Ten), " Z = -700.0 cm \r Sigm.Z = 0.7151 daN/cm\xC2\xB2 ");
    Imp.IndiceUnitaLunghezza = 1;
    Imp.IndiceUnitaForza = 6;
    AggiornaFattoriUnita();
}

// The cursor line: XOR, dotted, QBColor(10), the previous row drawn again.
TEST_F(Diagrammi_, LineaCursoreInXor) {
    PaloSingolo();
    voci::ScriviWinklerPali(1, 1);
    grafico.Svuota();
    voci::MuoviCursoreGrafico(1, 100, 35, 1, 1);
    voci::MuoviCursoreGrafico(1, 120.4f, 35, 1, 1);
    const auto l = grafico.Di(Primitiva::Tipo::Linea);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_DOUBLE_EQ(l[0].punti[0].y, 100);
    EXPECT_DOUBLE_EQ(l[1].punti[0].y, 120);
    EXPECT_DOUBLE_EQ(l[2].punti[0].y, 100);
    for (const auto& p : l) {
        EXPECT_EQ(p.stato.modo, pianta::kModoXor);
        EXPECT_EQ(p.stato.stile, pianta::StileLinea::Punteggiato);
        EXPECT_EQ(p.colore, grafici::QBColor(10));
        EXPECT_DOUBLE_EQ(p.punti[1].x, 201);
    }
    EXPECT_EQ(Diagrammi().PuntoGraficoCorrente, 120);
    EXPECT_EQ(grafico.Stato().modo, pianta::kModoCopia);
    EXPECT_EQ(grafico.Stato().stile, pianta::StileLinea::Continuo);
    // A new drawing forgets the row, so its first move removes no line.
    voci::DisegnaPaloStratigrafia(1);
    voci::DisegnaDiagrammiK(1, 1);
    EXPECT_EQ(Diagrammi().PuntoGraficoCorrente, 0);
}

// The pile diagrams drawn again on a taller, wider picture: each cursor line
// on its new row with the read-outs it had, placed as a drag there places
// them; a line whose read-out was hidden comes back without it.
TEST_F(Diagrammi_, CursoriRiportatiDopoUnNuovoDisegno) {
    PaloSingolo();
    voci::ScriviWinklerPali(1, 1);
    voci::MuoviCursoreGrafico(1, 138, 35, 1, 1);  // the second Winkler point
    voci::MuoviCursoreGrafico(1, 246, 35, 1, 1);  // below the tip: the stress line only
    ASSERT_EQ(Diagrammi().PuntoGraficoCorrente, 138);
    ASSERT_EQ(Diagrammi().PuntoTensioniCorrente, 246);
    const auto letture = etichette.d;

    // 301 x 401: ground line at row 40, the same depths at 40 + 360 d / 1000.
    grafico.Ridimensiona(301, 401);
    voci::DisegnaPaloStratigrafia(1);
    voci::DisegnaDiagrammiK(1, 1);
    for (const Etichetta e : {Etichetta::Ko, Etichetta::Kv, Etichetta::Ten}) etichette.Mostra(e, false);
    grafico.Svuota();
    voci::RiportaCursori(35, {184, true}, {328, true});

    const auto l = grafico.Di(Primitiva::Tipo::Linea);
    ASSERT_EQ(l.size(), 2u) << "no line removed: the drawing had none";
    EXPECT_DOUBLE_EQ(l[0].punti[0].y, 184);
    EXPECT_DOUBLE_EQ(l[1].punti[0].y, 328);
    for (const auto& p : l) EXPECT_EQ(p.stato.modo, pianta::kModoXor);
    EXPECT_EQ(Diagrammi().PuntoGraficoCorrente, 184);
    EXPECT_EQ(Diagrammi().PuntoTensioniCorrente, 328);
    for (const Etichetta e : {Etichetta::Ko, Etichetta::Kv, Etichetta::Ten}) {
        EXPECT_TRUE(etichette.Visibile(e));
        EXPECT_EQ(etichette.Testo(e), letture.at(e).testo) << "the values read at that depth";
    }
    EXPECT_EQ(etichette.d[Etichetta::Ko].sinistra, 2);
    EXPECT_EQ(etichette.d[Etichetta::Ko].alto, 184 - (etichette.Altezza(Etichetta::Ko) + 2));
    EXPECT_EQ(etichette.d[Etichetta::Kv].sinistra, 301 - etichette.Larghezza(Etichetta::Kv) - 2);
    EXPECT_EQ(etichette.d[Etichetta::Kv].alto, 184 - (etichette.Altezza(Etichetta::Ko) + 2));
    EXPECT_EQ(etichette.d[Etichetta::Ten].sinistra, 2);
    EXPECT_EQ(etichette.d[Etichetta::Ten].alto, 328 - (etichette.Altezza(Etichetta::Ten) + 2));
    // The next drag removes the carried lines as its own.
    grafico.Svuota();
    voci::MuoviCursoreGrafico(1, 200, 35, 1, 1);
    const auto m = grafico.Di(Primitiva::Tipo::Linea);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_DOUBLE_EQ(m[1].punti[0].y, 184);

    // Drawn again with the stress read-out hidden before, and in a view
    // without read-outs: only what was shown comes back.
    voci::DisegnaPaloStratigrafia(1);
    voci::DisegnaDiagrammiK(1, 1);
    for (const Etichetta e : {Etichetta::Ko, Etichetta::Kv, Etichetta::Ten}) etichette.Mostra(e, false);
    voci::RiportaCursori(35, {}, {328, false});
    EXPECT_EQ(Diagrammi().PuntoGraficoCorrente, 0);
    EXPECT_EQ(Diagrammi().PuntoTensioniCorrente, 328);
    for (const Etichetta e : {Etichetta::Ko, Etichetta::Kv, Etichetta::Ten}) EXPECT_FALSE(etichette.Visibile(e));
    grafico.Svuota();
    voci::RiportaCursori(3, {100, true}, {200, true});
    EXPECT_TRUE(grafico.Di(Primitiva::Tipo::Linea).empty());
}

// --- The soil column under a settlement node --------------------------------

class ColonnaNodo : public Diagrammi_ {
protected:
    // A plinth with its base at 150 cm under one layer of 1000 cm (rows: Y1
    // 30, 0.27 pixel per cm). The node's levels as the settlement run
    // leaves them: level 1 the net contact pressure at the base, level 2
    // the profile's first point at the base too, then 250, 350, 450 cm;
    // profile stresses 2, 1.5, 1, 0.5 for the first combination and twice
    // as much for the second; the deformable depth at 350 cm.
    void Nodo() {
        Mod.Elementi.ridimensiona(1);
        Mod.NumElementi = 1;
        Elemento& e = Mod.Elementi[1];
        e.Tipo = "PLN";
        e.QuotaBase = 150;
        e.H = 50;
        e.Strat.Id = 1;
        e.Strat.NumStrati = 1;
        Strati({1000});
        p = PuntoCedimento{};
        p.Elemento = 1;
        p.Etichetta = " N7 ";
        p.CodiciErrore.ridimensiona(0);
        p.Quote.ridimensiona(5);
        p.CaricoNetto.ridimensiona(2, 5);
        p.Profondita.ridimensiona(2);
        p.Quote[1] = 150;
        p.CaricoNetto(1, 1) = 2.2f;
        p.CaricoNetto(2, 1) = 4.4f;
        for (Long L = 2; L <= 5; ++L) {
            p.Quote[L] = 150 + 100.0f * static_cast<Single>(L - 2);
            p.CaricoNetto(1, L) = 3 - 0.5f * static_cast<Single>(L);
            p.CaricoNetto(2, L) = 2 * p.CaricoNetto(1, L);
        }
        p.Profondita[1] = p.Profondita[2] = 350;
        ui::StatoFinestra().TipoVista = 18;
    }
    PuntoCedimento p;
};

TEST_F(ColonnaNodo, ColonnaEProfilo) {
    Nodo();
    voci::DisegnaColonnaNodo(4, &p, 0);
    EXPECT_EQ(Diagrammi().NodoCorrente, 4);
    EXPECT_FLOAT_EQ(Diagrammi().ScalaProfondita, 1000.0f / 270);
    const auto r = Rettangoli();
    ASSERT_EQ(r.size(), 5u);
    // Footing from the base row up by the height, column on it.
    EXPECT_NEAR(r[3].punti[1].y, 30 + 0.27 * 150, 1e-4);
    EXPECT_NEAR(r[3].punti[0].y, 30 + 0.27 * 100, 1e-4);
    EXPECT_DOUBLE_EQ(r[3].punti[0].x, 20);
    EXPECT_DOUBLE_EQ(r[4].punti[1].x, 80);
    // The profile stops at the deformable depth (level 3): base and two
    // points, each with its three lines, x scaled by the base stress.
    const auto& Q = Diagrammi().QuoteGrafico;
    ASSERT_EQ(Q.size(), 4u);
    EXPECT_FLOAT_EQ(Q[1], 30 + 0.27f * 150);
    EXPECT_FLOAT_EQ(Q[3], 30 + 0.27f * 350);
    EXPECT_FLOAT_EQ(Diagrammi().ValoriGrafico[3], 1);
    const auto rosse = LineeColore(grafici::QBColor(12));
    ASSERT_EQ(rosse.size(), 6u);
    EXPECT_NEAR(rosse[0].punti[1].x, 60 + 70, 1e-3) << "the base stress spans 0.35 W1";
    EXPECT_EQ(etichette.Testo(Etichetta::Kv), " Nodo: N7 ");
    EXPECT_EQ(etichette.d[Etichetta::Kv].sinistra, 200 - etichette.Larghezza(Etichetta::Kv));
    EXPECT_FALSE(etichette.Visibile(Etichetta::Ko));
    EXPECT_EQ(etichette.d[Etichetta::Ko].sinistra, 3);

    // The second combination: twice P0 at the base reaches the right edge.
    grafico.Svuota();
    voci::DisegnaColonnaNodo(4, &p, 1);
    EXPECT_NEAR(LineeColore(grafici::QBColor(12))[0].punti[1].x, 200, 1e-3);
}

TEST_F(ColonnaNodo, LettureDelNodo) {
    // Rows 70.5, 97.5, 124.5 (0.27 pixel per cm): 84 lies halfway between
    // the base and level 2, the mean of 2 and 1.5; the label sits on the
    // cursor line.
    Nodo();
    voci::DisegnaColonnaNodo(1, &p, 0);
    voci::MuoviCursoreGrafico(1, 84, 18, 0, 0);
    EXPECT_EQ(etichette.Testo(Etichetta::Ko), " Z= -200.0 cm \r  Sigm.Z= 1.7500 daN/cm\xC2\xB2 ");
    EXPECT_EQ(etichette.d[Etichetta::Ko].alto, 84 - etichette.Altezza(Etichetta::Ko));
    EXPECT_EQ(etichette.d[Etichetta::Ko].sinistra, 3);
    EXPECT_TRUE(etichette.Visibile(Etichetta::Ko));
    // In m and kN: 200 cm is 2 m, 1.75 daN/cm2 = 175000 N/m2 = 175 kN/m2.
    Imp.IndiceUnitaLunghezza = 0;
    Imp.IndiceUnitaForza = 1;
    AggiornaFattoriUnita();
    voci::MuoviCursoreGrafico(1, 84, 18, 0, 0);
    EXPECT_EQ(etichette.Testo(Etichetta::Ko), " Z= -2.000 m \r  Sigm.Z= 175.00 kN/m\xC2\xB2 ");
    Imp.IndiceUnitaLunghezza = 1;
    Imp.IndiceUnitaForza = 6;
    AggiornaFattoriUnita();
}

TEST_F(ColonnaNodo, RigaDellaBaseEPuntiSullaRiga) {
    // A picture where the rows fall on whole pixels: H1 = 300, Y1 = 30,
    // T = 540 cm: 0.5 pixel per cm; base at 150 cm on row 105.
    Nodo();
    Mod.Strati(1, 1).Spessore = 540;
    voci::DisegnaColonnaNodo(1, &p, 0);
    const auto& Q = Diagrammi().QuoteGrafico;
    ASSERT_EQ(Q.size(), 4u);
    ASSERT_FLOAT_EQ(Q[1], 105);
    ASSERT_FLOAT_EQ(Q[2], 155);
    struct Caso {
        Single y;
        const char* testo;
    };
    const Caso casi[] = {
        {105, " Z= -150.0 cm \r  Sigm.Z= 2.0000 daN/cm\xC2\xB2 "},  // the base: minus the foundation depth
        {155, " Z= -250.0 cm \r  Sigm.Z= 1.5000 daN/cm\xC2\xB2 "},  // a point's row: its stored stress
        {130, " Z= -200.0 cm \r  Sigm.Z= 1.7500 daN/cm\xC2\xB2 "},  // halfway: the mean
        {205, " Z= -350.0 cm \r  Sigm.Z= 1.0000 daN/cm\xC2\xB2 "},  // the last point drawn
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.y);
        voci::MuoviCursoreGrafico(1, c.y, 18, 0, 0);
        EXPECT_EQ(etichette.Testo(Etichetta::Ko), c.testo);
    }
    // Above the base or below the last point: nothing changes.
    for (const Single y : {104.0f, 206.0f}) {
        etichette.d[Etichetta::Ko].testo = "x";
        voci::MuoviCursoreGrafico(1, y, 18, 0, 0);
        EXPECT_EQ(etichette.Testo(Etichetta::Ko), "x");
    }
    // Two points on one row take the value of the first.
    p.Quote[3] = p.Quote[2];
    voci::DisegnaColonnaNodo(1, &p, 0);
    voci::MuoviCursoreGrafico(1, 105, 18, 0, 0);
    EXPECT_EQ(etichette.Testo(Etichetta::Ko), " Z= -150.0 cm \r  Sigm.Z= 2.0000 daN/cm\xC2\xB2 ");
}

TEST_F(ColonnaNodo, CasiLimiteDelProfilo) {
    // P0 = 0: the profile collapses onto the vertical through the node.
    Nodo();
    p.CaricoNetto(1, 2) = 0;
    voci::DisegnaColonnaNodo(1, &p, 1);
    for (const auto& l : LineeColore(grafici::QBColor(12))) {
        EXPECT_DOUBLE_EQ(l.punti[0].x, 60);
        EXPECT_DOUBLE_EQ(l.punti[1].x, 60);
    }
    // A tiny base stress: x beyond 32000 drawn at 32000, read-outs unlimited.
    grafico.Svuota();
    p.CaricoNetto(1, 2) = 0.001f;
    voci::DisegnaColonnaNodo(1, &p, 1);
    double massimo = 0;
    for (const auto& l : LineeColore(grafici::QBColor(12))) massimo = std::max({massimo, l.punti[0].x, l.punti[1].x});
    EXPECT_DOUBLE_EQ(massimo, 32000);
    EXPECT_FLOAT_EQ(Diagrammi().ValoriGrafico[1], 4);
    // No level at the deformable depth: the profile runs to its last point.
    Nodo();
    p.Profondita[1] = 333;
    voci::DisegnaColonnaNodo(1, &p, 0);
    EXPECT_EQ(Diagrammi().QuoteGrafico.size(), 5u);
    // Arrays sized for fewer combinations than the list: no profile.
    voci::DisegnaColonnaNodo(1, &p, 5);
    EXPECT_EQ(Diagrammi().QuoteGrafico.size(), 1u);
    // A stratigraphy of thickness 0 or an id matching nothing: band and
    // ground line, no read-outs.
    for (const Long id : {1, 9}) {
        Nodo();
        grafico.Svuota();
        Mod.Elementi[1].Strat.Id = id;
        if (id == 1) Mod.Strati(1, 1).Spessore = 0;
        EXPECT_NO_THROW(voci::DisegnaColonnaNodo(1, &p, 0));
        EXPECT_EQ(Rettangoli().size(), 2u);
        EXPECT_EQ(Diagrammi().QuoteGrafico.size(), 1u);
        EXPECT_NO_THROW(voci::MuoviCursoreGrafico(1, 100, 18, 0, 0));
    }
    // 120 layers: one outline each.
    Nodo();
    grafico.Svuota();
    Mod.Elementi[1].Strat.NumStrati = 120;
    Mod.Strati.ridimensiona(1, 120);
    for (Long i = 1; i <= 120; ++i) Mod.Strati(1, i).Spessore = 10;
    voci::DisegnaColonnaNodo(1, &p, 0);
    EXPECT_EQ(Rettangoli().size(), 124u);
    // A null point clears the picture alone.
    grafico.Svuota();
    voci::DisegnaColonnaNodo(1, nullptr, 0);
    ASSERT_EQ(grafico.registro.size(), 1u);
    EXPECT_EQ(grafico.registro[0].tipo, Primitiva::Tipo::Pulisci);
}

// A failed node: the column without a profile; the mouse is ignored while
// it is shown, and the next drawing takes it again.
TEST_F(ColonnaNodo, NodoFallitoEMouseRipreso) {
    for (const Long codice : {8, 9}) {
        SCOPED_TRACE(codice);
        Nodo();
        Mod.Strati(1, 1).Spessore = 540;
        voci::DisegnaColonnaNodo(1, &p, 0);
        EXPECT_TRUE(voci::GraficoInAscolto());
        PuntoCedimento fallito = p;
        fallito.CodiciErrore[0] = codice;
        etichette.d[Etichetta::Ko].visibile = true;
        grafico.Svuota();
        voci::DisegnaColonnaNodo(2, &fallito, 0);
        EXPECT_TRUE(LineeColore(grafici::QBColor(12)).empty());
        EXPECT_FALSE(etichette.Visibile(Etichetta::Ko));
        EXPECT_EQ(etichette.Testo(Etichetta::Kv), " Nodo: N7 ");
        EXPECT_FALSE(voci::GraficoInAscolto());
        grafico.Svuota();
        voci::MuoviCursoreGrafico(1, 155, 18, 0, 0);
        EXPECT_TRUE(grafico.registro.empty());
        EXPECT_FALSE(etichette.Visibile(Etichetta::Ko));
        // Another view listens again.
        ui::StatoFinestra().TipoVista = 35;
        EXPECT_TRUE(voci::GraficoInAscolto());
        ui::StatoFinestra().TipoVista = 18;
        // The next node with a profile takes the mouse again.
        voci::DisegnaColonnaNodo(1, &p, 0);
        EXPECT_TRUE(voci::GraficoInAscolto());
        voci::MuoviCursoreGrafico(1, 155, 18, 0, 0);
        EXPECT_EQ(etichette.Testo(Etichetta::Ko), " Z= -250.0 cm \r  Sigm.Z= 1.5000 daN/cm\xC2\xB2 ");
    }
}

// --- The example job -------------------------------------------------------

// The settlement run keeps the net contact pressure at level 1 and its
// profile from level 2, which lies at the base depth as well (a head slice
// of 0.01 cm): the column's first drawn point, level 2, lies on the base
// row.
TEST_F(Diagrammi_, EsempioLivelloDellaBase) {
    RegistroMessaggi registro;
    ImpostaMessaggi(&registro);
    ASSERT_EQ(pianta::test::CaricaEsempio(), "");
    for (const std::size_t tipo : {1u, 2u, 4u, 3u}) {
        ASSERT_TRUE(CalcoliProgramma()[tipo]);
        (void)CalcoliProgramma()[tipo]();
    }
    ASSERT_EQ(Mod.FlagCedimentiSup, 1);
    ASSERT_GE(Ris.PuntiCedimento.limite(), 1);
    const PuntoCedimento* p = nullptr;
    for (Long i = 1; i <= Ris.PuntiCedimento.limite() && p == nullptr; ++i)
        if (Ris.PuntiCedimento[i].CodiciErrore.limite() >= 0 && Ris.PuntiCedimento[i].CodiciErrore[0] == 0 &&
            Ris.PuntiCedimento[i].Quote.limite() >= 3)
            p = &Ris.PuntiCedimento[i];
    ASSERT_NE(p, nullptr);
    const Elemento& e = Mod.Elementi[p->Elemento];
    std::printf("element %d base %.2f: Quote(1..3) = %.2f %.2f %.2f; CaricoNetto(1, 1..3) = %.5f %.5f %.5f\n",
                e.Numero, e.QuotaBase, p->Quote[1], p->Quote[2], p->Quote[3], p->CaricoNetto(1, 1),
                p->CaricoNetto(1, 2), p->CaricoNetto(1, 3));
    // Every computed point: levels 1 and 2 at the base depth, level 3 below.
    for (Long i = 1; i <= Ris.PuntiCedimento.limite(); ++i) {
        const PuntoCedimento& q = Ris.PuntiCedimento[i];
        if (q.Quote.limite() < 3 || q.Calcolato != 1) continue;
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(q.Quote[1], Mod.Elementi[q.Elemento].QuotaBase);
        EXPECT_FLOAT_EQ(q.Quote[voci::LivelloDelPunto(2)], Mod.Elementi[q.Elemento].QuotaBase);
        EXPECT_GT(q.Quote[voci::LivelloDelPunto(3)], q.Quote[1]);
    }

    grafico.Ridimensiona(300, 400);
    ui::StatoFinestra().TipoVista = 18;
    voci::DisegnaColonnaNodo(1, p, 0);
    const auto& Q = Diagrammi().QuoteGrafico;
    ASSERT_GE(Q.size(), 3u);
    const auto piede = Rettangoli()[Rettangoli().size() - 2];  // the footing
    EXPECT_FLOAT_EQ(Q[1], static_cast<Single>(piede.punti[1].y));
    EXPECT_FLOAT_EQ(Diagrammi().ValoriGrafico[1], p->CaricoNetto(1, 2));
    EXPECT_FLOAT_EQ(Diagrammi().QuoteLivelliNodo[1], e.QuotaBase);

    // Every pile element's Winkler panel and drawing on the example.
    ASSERT_EQ(Mod.FlagWinklerPali, 1);
    int conRisultati = 0;
    for (Long k = 1; k < static_cast<Long>(Mod.ElencoElementiPali.size()); ++k) {
        const std::string d = voci::ScriviWinklerPali(k, 1);
        if (Ris.WinklerPali[k].NumPunti > 0) {
            ++conRisultati;
            EXPECT_NE(d.find("Elemento: "), std::string::npos);
            EXPECT_GT(Diagrammi().QuoteGrafico.size(), 1u);
        }
        for (Long y = 0; y < 400; y += 11) voci::MuoviCursoreGrafico(1, y, 35, k, 1);
    }
    EXPECT_GT(conRisultati, 0);
    ImpostaMessaggi(nullptr);
}

}  // namespace
}  // namespace vantora

// The combination table of a shallow check unit and the pile result panels:
// their documents read back through the RTF reader (lines, colours, bold),
// their charts on the recording picture, the scale switch of the
// load-settlement chart, and damaged result tables of the test archives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archive/text_archive.h"
#include "core/model.h"
#include "core/combinations.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/rtf.h"
#include "core/rtf_reader.h"
#include "core/settings.h"
#include "core/units.h"
#include "piles/capacity/pile_records.h"
#include "piles/winkler/curves.h"
#include "tests/archive/text_archive_support.h"
#include "tests/support/temp_dir.h"
#include "tests/present/results/archivi_danneggiati.h"
#include "tests/support/lavoro_esempio.h"
#include "shallow/bearing/bearing_record.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/planview/superficie_registrata.h"
#include "present/results/charts/scale.h"
#include "present/results/charts/stato_grafico.h"
#include "present/results/voci/pannelli_pali.h"
#include "present/results/voci/tabella_cmb.h"

namespace vantora::voci {
namespace {

using pianta::Primitiva;

// --- The document as a reader sees it ------------------------------------------

struct Pezzo {
    // Text of one formatted run as the reader hands it over, tabs included. Cella strips the tabs
    // when it searches.
    std::string testo;
    ColoreRTF colore;
    bool grassetto = false;
    int dimensione = 0;
    // Index into the unfiltered righe of the same document, counting empty lines. It must not be
    // used on the result of Piene, which renumbers the lines.
    int riga = 0;
};

// Collects what the RTF reader reports: runs are appended to the current line and also kept as
// separate pieces with their colour, weight and size. righe starts with one empty string so that
// Testo has a line to append to before the first paragraph end.
class Lettore : public DestinazioneRTF {
public:
    std::vector<std::string> righe{std::string()};
    std::vector<Pezzo> pezzi;
    void Testo(std::string_view t, const FormatoCarattereRTF& f) override {
        righe.back() += t;
        pezzi.push_back({std::string(t), f.colore, f.grassetto, f.dimensione, static_cast<int>(righe.size()) - 1});
    }
    // A paragraph end opens the next line, so a document closed by a paragraph end leaves a
    // trailing empty string, which Piene filters out.
    void FineParagrafo(const FormatoParagrafoRTF&, const FormatoCarattereRTF&) override { righe.emplace_back(); }
    void FineDocumento(const FormatoParagrafoRTF&, const FormatoCarattereRTF&) override {}
};

// The outcome of one reading. Text and column layout are checked on righe, colours and sizes on
// pezzi.
struct Documento {
    std::vector<std::string> righe;
    std::vector<Pezzo> pezzi;
    bool equilibrato = false;

    // The lines that are not empty.
    std::vector<std::string> Piene() const {
        // Drops zero-length lines only: a line holding just a blank or a tab stays. The indices
        // used on the result in the tests below count non-empty lines.
        std::vector<std::string> v;
        for (const auto& r : righe)
            if (!r.empty()) v.push_back(r);
        return v;
    }
    // The first piece whose text is `t` (trailing tab cut).
    const Pezzo* Cella(const std::string& t, int riga = -1) const {
        // Tabs are cut at both ends before comparing, and the rest must match entirely. A negative
        // riga searches the whole document. The pointer refers into pezzi, so it must not outlive
        // the Documento; nullptr means no match.
        for (const Pezzo& p : pezzi) {
            std::string s = p.testo;
            while (!s.empty() && s.back() == '\t') s.pop_back();
            while (!s.empty() && s.front() == '\t') s.erase(0, 1);
            if (s == t && (riga < 0 || p.riga == riga)) return &p;
        }
        return nullptr;
    }
    // rfind with position 0 can match only at the start, so this is a prefix test. The result is
    // an index into the unfiltered lines, comparable with Pezzo::riga, or -1 when no line starts
    // that way.
    int Riga(const std::string& inizio) const {
        for (std::size_t i = 0; i < righe.size(); ++i)
            if (righe[i].rfind(inizio, 0) == 0) return static_cast<int>(i);
        return -1;
    }
};

Documento Leggi(const std::string& rtf) {
    Lettore l;
    const EsitoLetturaRTF e = LeggiRTF(rtf, l);
    // equilibrato is true only when the reader both recognised the input as RTF and found it
    // balanced, so one expectation covers the two.
    return {l.righe, l.pezzi, e.rtf && e.equilibrato};
}

const ColoreRTF kRosso{255, 0, 0, false};
const ColoreRTF kBlu{0, 0, 255, false};
// Black can arrive either as the automatic colour or as an explicit 0, 0, 0; both count.
bool Nero(const ColoreRTF& c) { return c.automatico || (c.rosso == 0 && c.verde == 0 && c.blu == 0); }

// The plain text of a value writer's run.
std::string Testo(const std::string& run) {
    // A value writer returns a bare run, which needs the document header and closing before it can
    // be read. Tests build expected cells this way where they don't want to repeat the decimals of
    // a unit.
    const Documento d = Leggi(IntestazioneRTF() + run + ChiusuraRTF());
    return d.righe.front();
}

// --- Fixture -------------------------------------------------------------------

class FixtureVoci : public ::testing::Test {
protected:
    // The model, results, settings and window states are globals shared by the tests, so each test
    // starts from fresh ones. The unit indices are set before AggiornaFattoriUnita because the
    // factors have to match the kN and cm that the expected texts are written in.
    void SetUp() override {
        Mod = Modello{};
        Ris = Risultati{};
        Imp = Impostazioni{};
        Imp.IndiceUnitaForza = 1;     // kN
        Imp.IndiceUnitaLunghezza = 1;  // cm
        AggiornaFattoriUnita();
        EliminaCurveTrasferimento();
        grafici::ScalaGrafico() = grafici::StatoScalaGrafico{};
        ui::StatoFinestra() = ui::StatoFinestraPrincipale{};
        pianta::StatoPianta() = pianta::StatoFinestraVista{};
        // The recording surface and the message collector are members registered by address, so
        // drawing and warnings from the panels land in this test's own objects.
        grafici::ImpostaPictureGraf(&pic);
        ImpostaMessaggi(&messaggi);
        ImpostaSeparatoreDecimale('.');
        Mod.SiglaNonVerificato = "N.V.";
    }
    void TearDown() override {
        // Unregistered here because pic and messaggi are destroyed with the fixture right after,
        // and the globals would keep pointers to dead objects.
        grafici::ImpostaPictureGraf(nullptr);
        ImpostaMessaggi(nullptr);
        ImpostaSeparatoreDecimale('.');
        EliminaCurveTrasferimento();
        Mod = Modello{};
        Ris = Risultati{};
        Imp = Impostazioni{};
    }

    // Appends an element and returns its index. Elements count from 1, so the first call yields 1,
    // and the conserving resize keeps those added earlier. numero is the number shown to the user,
    // unrelated to the index: Pali stores 12 at position 1.
    static Long Aggiungi(const std::string& tipo, Long numero) {
        const Long n = Mod.NumElementi + 1;
        Mod.Elementi.ridimensionaConservando(n);
        Mod.Elementi[n].Tipo = tipo;
        Mod.Elementi[n].Numero = numero;
        Mod.NumElementi = n;
        return n;
    }
    // Columns 0..n-1 enabled for bearing and settlements.
    static void Combinazioni(Long n) {
        // One entry more than n, so the lists are never empty even for n = 0. The count set below
        // decides how many entries are meant: with n = 2 the lists are {0, 1, 0} and the count is
        // 2.
        Mod.CmbValidePortanza.assign(static_cast<std::size_t>(n) + 1, 0);
        Mod.CmbCedimenti.assign(static_cast<std::size_t>(n) + 1, 0);
        for (Long i = 0; i < n; ++i) {
            Mod.CmbValidePortanza[static_cast<std::size_t>(i)] = i;
            Mod.CmbCedimenti[static_cast<std::size_t>(i)] = i;
        }
        Mod.NumCmbValidePortanza = n;
        Mod.NumCmbCedimenti = n;
    }
    // A plinth with `n` columns, each combination numbered 10 + column.
    static Long Plinto(Long n) {
        const Long e = Aggiungi("PLN", 5);
        Combinazioni(n);
        Mod.CombElementi.ridimensiona(e, n);
        Ris.RisultatiPortanza.ridimensiona(e, n);
        for (Long c = 0; c < n; ++c) {
            // A distinct number for each column lets a test tell which column a row came from:
            // column 0 prints as "010", column 1 as "011".
            Mod.CombElementi(e, c).Numero = 10 + c;
            Mod.CombElementi(e, c).Tipo = 1;
        }
        // The list is read from position 1; entry 0 is a placeholder.
        Mod.ElencoMacroElementi = {0, e};
        Mod.NumeroMacroElementi = 1;
        return e;
    }
    // A pile element "PLP 5" (two piles) at position 1 with `n` columns,
    // every combination numbered 7.
    static Long Pali(Long n, const std::string& tipo = "PLP 5", Long numPali = 2) {
        const Long e = Aggiungi(tipo, 12);
        Combinazioni(n);
        Mod.CombElementi.ridimensiona(e, n);
        Mod.ElencoElementiPali = {0, e};
        Mod.NumeroElementiPali = 1;
        Ris.RisultatiPali.ridimensiona(1);
        Ris.RisultatiPali[1].Elemento = e;
        // The per-combination arrays of the piles must be sized before the loop below writes into
        // them. Combination columns start at 0 while piles start at 1.
        DimensionaRisultatoPali(Ris.RisultatiPali[1], n, numPali);
        for (Long j = 1; j <= numPali; ++j)
            for (Long c = 0; c <= n; ++c) Palo(j).NumeroCombinazione[c] = 7;
    // Type 1 with no seismic value prints as "SLU STR", the label expected in the rows of the pile
    // tests.
    for (Long c = 0; c <= n; ++c) Mod.CombElementi(e, c).Tipo = 1;
        return e;
    }
    // Works on record 1, the one Pali creates, and is valid only after that call. p counts from 1.
    static RisultatoPalo& Palo(Long p) { return Ris.RisultatiPali[1].Pali[p]; }

    // The mode isn't an argument of the writer: it is read from the window state, so it has to be
    // set before the call. The setting stays in force after the return.
    Documento Tabella(Long e, Integer modo) {
        ui::StatoFinestra().TipoVista = modo;
        return Leggi(TabellaCmbElemento(e));
    }
    // k is the position in the list of pile elements, not the element index. The writer may also
    // draw on pic, so a test that looks at the chart empties the surface first.
    Documento PannelloPali(Integer modo, Long k = 1) {
        ui::StatoFinestra().TipoVista = modo;
        return Leggi(ScriviRisultatiPali(k));
    }
    // True when a clear of the chart area was recorded since the surface was last emptied. The
    // tests take it as the sign that a chart was drawn.
    bool Pulito() const {
        for (const Primitiva& p : pic.registro)
            if (p.tipo == Primitiva::Tipo::Pulisci) return true;
        return false;
    }

    // The click test repeats this size as W and H; the two have to change together.
    pianta::SuperficieRegistrata pic{500, 300};
    RegistroMessaggi messaggi;
};

// --- Combination table ----------------------------------------------------------

TEST_F(FixtureVoci, TabellaIntestazioni) {
    struct Caso {
        Integer modo;
        const char* titolo;
        const char* unita;
        int dimensione;
    } casi[] = {
        {3, "Cmb.  Tipo\tQlim c\tQlim q\tQlim g\tQres P\tQlim\tQmax\tQmax/Qlim",
         " \t(kN/cm2)\t(kN/cm2)\t(kN/cm2)\t(kN/cm2)\t(kN/cm2)\t(kN/cm2)\t(ok<1)", 16},
        {5, "Cmb.  Tipo\tTL\tTLlim\tTL/TLlim\tStato", " \t(kN)\t(kN)\t(ok<1)", 18},
        {7, "Cmb.  Tipo\tTB\tTBlim\tTB/TBlim\tStato", " \t(kN)\t(kN)\t(ok<1)", 18},
    };
    // No enabled columns, so whatever follows the two heading lines would be a row that should not
    // exist.
    const Long e = Plinto(0);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modo);
        // Emptied for each mode; otherwise the clear recorded in the first pass would satisfy
        // Pulito in the later ones.
        pic.Svuota();
        const Documento d = Tabella(e, c.modo);
        EXPECT_TRUE(d.equilibrato);
        ASSERT_EQ(d.Piene(), (std::vector<std::string>{c.titolo, c.unita})) << "no enabled combination: no row";
        ASSERT_FALSE(d.pezzi.empty());
        EXPECT_TRUE(d.pezzi.front().grassetto);
        EXPECT_EQ(d.pezzi.front().dimensione, c.dimensione);
        EXPECT_TRUE(Pulito()) << "the chart is drawn all the same";
    }
}

// The code is put on the second of three columns, so the row before it must be printed and the one
// after it shows whether the table went on. Sign matters: 1 closes the table while -1 does not.
TEST_F(FixtureVoci, TabellaErroreDiElementoLaChiude) {
    struct Caso {
        Long codice;
        const char* testo;  // empty: not an element error, three rows
    } casi[] = {{3, "Err  3"}, {-3, "Err -3"}, {1, "Err  1"}, {8, "Err  8"}, {-5, "Err -5"}, {2, ""}, {-1, ""}, {6, ""}};
    const Long e = Plinto(3);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        Ris.RisultatiPortanza(e, 1).CodiceErrore = c.codice;
        const std::vector<std::string> r = Tabella(e, 5).Piene();
        // Closed table: two headings, row "010" and the error line make 4. Otherwise the two
        // headings and three rows make 5.
        if (*c.testo) {
            ASSERT_EQ(r.size(), 4u);
            EXPECT_EQ(r[2].substr(0, 3), "010");
            EXPECT_EQ(r[3], c.testo) << "the table stops at the first element error";
        } else {
            EXPECT_EQ(r.size(), 5u);
        }
    }
}

TEST_F(FixtureVoci, TabellaRigaERapporti) {
    const Long e = Plinto(1);
    CombElemento& ce = Mod.CombElementi(e, 0);
    ce.Numero = 12;
    ce.Tipo = 1;
    ce.Sisma = 5;
    // Forces are held in daN and 100 daN make 1 kN, so -2000 prints as 20.000: the table shows the
    // shear without its sign. The limit of 5000 likewise prints as 50.000.
    ce.TL = -2000;  // 20 kN
    RisultatoPortanza& r = Ris.RisultatiPortanza(e, 0);
    r.TLlim = 5000;
    const struct {
        Single rapporto;
        const char* testo;
    } casi[] = {{-1.0f, "N.C."}, {-3.0f, "N.C."}, {-0.5f, "-0.500"}, {0.4f, "0.400"}, {1.5f, "1.500"}};
    // The comma would show up in a number formatted with the user's separator. The whole row is
    // compared, so the forces are expected with a point as well.
    ImpostaSeparatoreDecimale(',');  // the ratio keeps its point
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        r.RapportoTL = c.rapporto;
        const Documento d = Tabella(e, 5);
        // The state stays "Ok" even for a ratio of 1.5, because it follows from the 20 kN action
        // against the 50 kN limit. Ratios of -1 and -3 read "N.C." while -0.5 is still printed as
        // a number.
        EXPECT_EQ(d.Piene().at(2), std::string("012 SLV A1 sism.\t20.000\t50.000\t") + c.testo + "\tOk");
    }
    // Without a seismic value and with type 0 the label becomes "T.AMM". Mode 7 reads TB, which
    // was not set here, hence the 0 in the action column.
    ce.Sisma = 0;
    ce.Tipo = 0;
    EXPECT_EQ(Tabella(e, 7).Piene().at(2).substr(0, 11), "012 T.AMM\t0");
}

TEST_F(FixtureVoci, TabellaRossoDaLimiteEAzione) {
    const Long e = Plinto(1);
    CombElemento& ce = Mod.CombElementi(e, 0);
    RisultatoPortanza& r = Ris.RisultatiPortanza(e, 0);
    // All three ratios are 0.500 in every case, so the ratio cell can be found by its text and any
    // change of colour must come from the action and the limit.
    r.RapportoQ = 0.5f;  // the printed ratio does not decide the colour
    r.RapportoTL = 0.5f;
    r.RapportoTB = 0.5f;
    // A limit equal to the action counts as not verified, including 0 against 0. In mode 3 the
    // action is the larger magnitude of the two pressures: -0.5 and -2.1 give 2.1, above the limit
    // 2.0, so red; -1.9 and -0.4 give 1.9, so black.
    const struct {
        const char* nome;
        Integer modo;
        Single azione, limite;
        bool rosso;
        Single altraPressione = 0;  // mode 3: TTmin, listed before TTmax
    } casi[] = {
        {"Qmax equal to Qlim", 3, -2.0f, 2.0f, true},
        {"Qmax below Qlim", 3, -1.9f, 2.0f, false},
        {"|TTmax| above Qlim", 3, -2.1f, 2.0f, true},
        {"larger compression listed first, above Qlim", 3, -0.5f, 2.0f, true, -2.1f},
        {"smaller compression listed first, below Qlim", 3, -1.9f, 2.0f, false, -0.4f},
        {"TLlim equal to |TL|", 5, -300.0f, 300.0f, true},
        {"TLlim 0 and no shear", 5, 0.0f, 0.0f, true},
        {"TLlim above |TL|", 5, 299.0f, 300.0f, false},
        {"TBlim equal to |TB|", 7, 300.0f, 300.0f, true},
        {"TBlim above |TB|", 7, -10.0f, 300.0f, false},
    };
    for (const bool inglese : {false, true}) {
        // The table prints the abbreviation found in the model, so setting it directly is enough
        // here. The pile panels instead derive it from the language flag.
        Mod.SiglaNonVerificato = inglese ? "Unc." : "N.V.";
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (inglese ? " (English)" : ""));
            // Only the fields of the mode under test receive values; the others are zeroed so that
            // nothing is left over from the previous case.
            ce.TTmax = c.modo == 3 ? c.azione : 0;
            ce.TTmin = c.modo == 3 ? c.altraPressione : 0;
            ce.TL = c.modo == 5 ? c.azione : 0;
            ce.TB = c.modo == 7 ? c.azione : 0;
            r.Qlim = c.modo == 3 ? c.limite : 0;
            r.TLlim = c.modo == 5 ? c.limite : 0;
            r.TBlim = c.modo == 7 ? c.limite : 0;
            const Documento d = Tabella(e, c.modo);
            const Pezzo* rapporto = d.Cella("0.500");
            ASSERT_NE(rapporto, nullptr);
            EXPECT_EQ(rapporto->colore == kRosso, c.rosso);
            if (!c.rosso) {
                EXPECT_TRUE(Nero(rapporto->colore));
            }
            if (c.modo == 3) {
                EXPECT_EQ(rapporto->dimensione, 16);
                EXPECT_EQ(d.Cella("Ok"), nullptr) << "mode 3 has no state column";
                continue;
            }
            const Pezzo* stato = d.Cella(c.rosso ? (inglese ? "Unc." : "N.V.") : "Ok");
            ASSERT_NE(stato, nullptr);
            EXPECT_EQ(stato->colore == kRosso, c.rosso);
            // The line is looked up by the piece's own index in the unfiltered lines, then its end
            // is compared, which proves the state is the last column.
            const std::string riga = d.righe.at(static_cast<std::size_t>(stato->riga));
            const std::string fine = std::string("\t") + (c.rosso ? (inglese ? "Unc." : "N.V.") : "Ok");
            EXPECT_EQ(riga.substr(riga.size() - fine.size()), fine);
        }
    }
}

TEST_F(FixtureVoci, TabellaPlateaLeggeLaRisultante) {
    const Long primo = Aggiungi("PLT", 1);
    const Long secondo = Aggiungi("PLT", 2);
    Combinazioni(1);
    for (const Long e : {primo, secondo}) Mod.Elementi[e].NumMacroPlatea = 4;
    Mod.CombElementi.ridimensiona(secondo, 0);
    // Decoy: the element's own combination would print as number 99 with 1 kN. The expected row
    // carries 42 and 25 kN, so the actions must come from the mat's combined table.
    Mod.CombElementi(primo, 0) = {99, 0, 0, 0, 0, 0, -100, 0, 0, 0};
    Mod.MacroPlatee.ridimensiona(2);
    Mod.MacroPlatee[1] = {3, 9};
    // The mat's number, 4, is matched against the first field of the entries and is found at
    // position 2, which is then the row used in CombMacroPlatee. Position and number differ on
    // purpose, so that using one for the other gives a different row.
    Mod.MacroPlatee[2] = {4, primo};
    Mod.CombMacroPlatee.ridimensiona(2, 0);
    Mod.CombMacroPlatee(2, 0) = {42, 1, 0, 0, 0, 0, -2500, 0, 0, 0};  // TL 25 kN
    Ris.RisultatiPortanza.ridimensiona(secondo, 0);
    // The limits and the ratio still come from the element's results: 3000 daN prints as 30.000
    // beside the combined 25.000.
    Ris.RisultatiPortanza(primo, 0).TLlim = 3000;
    Ris.RisultatiPortanza(primo, 0).RapportoTL = 0.833f;
    EXPECT_EQ(Tabella(primo, 5).Piene().at(2), "042 SLU STR\t25.000\t30.000\t0.833\tOk");

    // A mat whose number has no entry (and entry 0, number 0, is never
    // taken for one): the header lines and the chart, no row.
    for (const Long numero : {7L, 0L}) {
        SCOPED_TRACE(numero);
        Mod.Elementi[primo].NumMacroPlatea = numero;
        // Emptied so that Pulito shows a chart drawn for this missing number and not the one from
        // the valid table above.
        pic.Svuota();
        Documento d;
        ASSERT_NO_THROW(d = Tabella(primo, 5));
        EXPECT_EQ(d.Piene().size(), 2u);
        EXPECT_TRUE(Pulito());
    }
}

TEST_F(FixtureVoci, TabellaColonneFuoriDaiLimiti) {
    const Long e = Plinto(2);
    Ris.RisultatiPortanza(e, 1).RapportoQ = 0.25f;
    // Rows follow the order of this list. Column -1 is negative, 2 is missing from the
    // combinations after the resize below, and 9 is beyond both tables: these three read "N.C.".
    // Columns 1 and 0 give "011" and "010".
    Mod.CmbValidePortanza = {-1, 1, 2, 9, 0};
    Mod.NumCmbValidePortanza = 6;  // beyond its list too
    Mod.CombElementi.ridimensionaConservando(e, 1);  // column 2 only in the results
    Documento d;
    for (const Integer modo : {3, 5, 7}) {
        SCOPED_TRACE(modo);
        ASSERT_NO_THROW(d = Tabella(e, modo));
        const std::vector<std::string> r = d.Piene();
        // Two headings and five rows: the count of 6 is cut to the five entries the list really
        // has.
        ASSERT_EQ(r.size(), 2u + 5u);
        EXPECT_EQ(r[2], "N.C.");
        EXPECT_EQ(r[3].substr(0, 4), "011 ");
        EXPECT_EQ(r[4], "N.C.");
        EXPECT_EQ(r[5], "N.C.");
        EXPECT_EQ(r[6].substr(0, 4), "010 ");
        // Riga finds the first "N.C." line and Cella is then limited to it, so the colour checked
        // belongs to that row and not to an "N.C." inside another one.
        EXPECT_EQ(d.Cella("N.C.", d.Riga("N.C."))->colore, kRosso);
    }
    // An index that is no element: the header lines alone.
    for (const Long i : {0L, -3L, 2L}) EXPECT_EQ(Tabella(i, 3).Piene().size(), 2u) << i;
    EXPECT_EQ(Tabella(e, 4).Piene().size(), 0u) << "no table outside modes 3, 5, 7";
}

// --- Pile panels -------------------------------------------------------------------

// A value and its unit stay on one line: a no-break space between them and
// a word joiner after the slash of a compound unit, where a line could
// otherwise break.
#define NB "\xc2\xa0"
// Must remain a string literal of its own. A hexadecimal escape takes in all hex digits that
// follow it, so writing it inline before "cm2" would absorb the c; separate literals are joined
// only after their escapes have been read.
#define WJ "\xe2\x81\xa0"

TEST_F(FixtureVoci, PaliTitoloIntestazioniERiga) {
    const Long e = Pali(1);
    // Negative is compression. Pile 1 is therefore compared with the compression resistance, 1000,
    // shown with the load's sign as -10.000, and pile 2 with the tension resistance, 400, shown as
    // 4.000.
    Palo(1).SforzoAssiale[0] = -500;
    Palo(1).RapportoCompressione[0] = 0.5f;
    Palo(2).SforzoAssiale[0] = 100;
    Palo(2).RapportoTrazione[0] = 0.25f;
    Palo(1).SforzoTrasversale[0] = 40;
    Palo(1).ResistenzaTrasversale[0] = 80;
    Palo(1).RapportoOrizzontale[0] = 0.5f;
    Ris.RisultatiPali[1].ResistenzaCompressione[0] = 1000;
    Ris.RisultatiPali[1].ResistenzaTrazione[0] = 400;
    Ris.RisultatiPali[1].PortataPunta = 2000;
    Ris.RisultatiPali[1].PesoPalo = 300;
    // Nq is printed with three decimals and the angle with one: 12.3456 becomes 12.346 and 30.04
    // becomes 30.0.
    Ris.RisultatiPali[1].NqPunta = 12.3456f;
    Ris.RisultatiPali[1].FiPunta = 30.04f;
    // Held in daN/cm2, shown in kN/cm2: 2.5 daN/cm2 = 0.025 kN/cm2.
    Ris.RisultatiPali[1].SigmaPunta = 2.5f;
    Ris.RisultatiPali[1].CoesionePunta = 0.5f;
    Mod.CombElementi(e, 0).Tipo = 1;
    const std::string elemento = "Elemento: 12  -  " + NomeTipoPalo(e);

    // The full list pins the order of the lines: title, element, two lines of capacity terms, two
    // heading lines, then one row per pile. Lateral, bulb and negative friction are still 0 and so
    // do not appear.
    const Documento v = PannelloPali(23);
    EXPECT_TRUE(v.equilibrato);
    EXPECT_EQ(v.Piene(), (std::vector<std::string>{
                             "Portanza verticale fondazioni profonde",
                             elemento,
                             "Nq = 12.346,     \xcf\x83punta= 0.02500000" NB "kN/" WJ "cm2,     \xcf\x86 = 30.0\xc2\xb0,     "
                             "Nc = 0.000,     c punta= 0.00500000" NB "kN/" WJ "cm2",
                             "Port. punta = 20.000" NB "kN,  P.P.Palo = 3.000" NB "kN",
                             "Cmb.\tTipo\tPalo\tN\tNlimite\tVer.N\tStato",
                             "    n.\t\tn.\tkN\tkN",
                             " 007\tSLU STR\t 1\t-5.000\t-10.000\t0.500\tVer.",
                             " 007\tSLU STR\t 2\t1.000\t4.000\t0.250\tVer.",
                         }));
    EXPECT_EQ(v.pezzi.front().dimensione, 20);
    EXPECT_TRUE(v.pezzi.front().grassetto);
    EXPECT_TRUE(v.Cella(elemento)->grassetto);
    EXPECT_EQ(v.Cella("Ver.")->colore, kBlu);

    // The transverse panel has no capacity lines, so its first row is at position 4 instead of 6.
    // The 40 and 80 daN set above print as 0.400 and 0.800.
    const Documento t = PannelloPali(25);
    EXPECT_EQ(t.Piene().at(0), "Portanza trasversale fondazioni profonde");
    EXPECT_EQ(t.Piene().at(2), "Cmb.\tTipo\tPalo\tVed\tVlimite\tVer.V\tStato");
    EXPECT_EQ(t.Piene().at(4), " 007\tSLU STR\t 1\t0.400\t0.800\t0.500\tVer.");

    // Lateral, bulb and negative friction only when above 0.
    Ris.RisultatiPali[1].PortataLaterale = 100;
    Ris.RisultatiPali[1].PortataBulbo = 200;
    Ris.RisultatiPali[1].AttritoNegativo = 50;
    EXPECT_EQ(PannelloPali(23).Piene().at(3),
              "Port. lat.= 1.000" NB "kN,  Port. punta = 20.000" NB "kN,  Port. bulbo = 2.000" NB "kN,  Attrito neg.= 0.500" NB
              "kN,  P.P.Palo = 3.000" NB "kN");
}

// A pile element stopped by its failure wedge (status 7): its reason under
// the title, "N.C." for the capacity terms, the axial resistance and the
// ratio, never the pile's weight read as a resistance.
TEST_F(FixtureVoci, PaliCapacitaNonCalcolata) {
    Pali(1);
    RisultatoPali& r = Ris.RisultatiPali[1];
    r.Stato = 7;
    r.PesoPalo = 300;
    // Only the 300 daN of pile weight stands in the resistances. Formatted as ordinary limits they
    // would print as 3 kN, which is what the rows must not show.
    r.ResistenzaCompressione[0] = -300;
    r.ResistenzaTrazione[0] = 300;
    Palo(1).SforzoAssiale[0] = -500;
    Palo(1).RapportoCompressione[0] = -1.0f;
    Palo(2).SforzoAssiale[0] = 100;
    // 100 / 300, a ratio that looks usable. The expected row reads "N.C." and "N.V." all the same,
    // so the record's status has to win over the stored ratio.
    Palo(2).RapportoTrazione[0] = 0.333f;
    const Documento v = PannelloPali(23);
    EXPECT_TRUE(v.equilibrato);
    const std::vector<std::string> righe = v.Piene();
    // The lines below are read by position. The reason takes one line under the element, which
    // moves the first pile row from 6 to 7.
    ASSERT_GE(righe.size(), 9u);
    EXPECT_EQ(righe[2], "Cuneo di rottura oltre lo spessore della stratigrafia assegnata all'elemento");
    EXPECT_EQ(righe[3], "Nq = N.C.,     \xcf\x83punta= N.C.,     \xcf\x86 = N.C.,     Nc = N.C.,     c punta= N.C.");
    EXPECT_EQ(righe[4], "Port. lat.= N.C.,  Port. punta = N.C.,  P.P.Palo = 3.000" NB "kN");
    EXPECT_EQ(righe[7], " 007\tSLU STR\t 1\t-5.000\tN.C.\tN.C.\tN.V.");
    EXPECT_EQ(righe[8], " 007\tSLU STR\t 2\t1.000\tN.C.\tN.C.\tN.V.");
    // Tip factors without a value (status 19): the tip terms only.
    r.Stato = 19;
    r.ResistenzaCompressione[0] = 1000;
    r.ResistenzaTrazione[0] = 400;
    r.FiPunta = 30;
    Palo(1).RapportoCompressione[0] = 0.5f;
    // With status 19 the resistances are used again, so the row shows -10.000 and 0.500, and the
    // angle keeps its value while Nq does not. Rows still start at 7 because a reason line is
    // present here too.
    const std::vector<std::string> b = PannelloPali(23).Piene();
    EXPECT_NE(b[3].find("Nq = N.C.,"), std::string::npos) << b[3];
    EXPECT_NE(b[3].find("\xcf\x86 = 30.0\xc2\xb0"), std::string::npos) << b[3];
    EXPECT_EQ(b[7], " 007\tSLU STR\t 1\t-5.000\t-10.000\t0.500\tVer.");
}

// Combinations the bearing run did not compute: "N.C." for the limit
// pressure, its terms and the sliding resistances.
TEST_F(FixtureVoci, TabellaCombinazioneNonCalcolata) {
    const Long e = Plinto(1);
    Mod.CombElementi(e, 0).TTmax = 1.5f;
    Mod.CombElementi(e, 0).TL = 1000;
    Ris.RisultatiPortanza(e, 0) = RisultatoPortanza{};
    RisultatoPortanza& r = Ris.RisultatiPortanza(e, 0);
    // Unlike the element errors, this code leaves the row in the table and marks its missing
    // values.
    r.CodiceErrore = kCodiceTrazione;
    r.RapportoQ = r.RapportoTL = r.RapportoTB = -1.0f;
    // Written with the same pressure writer and the size of mode 3, so the expected cell follows
    // the units without repeating their decimals. The acting pressure is known even though the
    // limit is not.
    const std::string qmax = Testo(ValorePressione(1.5f, 16));
    EXPECT_EQ(Tabella(e, 3).Piene().at(2), "010 SLU STR\tN.C.\tN.C.\tN.C.\tN.C.\tN.C.\t" + qmax + "\tN.C.");
    EXPECT_EQ(Tabella(e, 5).Piene().at(2), "010 SLU STR\t10.000\tN.C.\tN.C.\tN.V.");
}

TEST_F(FixtureVoci, PaliCelleDelRapporto) {
    Pali(1, "PAL", 1);
    // A compression, so the panel reads RapportoCompressione, the one field varied below.
    Palo(1).SforzoAssiale[0] = -10;
    // A ratio of exactly 1 is verified. 1.0004 prints as "1.000" yet is red, so the value is
    // compared and not its rounded text. Values within a small tolerance of -1 read "N.C."; -1.5
    // is printed as a number, unlike the combination table, where -3 reads "N.C.".
    const struct {
        Single rapporto;
        bool inglese;
        char separatore;
        const char* cella;
        const char* stato;
        bool rosso;
    } casi[] = {
        {1.0f, false, '.', "1.000", "Ver.", false},   {1.2f, false, '.', "1.200", "N.V.", true},
        {1.0004f, false, '.', "1.000", "N.V.", true}, {-1.0f, false, '.', "N.C.", "N.V.", true},
        {-1.0f, true, '.', "N.C.", "Unc.", true},     {0.5f, false, ',', "0.500", "Ver.", false},
        {-1.5f, false, ',', "-1.500", "N.V.", true},  {-0.999995f, true, '.', "N.C.", "Unc.", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cella);
        Palo(1).RapportoCompressione[0] = c.rapporto;
        Mod.LinguaInglese = c.inglese ? 1 : 0;
        ImpostaSeparatoreDecimale(c.separatore);
        const Documento d = PannelloPali(23);
        // Writing the panel itself sets the abbreviation in the model from the language flag, so
        // the previous case cannot leave the wrong one behind.
        EXPECT_EQ(Mod.SiglaNonVerificato, c.inglese ? "Unc." : "N.V.");
        const std::vector<std::string> r = d.Piene();
        // The resistance was never set, so the limit is 0. It is shown as "0.000", without the
        // minus that other compression limits carry.
        EXPECT_EQ(r.back(), std::string(" 007\tSLU STR\t 1\t-0.100\t0.000\t") + c.cella + "\t" + c.stato);
        const Pezzo* cella = d.Cella(c.cella);
        const Pezzo* stato = d.Cella(c.stato);
        ASSERT_TRUE(cella && stato);
        EXPECT_EQ(cella->colore, c.rosso ? kRosso : kBlu);
        EXPECT_EQ(stato->colore, c.rosso ? kRosso : kBlu);
        EXPECT_EQ(r.at(0), "Portanza verticale fondazioni profonde") << "titles stay Italian";
    }
}

TEST_F(FixtureVoci, PaliLimiteDalSegnoDelCarico) {
    Pali(1, "PAL", 1);
    RisultatoPali& r = Ris.RisultatiPali[1];
    // The two resistances and the two ratios all differ, so the row shows which pair was chosen. A
    // load of 0 takes 2.000 and 0.200; -0.5 daN is enough to switch to -5.000 and 0.900.
    r.ResistenzaCompressione[0] = 500;
    r.ResistenzaTrazione[0] = 200;
    Palo(1).RapportoCompressione[0] = 0.9f;
    Palo(1).RapportoTrazione[0] = 0.2f;
    Palo(1).SforzoAssiale[0] = 0;
    EXPECT_EQ(PannelloPali(23).Piene().back(), " 007\tSLU STR\t 1\t0.000\t2.000\t0.200\tVer.") << "0 is tension";
    Palo(1).SforzoAssiale[0] = -0.5f;
    EXPECT_EQ(PannelloPali(23).Piene().back(), " 007\tSLU STR\t 1\t-0.005\t-5.000\t0.900\tVer.");
}

// A pile whose transverse resistance could not be formed carries -1 in the
// resistance as in the ratio: both cells read the red "N.C.", never -1.0 in
// the force unit.
TEST_F(FixtureVoci, PaliLimiteTrasversaleNonCalcolabile) {
    Pali(1, "PAL", 1);
    Palo(1).SforzoTrasversale[0] = 40;
    // The second value is a -1 that has lost some precision. It must still be recognised in both
    // fields, not only when exactly equal.
    for (const Single v : {-1.0f, -0.999995f}) {
        Palo(1).ResistenzaTrasversale[0] = v;
        Palo(1).RapportoOrizzontale[0] = v;
        const Documento d = PannelloPali(25);
        EXPECT_EQ(d.Piene().back(), " 007\tSLU STR\t 1\t0.400\tN.C.\tN.C.\tN.V.");
        int rossi = 0;
        // Only pieces whose whole text is "N.C." are counted, so the red "N.V." of the state
        // column does not add to the two.
        for (const Pezzo& p : d.pezzi) rossi += p.testo == "N.C." && p.colore == kRosso ? 1 : 0;
        EXPECT_EQ(rossi, 2);
    }
    // Any other negative value is a number.
    Palo(1).ResistenzaTrasversale[0] = -2.0f;
    Palo(1).RapportoOrizzontale[0] = 0.5f;
    EXPECT_EQ(PannelloPali(25).Piene().back(), " 007\tSLU STR\t 1\t0.400\t-0.020\t0.500\tVer.");
}

TEST_F(FixtureVoci, PaliCedimenti) {
    const Long e = Pali(2);
    // Different labels for the two columns make the row order visible: combinations in the outer
    // loop, piles in the inner one.
    Mod.CombElementi(e, 0).Tipo = 0;
    Mod.CombElementi(e, 1).Sisma = 150;
    Mod.CombElementi(e, 1).Tipo = 1;
    Palo(1).X = 50;
    Palo(1).Y = -50;
    Palo(1).SforzoAssiale[0] = -1000;
    // The marker value applies to one pile in one combination; the other three settlements are
    // still printed.
    Palo(1).Cedimento[0] = CedimentoPaloNonCalcolato;
    // Settlements are held in millimetres and shown in the chosen length unit: -50 becomes -5 cm
    // and 12 becomes 1.2 cm, the values given to the writer in the expected rows.
    Palo(2).Cedimento[0] = -50;  // mm
    Palo(2).Cedimento[1] = 12;
    // Coordinates are already in centimetres, so they go to the writer as they are.
    const std::string x = Testo(ValoreLunghezza(50, 18)), y = Testo(ValoreLunghezza(-50, 18));
    const std::string zero = Testo(ValoreLunghezza(0, 18));
    const Documento d = PannelloPali(33);
    EXPECT_EQ(d.Piene(), (std::vector<std::string>{
                             "Cedimento verticale fondazioni profonde",
                             "Elemento: 12  -  " + NomeTipoPalo(e),
                             "Cmb. (Tipo)\tPalo\tcoord.X\tcoord.Y\tN\tCed.Vert.",
                             " n.\tn.\tcm\tcm\tkN\tcm",
                             "007  (T.AMM)\t 1\t" + x + "\t" + y + "\t-10.000\tN.C.",
                             "007  (T.AMM)\t 2\t" + zero + "\t" + zero + "\t0.000\t" + Testo(ValoreLunghezza(-5, 18)),
                             "007  (SLC A1 sism.)\t 1\t" + x + "\t" + y + "\t0.000\t" + Testo(ValoreLunghezza(0, 18)),
                             "007  (SLC A1 sism.)\t 2\t" + zero + "\t" + zero + "\t0.000\t" +
                                 Testo(ValoreLunghezza(1.2f, 18)),
                         }));
    EXPECT_EQ(d.pezzi.front().dimensione, 18);
    // The raw "N.C." takes the black of the run before it.
    const Pezzo* nc = nullptr;
    for (const Pezzo& p : d.pezzi)
        if (p.testo.find("N.C.") != std::string::npos) nc = &p;
    ASSERT_NE(nc, nullptr);
    EXPECT_TRUE(Nero(nc->colore));
}

TEST_F(FixtureVoci, PaliPiedeVincolatoPulisceIlGrafico) {
    const Long e = Pali(1, "PAL", 1);
    Mod.Elementi[e].VincoloPiedeVert = 1;
    // With the scale refused the chart itself draws nothing, so the single clear found below can
    // come only from the constrained tip.
    Mod.AnnullaOperazione = -1;  // the chart scale refused: no chart
    const Documento d = PannelloPali(33);
    EXPECT_EQ(d.Piene().at(2), "Palo con vincolo di traslazione verticale.");
    ASSERT_EQ(pic.registro.size(), 1u);
    EXPECT_EQ(pic.registro[0].tipo, Primitiva::Tipo::Pulisci);
    // The clear is made with the surface in persistent mode, and the mode has to be back to off
    // afterwards.
    EXPECT_TRUE(pic.registro[0].stato.persistente);
    EXPECT_FALSE(pic.Stato().persistente);
    Mod.Elementi[e].VincoloPiedeVert = 0;
    pic.Svuota();
    // Without the constraint neither the note nor the clear appears, since the scale is still
    // refused at this point.
    EXPECT_EQ(PannelloPali(33).Riga("Palo con"), -1);
    EXPECT_TRUE(pic.registro.empty());
    // The chart is drawn once the scale accepts it.
    Mod.AnnullaOperazione = 0;
    PannelloPali(33);
    EXPECT_TRUE(Pulito());
}

TEST_F(FixtureVoci, PaliAltriModiDocumentoVuoto) {
    Pali(1);
    // Modes close to the valid 23, 25 and 33, and one that belongs to the combination table.
    for (const Integer modo : {21, 22, 24, 32, 35, 3}) {
        SCOPED_TRACE(modo);
        pic.Svuota();
        const Documento d = PannelloPali(modo);
        EXPECT_TRUE(d.equilibrato);
        EXPECT_TRUE(d.Piene().empty());
        EXPECT_TRUE(pic.registro.empty()) << "the chart area is left as it was";
    }
}

TEST_F(FixtureVoci, PaliSenzaRisultati) {
    // applica removes part of the results after a regular setup. The last two cases leave the data
    // whole and vary only the position asked for.
    struct Caso {
        const char* nome;
        void (*applica)();
        Long k;
    } casi[] = {
        {"record the run did not reach", [] { Ris.RisultatiPali[1].Pali.svuota(); }, 1},
        {"no pile table", [] { Ris.RisultatiPali.svuota(); }, 1},
        {"position beyond the list", [] {}, 5},
        {"position 0", [] {}, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case removes global data, so the model and the results are rebuilt before the next
        // one.
        Mod = Modello{};
        Ris = Risultati{};
        Pali(2);
        c.applica();
        for (const Integer modo : {23, 25, 33}) {
            Documento d;
            ASSERT_NO_THROW(d = PannelloPali(modo, c.k));
            const std::vector<std::string> r = d.Piene();
            const std::size_t titolo = c.k == 1 ? 2u : 1u;  // the element line when the position names one
            // The title lines plus two heading lines. The element line comes from the model's
            // list, so it is present even when the pile table is gone. The check that follows
            // shows that the units line is the last one, so no row was written.
            ASSERT_EQ(r.size(), titolo + 2u) << modo;
            EXPECT_EQ(r.back().substr(0, 3), modo == 33 ? " n." : "   ");
        }
    }
}

TEST_F(FixtureVoci, PaliColonneFuoriDagliArray) {
    const Long e = Pali(1);
    // Column 0 gives one row for each of the two piles, while 4 and -1 give a single "N.C." line
    // each: four lines at the end. The settlement list below gives "N.C." first and then two rows,
    // three lines.
    Mod.CmbValidePortanza = {0, 4, -1};
    Mod.NumCmbValidePortanza = 3;
    Mod.CmbCedimenti = {3, 0};
    Mod.NumCmbCedimenti = 2;
    Palo(2).SforzoAssiale.svuota();  // pile 2 without its axial forces
    Palo(2).Cedimento.svuota();
    for (const Integer modo : {23, 25, 33}) {
        SCOPED_TRACE(modo);
        Documento d;
        ASSERT_NO_THROW(d = PannelloPali(modo));
        const std::vector<std::string> r = d.Piene();
        // Taken from the end, so the check does not depend on how many heading lines a mode
        // writes.
        const std::vector<std::string> righe(r.end() - (modo == 33 ? 3 : 4), r.end());
        if (modo == 33) {
            EXPECT_EQ(righe[0], "N.C.");
            EXPECT_EQ(righe[1].substr(0, 14), "007  (SLU STR)");
            EXPECT_EQ(righe[2], "007  (SLU STR)\t 2\t" + Testo(ValoreLunghezza(0, 18)) + "\t" +
                                    Testo(ValoreLunghezza(0, 18)) + "\tN.C.");
        } else {
            EXPECT_EQ(righe[0].substr(0, 16), " 007\tSLU STR\t 1\t");
            // In mode 23 the row of pile 2 stops at "N.C." where its axial force would stand. Mode
            // 25 does not read that array, so the same pile keeps a complete row of zeros.
            EXPECT_EQ(righe[1], modo == 23 ? " 007\tSLU STR\t 2\tN.C." : " 007\tSLU STR\t 2\t0.000\t0.000\t0.000\tVer.");
            EXPECT_EQ(righe[2], "N.C.");
            EXPECT_EQ(righe[3], "N.C.");
        }
    }
    (void)e;
}

// --- The scale switch of the load-settlement chart ---------------------------------

TEST_F(FixtureVoci, ClickGraficoPaliZona) {
    const Long e = Pali(1, "PAL", 1);
    // Ties the element to curve set 0, the one created and filled below.
    Mod.Elementi[e].IndiceArchivioPali = 0;
    CreaCurveTrasferimento(0);
    NumPuntiCurveA[0] = 4;
    NumPuntiCurveB[0] = 4;
    // Three points on a straight line, (0, 0), (1, 100) and (2, 200), stored from position 1.
    for (Long p = 1; p <= 3; ++p) CurveTrasferimentoB(0, p) = {static_cast<Single>(p - 1), 100.0f * (p - 1), 0, 0};
    Palo(1).SforzoAssiale[0] = -10000;
    Palo(1).Cedimento[0] = 1;
    ui::StatoFinestra().TipoVista = 33;
    // The click has no element argument, so the pile element is selected here; it must agree with
    // the position given to ScalaGraficiPali.
    pianta::StatoPianta().VoceComboX = 1;
    grafici::ScalaGraficiPali(1);
    const Single W = 500, H = 300;
    // The zone is x above W - 20 and y less than 15 from mid-height, limits excluded. On 500 x 300
    // that means x > 480 and 135 < y < 165: (480, 150) and (481, 135) miss, (480.5, 135.1) hits.
    const struct {
        Single x, y;
        bool scatta;
    } casi[] = {
        {W - 20, H / 2, false}, {W - 19, H / 2 - 15, false}, {W - 19, H / 2 + 15, false}, {10, H / 2, false},
        {W - 19, H / 2, true},  {W - 1, H / 2 + 14.5f, true}, {W - 19.5f, H / 2 - 14.9f, true},
    };
    Integer atteso = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        pic.Svuota();
        EXPECT_EQ(ClickGraficoPali(c.x, c.y), c.scatta);
        // The option flips between 0 and -1 by bitwise complement, which works on int, hence the
        // cast back to Integer. After the three hits it stands at -1.
        if (c.scatta) atteso = static_cast<Integer>(~atteso);
        EXPECT_EQ(grafici::ScalaGrafico().ScalaSoloCurve, atteso);
        EXPECT_EQ(Pulito(), c.scatta) << "redrawn only on a flip";
    }
    EXPECT_TRUE(messaggi.messaggi.empty());

    // Without usable curves the scale warns and nothing is drawn; the
    // option is flipped all the same.
    EliminaCurveTrasferimento();
    Palo(1).Cedimento[0] = CedimentoPaloNonCalcolato;
    // The maxima left by the earlier scaling are zeroed too; otherwise they could still give a
    // usable scale without any curve.
    grafici::ScalaGrafico().MaxCaricoTrasferimento = 0;
    grafici::ScalaGrafico().MaxCedimentoTrasferimento = 0;
    grafici::ScalaGraficiPali(1);
    pic.Svuota();
    EXPECT_TRUE(ClickGraficoPali(W - 5, H / 2));
    EXPECT_EQ(grafici::ScalaGrafico().ScalaSoloCurve, static_cast<Integer>(~atteso));
    // The refused scale leaves -1 in this flag, and that is why the click draws nothing although
    // it returned true.
    EXPECT_EQ(Mod.AnnullaOperazione, -1);
    EXPECT_FALSE(Pulito());
    // One message in total for the scaling call and the click together.
    EXPECT_EQ(messaggi.messaggi.size(), 1u);

    // No graph area: nothing.
    grafici::ImpostaPictureGraf(nullptr);
    EXPECT_FALSE(ClickGraficoPali(W - 5, H / 2));
}

// --- Damaged result tables of the test archives and the example job ---------------

using namespace test;

// Runs on whole archives instead of the small model of FixtureVoci, once for each archive name
// given at the end.
class ArchiviPannelli : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ImpostaMessaggi(&registro);
        test::ProgettoVuoto(false);
        test::CaricaArchivioDiProva(GetParam(), cartella);
        // A fatal failure inside the loading helper returns only from the helper, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        // Messages from loading are discarded, so the test judges only those raised while the
        // panels are written.
        registro.messaggi.clear();
        grafici::ImpostaPictureGraf(&grafico);
    }
    void TearDown() override {
        grafici::ImpostaPictureGraf(nullptr);
        ImpostaMessaggi(nullptr);
        ui::StatoFinestra() = ui::StatoFinestraPrincipale{};
    }

    // Every table and panel of every element, in every mode; the number of
    // rows listed.
    std::size_t ScriviTutto() {
        std::size_t righe = 0;
        for (const Integer tv : {3, 5, 7}) {
            ui::StatoFinestra().TipoVista = tv;
            // Runs one step past the end on purpose: the last pass uses NumElementi + 1, an index
            // that is no element. Entry 0 of the list is visited as well.
            for (std::size_t i = 0; i <= Mod.ElencoMacroElementi.size(); ++i) {
                const Long e = i < Mod.ElencoMacroElementi.size() ? Mod.ElencoMacroElementi[i] : Mod.NumElementi + 1;
                grafici::MaxRapportoElemento(e);
                // The maxima and the scale are prepared before the table is written, because
                // writing the table also draws its chart.
                grafici::ScalaGraficoRisultati();
                righe += Leggi(TabellaCmbElemento(e)).Piene().size();
            }
        }
        for (const Integer tv : {23, 25, 33}) {
            ui::StatoFinestra().TipoVista = tv;
            // Covers position 0 and one position past the last, neither of which names a pile
            // element.
            for (Long k = 0; k <= static_cast<Long>(Mod.ElencoElementiPali.size()); ++k) {
                // Set along with k because the click further down reads the selection from the
                // window state and not from an argument.
                pianta::StatoPianta().VoceComboX = k;
                grafici::ScalaGraficiPali(k);
                grafici::ScalaGraficoRisultati();
                righe += Leggi(ScriviRisultatiPali(k)).Piene().size();
                // The point is 5 from the right edge at mid-height, inside the switch zone. A hit
                // flips the option, so successive elements are drawn with alternating scales.
                if (tv == 33)
                    (void)ClickGraficoPali(static_cast<Single>(grafico.Larghezza() - 5),
                                           static_cast<Single>(grafico.Altezza() / 2));
            }
        }
        // Heading and title lines are counted along with the rows, so the total is above zero even
        // when the tables have no rows.
        return righe;
    }

    RegistroMessaggi registro;
    test::CartellaTemporanea cartella;
    // Its width differs from the surface of FixtureVoci, so the click point is computed from the
    // surface and not written as a number.
    pianta::SuperficieRegistrata grafico{520, 300};
};

TEST_P(ArchiviPannelli, DanniSenzaEccezioniNeModifiche) {
    const Danno danni[] = {{"whole", Nessuno},
                           {"failed pile element", PaloFallito},
                           {"profile not kept", ProfiloNonTenuto},
                           {"mats without mesh", PlateeSenzaMaglia},
                           {"arrays for fewer combinations", ArrayPerMenoCombinazioni}};
    // Copies of the archive as loaded; the damages act on the globals and would otherwise add up
    // from one case to the next.
    const Risultati integri = Ris;
    const Modello modello = Mod;
    for (const Danno& d : danni) {
        SCOPED_TRACE(d.nome);
        Ris = integri;
        Mod = modello;
        d.applica();
        // Taken after the damage, so the comparison at the end covers only what writing the panels
        // may have changed.
        const Risultati prima = Ris;
        std::size_t righe = 0;
        ASSERT_NO_THROW(righe = ScriviTutto());
        // The parameter is a plain char pointer, so it is wrapped in a string to compare the text.
        // The row count is required only of the undamaged example; damaged tables may list fewer.
        if (std::string(GetParam()) == kEsempio && d.applica == Nessuno) {
            EXPECT_GT(righe, 30u) << "the example's tables have rows";
        }
        EXPECT_TRUE(Ris == prima) << "no result table changed";
        for (const Messaggio& m : registro.messaggi)
            EXPECT_EQ(m.testo, "Cedimenti nulli o non calcolati. Grafico della curva Carico/Cedimento non disponibile");
        // Emptied so that a message is reported under the damage that raised it.
        registro.messaggi.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Archivi, ArchiviPannelli, ::testing::Values("v20_completo.vtr", "v9_risultati.vtr", kEsempio));

}  // namespace
}  // namespace vantora::voci

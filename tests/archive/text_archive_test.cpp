#include "archive/text_archive.h"
#include "archive/binary_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/item_reader.h"
#include "core/platform/line_writer.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "exchange/macro_mats.h"
#include "exchange/settings_block.h"
#include "exchange/wink_geo.h"
#include "core/platform/text.h"
#include "core/results.h"
#include "core/settings.h"
#include "piles/capacity/pile_archive.h"
#include "piles/sections/pile_sections.h"
#include "piles/winkler/curves.h"
#include "tests/archive/text_archive_support.h"
#include "tests/support/temp_dir.h"
#include "tests/support/testo_calc.h"

namespace vantora {
namespace {

using test::CartellaTemporanea;
using test::Righe;
using test::Unisci;
using test::ZoneStampa;

// Everything a load replaces, to check "taken" and "left as it was".
struct Istantanea {
    Vettore<Elemento> elementi;
    Long numElementi = 0;
    Matrice<CombElemento> comb;
    Integer maxComb = 0;
    Vettore<NodoPlatea> nodi;
    Long numNodi = 0;
    std::array<Long, 6> flag{};
    Long armature = 0;
    Integer supNon = 0, paliNon = 0;
    std::array<Integer, 16> slotP{}, slotC{};
    std::vector<Long> elencoPali;
    Long numPali = 0;
    Long corrente = 0;
    Vettore<MacroPlatea> macro;
    Matrice<CombElemento> combMacro;
    Long numCmbCedimenti = 0;
    Risultati ris;
    Vettore<PaloArchivio> archivio;
    Integer numArchivio = 0;
    Matrice<PuntoCurva> curveA, curveB;
    Vettore<Integer> puntiA, puntiB;
    Vettore<SezionePalo> sezioni;
    Single coeffCa = 0;
    std::string impostazioni;  // the settings and stratigraphy blocks as written

    static Istantanea Prendi() {
        Istantanea s;
        s.elementi = Mod.Elementi;
        s.numElementi = Mod.NumElementi;
        s.comb = Mod.CombElementi;
        s.maxComb = Mod.MaxCombElemento;
        s.nodi = Mod.NodiPlatee;
        s.numNodi = Mod.NumNodiPlatee;
        s.flag = {Mod.FlagWinklerSup, Mod.FlagPortanzaSup, Mod.FlagCedimentiSup,
                  Mod.FlagWinklerPali, Mod.FlagPortanzaPali, Mod.FlagCedimentiPali};
        s.armature = Mod.ArmatureDefinite;
        s.supNon = Mod.SupNonVerificati;
        s.paliNon = Mod.PaliNonVerificati;
        s.slotP = Mod.FlagCombPortanza;
        s.slotC = Mod.FlagCombCedimenti;
        s.elencoPali = Mod.ElencoElementiPali;
        s.numPali = Mod.NumeroElementiPali;
        s.corrente = Mod.ElementoCorrente;
        s.macro = Mod.MacroPlatee;
        s.combMacro = Mod.CombMacroPlatee;
        s.numCmbCedimenti = Mod.NumCmbCedimenti;
        s.ris = Ris;
        s.archivio = ArchivioPali;
        s.numArchivio = NumPaliArchivio;
        s.curveA = CurveTrasferimentoA;
        s.curveB = CurveTrasferimentoB;
        s.puntiA = NumPuntiCurveA;
        s.puntiB = NumPuntiCurveB;
        s.sezioni = SezioniPali;
        FileTesto f;
        ScriviDatiGenerali(f, DestinazioneBlocco::Archivio);
        s.impostazioni = f.Contenuto();
        s.coeffCa = Imp.CoeffCa;
        return s;
    }
};

void ConfrontaIstantanee(const Istantanea& a, const Istantanea& b) {
    ASSERT_EQ(a.numElementi, b.numElementi);
    for (Long e = 0; e <= a.elementi.limite() && e <= b.elementi.limite(); ++e)
        EXPECT_TRUE(a.elementi[e] == b.elementi[e]) << "element " << e;
    EXPECT_EQ(a.elementi.limite(), b.elementi.limite());
    EXPECT_TRUE(a.comb == b.comb);
    EXPECT_EQ(a.maxComb, b.maxComb);
    EXPECT_TRUE(a.nodi == b.nodi);
    EXPECT_EQ(a.numNodi, b.numNodi);
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.armature, b.armature);
    EXPECT_EQ(a.supNon, b.supNon);
    EXPECT_EQ(a.paliNon, b.paliNon);
    EXPECT_EQ(a.slotP, b.slotP);
    EXPECT_EQ(a.slotC, b.slotC);
    EXPECT_EQ(a.elencoPali, b.elencoPali);
    EXPECT_EQ(a.numPali, b.numPali);
    EXPECT_EQ(a.corrente, b.corrente);
    EXPECT_TRUE(a.macro == b.macro);
    EXPECT_TRUE(a.combMacro == b.combMacro);
    EXPECT_EQ(a.numCmbCedimenti, b.numCmbCedimenti);
    EXPECT_TRUE(a.ris.RisultatiWinkler == b.ris.RisultatiWinkler);
    EXPECT_TRUE(a.ris.RisultatiPortanza == b.ris.RisultatiPortanza);
    EXPECT_TRUE(a.ris.TestateCmbCedimenti == b.ris.TestateCmbCedimenti);
    EXPECT_TRUE(a.ris.NodiMappaCedimenti == b.ris.NodiMappaCedimenti);
    for (Long i = 0; i <= a.ris.PuntiCedimento.limite() && i <= b.ris.PuntiCedimento.limite(); ++i)
        EXPECT_TRUE(a.ris.PuntiCedimento[i] == b.ris.PuntiCedimento[i]) << "settlement point " << i;
    EXPECT_EQ(a.ris.PuntiCedimento.limite(), b.ris.PuntiCedimento.limite());
    EXPECT_EQ(a.ris.MaxLivelliCedimento, b.ris.MaxLivelliCedimento);
    for (Long i = 0; i <= a.ris.WinklerPali.limite() && i <= b.ris.WinklerPali.limite(); ++i)
        EXPECT_TRUE(a.ris.WinklerPali[i] == b.ris.WinklerPali[i]) << "pile Winkler " << i;
    EXPECT_EQ(a.ris.WinklerPali.limite(), b.ris.WinklerPali.limite());
    for (Long i = 0; i <= a.ris.RisultatiPali.limite() && i <= b.ris.RisultatiPali.limite(); ++i)
        EXPECT_TRUE(a.ris.RisultatiPali[i] == b.ris.RisultatiPali[i]) << "pile results " << i;
    EXPECT_EQ(a.ris.RisultatiPali.limite(), b.ris.RisultatiPali.limite());
    EXPECT_TRUE(a.ris == b.ris);
    EXPECT_TRUE(a.archivio == b.archivio);
    EXPECT_EQ(a.numArchivio, b.numArchivio);
    EXPECT_TRUE(a.curveA == b.curveA);
    EXPECT_TRUE(a.curveB == b.curveB);
    EXPECT_TRUE(a.puntiA == b.puntiA);
    EXPECT_TRUE(a.puntiB == b.puntiB);
    for (Long i = 0; i <= a.sezioni.limite() && i <= b.sezioni.limite(); ++i)
        EXPECT_TRUE(a.sezioni[i] == b.sezioni[i])
            << "pile section " << i << ": [" << a.sezioni[i].Nome.str() << "] [" << b.sezioni[i].Nome.str() << "] "
            << a.sezioni[i].FCCalcestruzzo << " " << b.sezioni[i].FCCalcestruzzo << " " << a.sezioni[i].MomentoManuale
            << " " << b.sezioni[i].MomentoManuale << " " << a.sezioni[i].DiametroStaffe << " " << b.sezioni[i].DiametroStaffe;
    EXPECT_EQ(a.sezioni.limite(), b.sezioni.limite());
    EXPECT_EQ(a.impostazioni, b.impostazioni);
    EXPECT_EQ(a.coeffCa, b.coeffCa);
}

class ArchivioTesto : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaMessaggi(&registro_);
        test::ProgettoVuoto(false);
    }
    void TearDown() override { ImpostaMessaggi(nullptr); }

    // The drawings folder the pile sections are looked up in: empty.
    void CartellaDisegniVuota() { Mod.CartellaDisegni = disegni_.str() + "/"; }

    std::string Componi() {
        std::string t;
        const Esito e = ComponiArchivio(t);
        EXPECT_TRUE(e.ok) << e.messaggio;
        return t;
    }
    std::string Scrivi(const std::string& nome, const std::string& contenuto) {
        return cartella_.scrivi(nome, contenuto).string();
    }
    // A project in memory that an archive read must replace or leave alone.
    void ProgettoPrecedente() {
        test::ProgettoVuoto(false);
        CartellaDisegniVuota();
        Mod.NumElementi = 1;
        Mod.Elementi.ridimensiona(1);
        Mod.Elementi[1].Tipo = "PAL";
        Mod.Elementi[1].Nome = "vecchio";
        Mod.ElencoElementiPali = {0, 1};
        Mod.NumeroElementiPali = 1;
        Mod.FlagPortanzaPali = 1;
        Mod.FlagWinklerSup = 1;
        Mod.SupNonVerificati = 9;
        Mod.PaliNonVerificati = 8;
        Mod.ArmatureDefinite = 1;
        Ris.RisultatiPali.ridimensiona(1);
        Ris.RisultatiPali[1].Elemento = 1;
        NumPaliArchivio = 1;
        CreaCurveTrasferimento(1);
        NumPuntiCurveA[0] = 3;
        SezioniPali.ridimensiona(1);
        SezioniPali[1].Nome = "vecchio";
        Imp.CoeffCa = 0.375f;
    }

    RegistroMessaggi registro_;
    CartellaTemporanea cartella_;
    CartellaTemporanea disegni_;
};

// The project as a reopened archive gives it back: what the archive does
// not carry comes back 0, and nothing is selected.
Istantanea AttesoDopoRilettura(Istantanea s) {
    for (Long e = 1; e <= s.elementi.limite(); ++e) {
        s.elementi[e].Selezionato = 0;
        s.elementi[e].DatoPalo1 = 0;
    }
    for (Long i = 0; i <= s.ris.RisultatiPortanza.righe(); ++i)
        for (Long j = 0; j <= s.ris.RisultatiPortanza.colonne(); ++j) s.ris.RisultatiPortanza(i, j).Coefficienti = {};
    s.corrente = s.numElementi;
    return s;
}

TEST_F(ArchivioTesto, SavedProjectComesBackFieldByField) {
    test::ProgettoCompleto();
    CartellaDisegniVuota();
    // Values the archive does not carry, or resets, set to something else.
    Mod.Elementi[1].Selezionato = 1;
    Mod.Elementi[4].DatoPalo1 = 4;
    Ris.RisultatiPortanza(1, 1).Coefficienti[3] = 2.5f;
    SezioniPali[1].DiametroStaffe = 1.2f;
    Mod.ElementoCorrente = 2;
    const std::string percorso = Scrivi("progetto.vtr", Componi());
    const Istantanea prima = Istantanea::Prendi();

    ProgettoPrecedente();
    EsitoArchivio esito;
    LeggiArchivio(percorso, esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    EXPECT_EQ(esito.stato, "");
    EXPECT_EQ(esito.versione, 20);
    EXPECT_TRUE(registro_.messaggi.empty());
    ConfrontaIstantanee(Istantanea::Prendi(), AttesoDopoRilettura(prima));
    EXPECT_EQ(Mod.ElementoCorrente, 5);
    for (Long e = 1; e <= 5; ++e) EXPECT_EQ(Mod.Elementi[e].Selezionato, 0);
    EXPECT_EQ(Mod.ElencoElementiPali, (std::vector<Long>{0, 4, 5})) << "the new model's piles only";
    EXPECT_TRUE(ProfiloWinklerCompleto(Ris.WinklerPali[1]));
    EXPECT_TRUE(ProfiloWinklerCompleto(Ris.WinklerPali[2]));
}

// An archive saved while a beam's extent held two corners of its rectangle
// (nodes (0, 0) and (600, 0), B 100, extent (0, -50)-(600, 50)) opens with
// the beam along its nodes, and is saved again with that axis.
TEST_F(ArchivioTesto, BeamSavedWithTheCornersOfItsRectangleComesBackAlongItsNodes) {
    test::ProgettoCompleto();
    CartellaDisegniVuota();
    Elemento& t = Mod.Elementi[1];
    t.X1 = 0;
    t.Y1 = 0;
    t.X2 = 600;
    t.Y2 = 0;
    t.B = 100;
    t.Ingombro = {0, -50, 600, 50};
    const std::string percorso = Scrivi("angoli.vtr", Componi());

    ProgettoPrecedente();
    EsitoArchivio esito;
    LeggiArchivioBin(percorso, esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    EXPECT_EQ(Mod.Elementi[1].Ingombro, (std::array<double, 4>{0, 0, 600, 0}));
    const std::string risalvato = Componi();

    // The archive saved now holds the axis itself (read without the steps
    // that follow a load), and reads back unchanged.
    ProgettoPrecedente();
    LeggiArchivio(Scrivi("asse.vtr", risalvato), esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    EXPECT_EQ(Mod.Elementi[1].Ingombro, (std::array<double, 4>{0, 0, 600, 0}));
    ProgettoPrecedente();
    LeggiArchivioBin(Scrivi("asse.vtr", risalvato), esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    EXPECT_EQ(Componi(), risalvato);
}

// Large tables (elements, bearing rows, settlement points) are composed in
// blocks on several threads: the archive is the same byte for byte whatever
// the number of threads, and a record that cannot be written fails the
// composition with the message of the first such record, as one thread does.
TEST_F(ArchivioTesto, ArchiveIsTheSameWhateverTheComposingThreads) {
    test::ProgettoCompleto();
    const Long copie = 1700;  // several blocks of every large table
    const Long base = Mod.NumElementi;
    const Integer mc = Mod.MaxCombElemento;
    Mod.Elementi.ridimensionaConservando(base + copie);
    Mod.CombElementi.ridimensionaConservando(base + copie, mc);
    Ris.RisultatiPortanza.ridimensionaConservando(base + copie, mc);
    const Long punti = Ris.PuntiCedimento.limite();
    Ris.PuntiCedimento.ridimensionaConservando(punti + copie);
    for (Long k = 1; k <= copie; ++k) {
        const Long e = base + k, da = 1 + k % 3;  // a beam, a plinth or a mat element
        Mod.Elementi[e] = Mod.Elementi[da];
        Mod.Elementi[e].Numero = static_cast<Long>(1000 + k);
        Mod.Elementi[e].QuotaBase = test::Q(static_cast<int>(k));
        for (Long c = 1; c <= mc; ++c) {
            Mod.CombElementi(e, c) = Mod.CombElementi(da, c);
            Mod.CombElementi(e, c).N -= test::Q(static_cast<int>(k % 97));
            Ris.RisultatiPortanza(e, c) = Ris.RisultatiPortanza(da, c);
            Ris.RisultatiPortanza(e, c).Qlim += test::Q(static_cast<int>(k));
        }
        Ris.PuntiCedimento[punti + k] = Ris.PuntiCedimento[1 + k % punti];
        Ris.PuntiCedimento[punti + k].Indice = punti + k;
    }
    Mod.NumElementi = base + copie;

    ImpostaThreadComposizione(1);
    const std::string uno = Componi();
    ASSERT_GT(uno.size(), 1000000u);
    for (const unsigned thread : {2u, 3u, 8u}) {
        ImpostaThreadComposizione(thread);
        EXPECT_TRUE(Componi() == uno) << thread << " threads";
    }

    // Two elements that cannot be written, in different blocks: the first
    // one is named.
    for (const Long e : {base + 1200, base + 1650}) {
        Mod.Elementi[e].NumStazioni = 5;
        Mod.Elementi[e].Stazioni.clear();
    }
    for (const unsigned thread : {1u, 4u}) {
        ImpostaThreadComposizione(thread);
        std::string t;
        const Esito e = ComponiArchivio(t);
        EXPECT_FALSE(e.ok) << thread;
        EXPECT_NE(e.messaggio.find("elemento " + std::to_string(base + 1200) + ":"), std::string::npos)
            << thread << ": " << e.messaggio;
        EXPECT_TRUE(t.empty());
    }
    ImpostaThreadComposizione(0);
}

// Writing the macro-mats as a load rebuilds them (from the actions, areas and
// node coordinates at their stored decimals) leaves the model in memory bit
// for bit as it was, whether the action table has the shape a load gives it
// or a wider one.
TEST_F(ArchivioTesto, SavingLeavesTheModelAsItWas) {
    const auto vecchio = Serv().ElencaMacroPlatee;
    Serv().ElencaMacroPlatee = [] { ElencaMacroPlatee(); };
    for (const bool piuLarga : {false, true}) {
        test::ProgettoCompleto();
        CartellaDisegniVuota();
        if (piuLarga) Mod.CombElementi.ridimensionaConservando(Mod.CombElementi.righe(), Mod.MaxCombElemento + 2);
        for (Long j = 1; j <= Mod.MaxCombElemento; ++j) {
            Mod.CombElementi(3, j).N = -1.23456789f * static_cast<Single>(j);
            Mod.CombElementi(3, j).TL = 0.000000123f;
        }
        Mod.Elementi[3].Area = 1234.56789f;
        const Matrice<CombElemento> azioni = Mod.CombElementi;
        const Vettore<NodoPlatea> nodi = Mod.NodiPlatee;
        const Single area = Mod.Elementi[3].Area;
        const Vettore<MacroPlatea> macro = Mod.MacroPlatee;
        const Matrice<CombElemento> azioniMacro = Mod.CombMacroPlatee;
        Componi();
        EXPECT_TRUE(Mod.CombElementi == azioni) << "wider table: " << piuLarga;
        EXPECT_TRUE(Mod.NodiPlatee == nodi) << "wider table: " << piuLarga;
        EXPECT_EQ(std::memcmp(&Mod.Elementi[3].Area, &area, sizeof area), 0) << "wider table: " << piuLarga;
        EXPECT_TRUE(Mod.MacroPlatee == macro) << "wider table: " << piuLarga;
        EXPECT_TRUE(Mod.CombMacroPlatee == azioniMacro) << "wider table: " << piuLarga;
    }
    Serv().ElencaMacroPlatee = vecchio;
}

// Values that are not exact at their decimals come back within them.
TEST_F(ArchivioTesto, RealsComeBackWithinTheirDecimals) {
    test::ProgettoCompleto();
    CartellaDisegniVuota();
    struct Caso {
        const char* nome;
        std::function<Single&()> campo;
        Single valore;
        double tolleranza;
    };
    const std::vector<Caso> casi = {
        {"QuotaBase (R6)", []() -> Single& { return Mod.Elementi[1].QuotaBase; }, 123.4567891f, 5e-6 + 1e-5},
        {"RapportoPortanza (R5)", []() -> Single& { return Mod.Elementi[1].RapportoPortanza; }, 0.1234567f, 5e-6},
        {"Qlim (R6)", []() -> Single& { return Ris.RisultatiPortanza(1, 1).Qlim; }, -0.0000004f, 5e-7},
        {"curve point (R5)", []() -> Single& { return CurveTrasferimentoA(0, 1).Carico; }, 1234.567891f, 5e-6 + 1e-4},
        // 14 characters: fills its print zone, the next item still follows a blank.
        {"curve settlement filling its zone (R5)", []() -> Single& { return CurveTrasferimentoA(0, 2).Cedimento; },
         12345678.0f, 0},
        {"section cover (R2)", []() -> Single& { return SezioniPali[1].Copriferro; }, 3.14159f, 5e-3},
        {"pile Winkler depth (R6)", []() -> Single& { return Ris.WinklerPali[1].Profondita[5]; }, 1.0000005f, 1e-6},
    };
    for (const Caso& c : casi) c.campo() = c.valore;
    const std::string percorso = Scrivi("decimali.vtr", Componi());
    ProgettoPrecedente();
    EsitoArchivio esito;
    LeggiArchivio(percorso, esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    for (const Caso& c : casi) EXPECT_NEAR(c.campo(), c.valore, c.tolleranza) << c.nome;
}

// The index of the line `marca` (a failure and 0 when there is none).
std::size_t Trova(const std::vector<std::string>& righe, const std::string& marca) {
    for (std::size_t i = 0; i < righe.size(); ++i)
        if (righe[i] == marca) return i;
    ADD_FAILURE() << "marker missing: " << marca;
    return 0;
}

TEST_F(ArchivioTesto, EmptyProjectWritesEveryMarkerAndNothingElse) {
    Mod.FlagCombPortanza[0] = 0;
    Mod.FlagCombCedimenti[0] = -1;
    const auto righe = Righe(Componi());
    ASSERT_GT(righe.size(), 40u);
    EXPECT_EQ(righe.front(), "VERSIONE 20");
    const std::size_t i = Trova(righe, "STRATIGRAFIE Fine");
    ASSERT_GT(i, 0u);
    EXPECT_EQ(righe[i + 1], ZoneStampa({" 0 ", "-1 "})) << "slots in 14-column zones";
    const std::vector<std::string> coda(righe.begin() + static_cast<long>(i) + 18, righe.end());
    const std::string riga0Nome(40, ' ');
    const std::vector<std::string> attesa = {
        ZoneStampa({" 0 ", " 0 "}),  // SupNonVerificati, PaliNonVerificati
        "SALVATAGGIO DATI ELEMENTI Inizio",
        ZoneStampa({" 0 ", " 0 "}),
        "Nodi platee inizio", " 0 ", "Nodi platee fine",
        "FLAG RISULTATI ELABORAZIONE Inizio", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ",
        "FLAG RISULTATI ELABORAZIONE Fine",
        "RISULTATI WINKLER SUP Inizio", "RISULTATI WINKLER SUP Fine",
        "RISULTATI PORTANZA SUP Inizio", "RISULTATI PORTANZA SUP Fine",
        "RISULTATI CEDIMENTI SUP Inizio", "RISULTATI CEDIMENTI SUP Fine",
        "RISULTATI WINKLER PRO Inizio", "RISULTATI WINKLER PRO Fine",
        "RISULTATI PORTANZA E CEDIM. PRO Inizio", "RISULTATI PORTANZA E CEDIM. PRO Fine",
        "Archivio pali", " 0 ", "Fine Archivio pali",
        "INIZIO CARATTERISTICHE PALI", " 0 ",
        riga0Nome, ZoneStampa({" 0 ", " 0 ", " 0 "}), ZoneStampa({" 0 ", " 0 "}), ZoneStampa({"0.00", "0.00"}), "0.00",
        ZoneStampa({"0.00", "0.00", "0.00"}), ZoneStampa({"0.00", "0.00"}),
        "FINE CARATTERISTICHE PALI",
        "PROFILI WINKLER PALI Inizio", " 0 ", "PROFILI WINKLER PALI Fine",
        "STAFFE SEZIONI PALI Inizio", " 0 ", "STAFFE SEZIONI PALI Fine"};
    EXPECT_EQ(coda, attesa);
    const std::string t = Componi();
    EXPECT_EQ(t.substr(t.size() - 2), "\r\n");
    EXPECT_EQ(t.find("\r\n\r\n\r\n"), std::string::npos);
}

TEST_F(ArchivioTesto, ItemsAreWrittenAsTheLayoutAsks) {
    test::ProgettoCompleto();
    Mod.Elementi[3].Nome = "a\rb\nc\td";  // control characters cannot break the line structure
    const std::string t = Componi();
    const auto righe = Righe(t);
    const std::size_t el = Trova(righe, "SALVATAGGIO DATI ELEMENTI Inizio");
    // Element 1 starts after the count line; its record is fixed up to the
    // station count (item 68).
    EXPECT_EQ(righe[el + 1], ZoneStampa({" 5 ", " 3 "}));
    const std::size_t e1 = el + 2;
    EXPECT_EQ(righe[e1], " 11 ");
    EXPECT_EQ(righe[e1 + 1], "Trave n. 1");
    EXPECT_EQ(righe[e1 + 3], "100.250000") << "QuotaBase R6";
    EXPECT_EQ(righe[e1 + 47], "TRV") << "type trimmed";
    EXPECT_EQ(righe[e1 + 65], "Strat. A");
    EXPECT_EQ(righe[e1 + 66], "-1.000000") << "no groundwater";
    EXPECT_EQ(righe[e1 + 67], " 3 ");
    // Stations block: 3 stations x (1 + 3 columns x 3 values) = 30 lines, then
    // the action rows of column 1.
    EXPECT_EQ(righe[e1 + 68], "25.000000");
    EXPECT_EQ(righe[e1 + 68 + 30], " 111 ");
    // Closing results: CmbRapportoPaloV -1 as R5 of an Integer.
    const std::size_t chiusura = e1 + 68 + 30 + 30;
    EXPECT_EQ(righe[chiusura], "0.75000");
    EXPECT_EQ(righe[chiusura + 22], "-1.00000");
    EXPECT_EQ(righe[chiusura + 23], "1.00000");
    EXPECT_EQ(righe[chiusura + 33], "-18 ");
    EXPECT_EQ(righe[chiusura + 34], " 12 ") << "element 2 follows at once";
    EXPECT_EQ(righe[chiusura + 35], "Plinto, \"centrale\"");
    // The empty name of element 3 is an empty line; a name with control
    // characters keeps one line.
    EXPECT_NE(t.find("\r\na b c d\r\n"), std::string::npos);
    // Pile sections: the whole 40 characters of the name.
    const std::size_t s = Trova(righe, "INIZIO CARATTERISTICHE PALI");
    EXPECT_EQ(righe[s + 1], " 1 ");
    EXPECT_EQ(righe[s + 2 + 7], "PALO A" + std::string(34, ' '));
    EXPECT_EQ(righe[s + 2 + 7 + 5], ZoneStampa({"12.00", "2.00", "3.50"}));
    EXPECT_EQ(righe[s + 2 + 14], "  sezione, con virgola" + std::string(18, ' '));
    // Transfer-curve points: four R5 items in zones.
    const std::size_t a = Trova(righe, "Archivio pali");
    EXPECT_EQ(righe[a + 1], " 2 ");
    EXPECT_EQ(righe[a + 2 + 10], "300000.00000") << "EPalo R5";
    EXPECT_EQ(righe[a + 2 + 11], "0.002500") << "PesoPalo R6";
    EXPECT_EQ(righe[a + 2 + 12], " 2 ");
}

// --- Failures of a read ----------------------------------------------------------

TEST_F(ArchivioTesto, LaterVersionIsRefusedWithoutReadingAnything) {
    test::ProgettoCompleto();
    auto righe = Righe(Componi());
    righe[0] = "VERSIONE 21";
    const std::string percorso = Scrivi("v21.vtr", Unisci(righe));
    ProgettoPrecedente();
    const Istantanea prima = Istantanea::Prendi();
    EsitoArchivio esito;
    LeggiArchivio(percorso, esito);
    EXPECT_EQ(esito.esito, EsitoLetturaArchivio::Rifiutato);
    EXPECT_TRUE(esito.versioneSuccessiva);
    EXPECT_EQ(esito.stato, kStatoNonCompatibile);
    EXPECT_EQ(esito.versione, 21);
    EXPECT_NE(esito.messaggio.find(percorso), std::string::npos);
    EXPECT_NE(esito.messaggio.find("riga 1"), std::string::npos);
    ConfrontaIstantanee(Istantanea::Prendi(), prima);
}

struct Guasto {
    const char* nome;
    std::function<void(std::vector<std::string>&)> modifica;
    EsitoLetturaArchivio esito;
};

TEST_F(ArchivioTesto, DamagedArchivesAreRefusedOrLoseOnlyTheirResults) {
    test::ProgettoCompleto();
    const auto originale = Righe(Componi());
    const Vettore<NodoPlatea> originaleNodi = Mod.NodiPlatee;
    const auto dopo = [](const char* marca, std::size_t passo, std::string testo) {
        return [=](std::vector<std::string>& r) { r.at(Trova(r, marca) + passo) = testo; };
    };
    const auto tronca = [](const char* marca, std::size_t passo) {
        return [=](std::vector<std::string>& r) { r.resize(Trova(r, marca) + passo); };
    };
    using E = EsitoLetturaArchivio;
    const std::vector<Guasto> guasti = {
        {"empty file", [](auto& r) { r.clear(); }, E::Rifiutato},
        {"short head", [](auto& r) { r[0] = "VERS"; }, E::Rifiutato},
        {"version 5 text", [](auto& r) { r[0] = "VERSIONE 5"; }, E::Rifiutato},
        {"element count beyond the file", dopo("SALVATAGGIO DATI ELEMENTI Inizio", 1, " 2000000000   3 "),
         E::Rifiutato},
        {"negative element count", dopo("SALVATAGGIO DATI ELEMENTI Inizio", 1, "-1 " "           3 "), E::Rifiutato},
        {"combination columns beyond 16 bits", dopo("SALVATAGGIO DATI ELEMENTI Inizio", 1, " 5            " " 40000 "),
         E::Rifiutato},
        {"malformed number in an element", dopo("SALVATAGGIO DATI ELEMENTI Inizio", 5, "1.2.3"), E::Rifiutato},
        {"station count beyond the file", dopo("SALVATAGGIO DATI ELEMENTI Inizio", 69, " 99999999 "), E::Rifiutato},
        {"end inside the elements", tronca("SALVATAGGIO DATI ELEMENTI Inizio", 80), E::Rifiutato},
        {"end inside the mat nodes", tronca("Nodi platee inizio", 5), E::Rifiutato},
        {"mat node count beyond the file", dopo("Nodi platee inizio", 1, " 1000000 "), E::Rifiutato},
        {"end before the close of the mat nodes", tronca("Nodi platee fine", 0), E::Rifiutato},
        {"end inside the results", tronca("RISULTATI CEDIMENTI SUP Inizio", 20), E::RisultatiScartati},
        {"502 archive piles", dopo("Archivio pali", 1, " 502 "), E::RisultatiScartati},
        {"curve of 202 points", dopo("Archivio pali", 16, " 202 "), E::RisultatiScartati},
        {"negative curve count", dopo("Archivio pali", 16, "-3 "), E::RisultatiScartati},
        {"settlement pressures of another combination count",
         [](auto& r) {
             // The first point's CaricoNetto count: after its fixed head and arrays.
             const std::size_t p = Trova(r, "RISULTATI CEDIMENTI SUP Inizio");
             std::size_t i = p;
             while (r.at(i) != " 3 " || r.at(i + 1) != "125.000000") ++i;  // Quote of point 1: count 3, 125
             r.at(i + 4) = " 7 ";
         },
         E::RisultatiScartati},
        {"text in a pile result count", dopo("RISULTATI PORTANZA E CEDIM. PRO Inizio", 1, "due"), E::RisultatiScartati},
        {"layer of 1500000000 cm", dopo("Sondaggio S1, via Roma", 6, "1500000000.00000000"), E::Rifiutato},
        {"water table of 1500000000 cm", dopo("Sondaggio S1, via Roma", 1, "1500000000.00000000"), E::Rifiutato},
        {"end inside the pile sections", tronca("INIZIO CARATTERISTICHE PALI", 6), E::RisultatiScartati},
        {"unknown section after the pile sections", dopo("PROFILI WINKLER PALI Inizio", 0, "ALTRO"),
         E::RisultatiScartati},
        {"profile with more points than its result", dopo("PROFILI WINKLER PALI Inizio", 2, " 7 "),
         E::RisultatiScartati},
        {"end inside the stirrups", tronca("STAFFE SEZIONI PALI Inizio", 2), E::RisultatiScartati},
        {"stirrups of another section count", dopo("STAFFE SEZIONI PALI Inizio", 1, " 3 "), E::RisultatiScartati},
        {"malformed stirrup diameter", dopo("STAFFE SEZIONI PALI Inizio", 2, "1,x"), E::RisultatiScartati},
        {"unknown section after the profiles", dopo("STAFFE SEZIONI PALI Inizio", 0, "ALTRO"), E::RisultatiScartati},
        {"settlement combinations beyond their list",
         [](auto& r) {
             const std::size_t p = Trova(r, "RISULTATI CEDIMENTI SUP Inizio");
             std::size_t i = p;
             while (r.at(i).find("           ") == std::string::npos) ++i;  // the points line: p, combinations, counter
             r.at(i) = " 1            2000000000    1 ";
         },
         E::RisultatiScartati},
    };
    for (const Guasto& g : guasti) {
        SCOPED_TRACE(g.nome);
        auto righe = originale;
        g.modifica(righe);
        const std::string percorso = Scrivi("guasto.vtr", Unisci(righe));
        ProgettoPrecedente();
        const Istantanea prima = Istantanea::Prendi();
        registro_.messaggi.clear();
        EsitoArchivio esito;
        LeggiArchivio(percorso, esito);
        EXPECT_EQ(esito.esito, g.esito) << esito.messaggio;
        EXPECT_TRUE(registro_.messaggi.empty()) << "the caller shows the message";
        EXPECT_NE(esito.messaggio.find(percorso), std::string::npos) << esito.messaggio;
        EXPECT_NE(esito.messaggio.find("Parte dell'archivio non leggibile: "), std::string::npos) << esito.messaggio;
        if (g.esito == E::Rifiutato) {
            EXPECT_EQ(esito.stato, "");
            EXPECT_EQ(esito.messaggio.rfind(TestoDatiCorrotti(), 0), 0u) << esito.messaggio;
            ConfrontaIstantanee(Istantanea::Prendi(), prima);
        } else {
            // Damaged, not older: the status says the model was read whole.
            EXPECT_EQ(esito.stato, kStatoDatiSuperati);
            EXPECT_TRUE(esito.Danneggiato());
            EXPECT_EQ(esito.messaggio.rfind("Archivio danneggiato: ", 0), 0u) << esito.messaggio;
            EXPECT_GT(esito.riga, 0);
            EXPECT_NE(esito.messaggio.find("riga " + std::to_string(esito.riga)), std::string::npos);
            EXPECT_TRUE(Mod.NodiPlatee == originaleNodi) << "the mat nodes are part of the model";
            EXPECT_EQ(Mod.NumElementi, 5);
            EXPECT_EQ(Mod.Elementi[2].Nome.rifilato(), "Plinto, \"centrale\"");
            EXPECT_EQ(Mod.FlagWinklerSup + Mod.FlagPortanzaSup + Mod.FlagCedimentiSup + Mod.FlagWinklerPali +
                          Mod.FlagPortanzaPali + Mod.FlagCedimentiPali,
                      0);
            EXPECT_TRUE(Ris == Risultati{});
            EXPECT_EQ(NumPaliArchivio, 0);
            EXPECT_EQ(NumPuntiCurveA.limite(), -1);
            EXPECT_EQ(Mod.ElencoElementiPali, (std::vector<Long>{0, 4, 5}));
            ASSERT_EQ(SezioniPali.limite(), 2) << "sections for the new pile elements";
            EXPECT_EQ(SezioniPali[1].NumeroElemento, Mod.Elementi[4].Numero);
            // A failure after the pile sections keeps them as read; before
            // them they are built again from the elements, and the message
            // says so.
            const bool dopoSezioni = std::string(g.nome).find("stirrup") != std::string::npos ||
                                     std::string(g.nome).find("profile") != std::string::npos ||
                                     std::string(g.nome) == "unknown section after the pile sections";
            const bool ricostruite = esito.messaggio.find("sezioni dei pali ricostruite") != std::string::npos;
            EXPECT_EQ(ricostruite, !dopoSezioni) << esito.messaggio;
            EXPECT_EQ(Mod.ArmatureDefinite, dopoSezioni ? 1 : 0);
            EXPECT_EQ(SezioniPali[1].Stato, dopoSezioni ? kSezioneAssegnata : kSezioneNonAssegnata);
            EXPECT_EQ(Mod.SupNonVerificati, 2) << "read before the failure";
        }
    }
}

// A value the reader refuses is named by the line it stands on, whatever was
// read after it: the head, the counts, the ranges and the markers of the
// sections, each edited on its own line of a composed archive.
TEST_F(ArchivioTesto, RefusedValueIsNamedByItsOwnLine) {
    test::ProgettoCompleto();
    const auto originale = Righe(Componi());
    struct Caso {
        const char* marca;  // the line edited is `passo` lines after this one (nullptr: the first line)
        std::size_t passo;
        const char* testo;
        const char* attesa;  // the description after "riga N: " holds it
    } casi[] = {
        {nullptr, 0, "VERS", "intestazione dell'archivio non valida"},
        {nullptr, 0, "VERSIONE 5", "versione 5 non leggibile come archivio di testo"},
        {"SALVATAGGIO DATI ELEMENTI Inizio", 1, "-1            3 ", "conteggio negativo (-1)"},
        {"SALVATAGGIO DATI ELEMENTI Inizio", 1, " 5             40000 ", "\"40000\" fuori dai limiti"},
        {"SALVATAGGIO DATI ELEMENTI Inizio", 69, " 99999999 ", "conteggio 99999999 oltre"},
        {"Sondaggio S1, via Roma", 1, "1500000000.00000000", "quota della falda fuori dai limiti fisici (1500000000"},
        {"Sondaggio S1, via Roma", 6, "1500000000.00000000",
         "spessore dello strato fuori dai limiti fisici (1500000000"},
        {"Nodi platee inizio", 1, " 1000000 ", "conteggio 1000000 oltre"},
        {"Archivio pali", 1, " 502 ", "conteggio 502 oltre"},
        {"Archivio pali", 16, " 202 ", "conteggio 202 oltre"},
        {"RISULTATI PORTANZA E CEDIM. PRO Inizio", 1, "due", "\"due\" non è un valore numerico"},
        {"PROFILI WINKLER PALI Inizio", 0, "ALTRO",
         "sezione inattesa dopo le caratteristiche dei pali: \"ALTRO\""},
        {"PROFILI WINKLER PALI Inizio", 1, " 7 ", "profili Winkler dei pali: 7 voci invece di "},
        {"PROFILI WINKLER PALI Inizio", 2, " 7 ", "profilo Winkler 1: 7 punti oltre i "},
    };
    for (const Caso& c : casi) {
        const std::size_t indice = (c.marca != nullptr ? Trova(originale, c.marca) : 0) + c.passo;
        SCOPED_TRACE(std::string(c.marca != nullptr ? c.marca : "head") + " + " + std::to_string(c.passo));
        auto righe = originale;
        righe.at(indice) = c.testo;
        const std::string percorso = Scrivi("valore.vtr", Unisci(righe));
        ProgettoPrecedente();
        EsitoArchivio esito;
        LeggiArchivio(percorso, esito);
        EXPECT_NE(esito.esito, EsitoLetturaArchivio::Completo);
        EXPECT_EQ(esito.riga, static_cast<long>(indice) + 1) << esito.messaggio;
        const std::string luogo = percorso + ", riga " + std::to_string(indice + 1) + ": ";
        const std::size_t p = esito.messaggio.find(luogo);
        ASSERT_NE(p, std::string::npos) << esito.messaggio;
        EXPECT_NE(esito.messaggio.find(c.attesa, p + luogo.size()), std::string::npos) << esito.messaggio;
    }
}

// The archive read from its bytes in place: lines ended by LF or CR alone
// read as CR LF does, giving back the same archive byte for byte; a real
// spoilt after its digits is refused by its own line with the reader's
// message (before the nodes the project stays, after them the model is kept
// and the results dropped).
TEST_F(ArchivioTesto, ArchiveReadInPlaceWhateverItsLineEnds) {
    test::ProgettoCompleto();
    CartellaDisegniVuota();
    const std::string originale = Componi();
    const auto righe = Righe(originale);
    struct Caso {
        const char* nome;
        std::string fine;      // the line end written
        const char* marca;     // a real after this line is spoilt (nullptr: none)
        EsitoLetturaArchivio esito;
    } casi[] = {
        {"CR LF", "\r\n", nullptr, EsitoLetturaArchivio::Completo},
        {"LF", "\n", nullptr, EsitoLetturaArchivio::Completo},
        {"CR", "\r", nullptr, EsitoLetturaArchivio::Completo},
        {"real of an element", "\r\n", "SALVATAGGIO DATI ELEMENTI Inizio", EsitoLetturaArchivio::Rifiutato},
        {"real of a bearing result", "\n", "RISULTATI PORTANZA SUP Inizio", EsitoLetturaArchivio::RisultatiScartati},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto modificate = righe;
        std::size_t guasta = 0;
        std::string valore;
        if (c.marca != nullptr) {
            guasta = Trova(modificate, c.marca) + 1;
            while (!std::regex_match(modificate.at(guasta), std::regex("-?[0-9]+\\.[0-9]+"))) ++guasta;
            valore = modificate.at(guasta) + "x";
            modificate.at(guasta) = valore;
        }
        std::string testo;
        for (const std::string& r : modificate) testo += r + c.fine;
        const std::string percorso = Scrivi("fini.vtr", testo);
        ProgettoPrecedente();
        EsitoArchivio esito;
        LeggiArchivio(percorso, esito);
        EXPECT_EQ(esito.esito, c.esito) << esito.messaggio;
        if (c.marca == nullptr) {
            EXPECT_EQ(Componi(), originale);
            continue;
        }
        EXPECT_EQ(esito.riga, static_cast<long>(guasta) + 1);
        EXPECT_NE(esito.messaggio.find(percorso + ", riga " + std::to_string(guasta + 1) + ": \"" + valore +
                                       "\" non è un valore numerico (reale)"),
                  std::string::npos)
            << esito.messaggio;
    }
}

// A value outside its physical range is refused by the line it stands on;
// the deepest real value is kept.
TEST_F(ArchivioTesto, LayerOutsideItsPhysicalRangeIsRefusedByItsLine) {
    test::ProgettoCompleto();
    auto righe = Righe(Componi());
    const std::size_t spessore = Trova(righe, "Sondaggio S1, via Roma") + 6;
    ASSERT_EQ(righe.at(spessore), "300.00000000");
    for (const char* valore : {"1500000000.00000000", "5000.00000000"}) {
        SCOPED_TRACE(valore);
        righe.at(spessore) = valore;
        const std::string percorso = Scrivi("strato.vtr", Unisci(righe));
        ProgettoPrecedente();
        EsitoArchivio esito;
        LeggiArchivio(percorso, esito);
        if (std::string(valore) == "5000.00000000") {
            EXPECT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
            EXPECT_EQ(Mod.Strati(1, 1).Spessore, 5000);
            continue;
        }
        EXPECT_EQ(esito.esito, EsitoLetturaArchivio::Rifiutato);
        EXPECT_NE(esito.messaggio.find(percorso + ", riga " + std::to_string(spessore + 1) + ": "), std::string::npos)
            << esito.messaggio;
        EXPECT_NE(esito.messaggio.find("spessore dello strato fuori dai limiti fisici (1500000000"), std::string::npos)
            << esito.messaggio;
    }
}

// The diameter of a pile element (a single pile or a cap) outside its range
// is refused by the line it stands on and the project in memory stays; 0 (a
// diameter not given) and the thinnest real pile are kept, and an element
// without piles carries no pile diameter to check.
TEST_F(ArchivioTesto, PileDiameterOutsideItsRangeIsRefusedByItsLine) {
    struct Caso {
        Long elemento;
        const char* valore;
        bool ammesso;
    } casi[] = {
        {5, "0.50000000", false}, {5, "-60.00000000", false}, {4, "4.99000000", false},
        {5, "1000000.00000000", false}, {5, "0.00000000", true}, {4, "5.00000000", true},
        {1, "0.50000000", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.elemento) + ": " + c.valore);
        test::ProgettoCompleto();
        Mod.Elementi[c.elemento].DiametroPalo = 61.25f;
        auto righe = Righe(Componi());
        ASSERT_EQ(std::count(righe.begin(), righe.end(), "61.250000"), 1);
        const std::size_t riga = Trova(righe, "61.250000");
        righe.at(riga) = c.valore;
        const std::string percorso = Scrivi("diametro.vtr", Unisci(righe));
        ProgettoPrecedente();
        EsitoArchivio esito;
        LeggiArchivio(percorso, esito);
        if (c.ammesso) {
            EXPECT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
            EXPECT_EQ(Mod.Elementi[c.elemento].DiametroPalo, std::stof(c.valore));
            continue;
        }
        EXPECT_EQ(esito.esito, EsitoLetturaArchivio::Rifiutato);
        EXPECT_NE(esito.messaggio.find(percorso + ", riga " + std::to_string(riga + 1) + ": diametro del palo fuori "
                                                                                          "dai limiti fisici ("),
                  std::string::npos)
            << esito.messaggio;
        EXPECT_EQ(Mod.NumElementi, 1);
        EXPECT_EQ(Mod.Elementi[1].Nome.rifilato(), "vecchio");
    }
}

TEST_F(ArchivioTesto, ArchiveWithoutFullProfilesKeepsOnlyWhatItCarries) {
    test::ProgettoCompleto();
    auto righe = Righe(Componi());
    righe.resize(Trova(righe, "PROFILI WINKLER PALI Inizio"));  // an archive of an earlier writer
    const std::string percorso = Scrivi("senza_profili.vtr", Unisci(righe));
    ProgettoPrecedente();
    EsitoArchivio esito;
    LeggiArchivio(percorso, esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    const WinklerPalo& quattro = Ris.WinklerPali[1];  // 4 piles, 6 points
    EXPECT_EQ(quattro.NumPunti, 6);
    EXPECT_EQ(quattro.Profondita.limite(), 4);
    EXPECT_EQ(quattro.KOrizzontale[4], test::Q(17));
    EXPECT_FALSE(ProfiloWinklerCompleto(quattro));
    const WinklerPalo& uno = Ris.WinklerPali[2];  // 1 pile, 12 points
    EXPECT_EQ(uno.NumPunti, 12);
    EXPECT_EQ(uno.KVerticaleFusto.limite(), 1);
    EXPECT_FALSE(ProfiloWinklerCompleto(uno));

    // Saved again, a profile that was not kept stays not kept: its section
    // carries the points held, never a zero-padded whole profile.
    const std::string a = Componi();
    const std::string percorsoA = Scrivi("ripreso.vtr", a);
    ProgettoPrecedente();
    LeggiArchivio(percorsoA, esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    EXPECT_FALSE(ProfiloWinklerCompleto(Ris.WinklerPali[1]));
    EXPECT_FALSE(ProfiloWinklerCompleto(Ris.WinklerPali[2]));
    EXPECT_EQ(Ris.WinklerPali[1].Profondita.limite(), 4);
    EXPECT_EQ(Ris.WinklerPali[1].KOrizzontale[4], test::Q(17));
    EXPECT_EQ(Componi(), a) << "byte for byte on the second save";

    // Nor is "wink.geo" written from it: the structural program would get
    // the points held and nothing below. The old file stays; the message
    // names the file and asks for the pile Winkler run, in either language.
    const std::string wink = Scrivi("wink.geo", "precedente\r\n");
    for (const Integer lingua : {0, 1}) {
        Mod.LinguaInglese = lingua;
        const Esito e = ScriviWinkGeo(wink);
        EXPECT_FALSE(e.ok);
        EXPECT_NE(e.messaggio.find(wink), std::string::npos) << e.messaggio;
        EXPECT_NE(e.messaggio.find(lingua ? "not written" : "file non scritto"), std::string::npos) << e.messaggio;
        EXPECT_NE(e.messaggio.find(lingua ? "run the pile Winkler calculation again"
                                          : "eseguire di nuovo il calcolo Winkler dei pali"),
                  std::string::npos)
            << e.messaggio;
        EXPECT_EQ(cartella_.leggi("wink.geo"), "precedente\r\n");
    }
    Mod.LinguaInglese = 0;

    // From the whole profiles the file is written.
    test::ProgettoCompleto();
    LeggiArchivio(Scrivi("completo.vtr", Componi()), esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    EXPECT_TRUE(ScriviWinkGeo(wink).ok);
    EXPECT_NE(cartella_.leggi("wink.geo"), "precedente\r\n");
}

TEST_F(ArchivioTesto, WriterFillsMissingDepthPointsAndRefusesMissingTables) {
    test::ProgettoCompleto();
    // A depth array shorter than the pile count: the entries it lacks are
    // written as 0 and come back as 0, the others as they were.
    Ris.WinklerPali[1].Profondita.ridimensionaConservando(2);
    std::string t;
    ASSERT_TRUE(ComponiArchivio(t).ok);
    ProgettoPrecedente();
    EsitoArchivio esito;
    LeggiArchivio(Scrivi("profondita_corte.vtr", t), esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    const Vettore<Single>& profondita = Ris.WinklerPali[1].Profondita;
    ASSERT_EQ(profondita.limite(), 4);
    EXPECT_EQ(profondita[1], test::Q(5));
    EXPECT_EQ(profondita[2], test::Q(9));
    EXPECT_EQ(profondita[3], 0);
    EXPECT_EQ(profondita[4], 0);
    struct Caso {
        const char* nome;
        std::function<void()> guasta;
    };
    const std::vector<Caso> casi = {
        {"bearing table never created", [] { Ris.RisultatiPortanza = {}; }},
        {"pile array shorter than its settlements", [] { Ris.RisultatiPali[1].Pali[2].MomentoUltimo.ridimensiona(1); }},
        {"settlement points of different combination counts",
         [] { Ris.PuntiCedimento[1].CaricoNetto.ridimensionaConservando(Mod.NumCmbCedimenti + 1, 1); }},
        {"pile Winkler profile missing", [] { Ris.WinklerPali[1].ProfiliK.ridimensiona(2); }},
        {"Winkler table with 40000 entries", [] { Ris.RisultatiWinkler.ridimensiona(40000); }},
        {"curve count beyond its table", [] { NumPuntiCurveA[0] = 250; }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::ProgettoCompleto();
        c.guasta();
        std::string testo = "prima";
        const Esito e = ComponiArchivio(testo);
        EXPECT_FALSE(e.ok);
        EXPECT_FALSE(e.messaggio.empty());
        EXPECT_EQ(testo, "prima");
    }
}

// The combination slots changed after the settlement run (or an old binary
// archive converted without them): the settlement results are written with
// the combination count they were computed with and come back whole.
TEST_F(ArchivioTesto, SettlementResultsKeepTheirOwnCombinationCount) {
    test::ProgettoCompleto();
    const Long calcolate = Ris.PuntiCedimento[1].CaricoNetto.righe();
    const Single pressione = Ris.PuntiCedimento[2].CaricoNetto(calcolate, 1);
    for (const Long attuale : {Long{0}, calcolate + 3}) {
        SCOPED_TRACE(attuale);
        test::ProgettoCompleto();
        Mod.NumCmbCedimenti = attuale;
        const std::string percorso = Scrivi("slot_cambiati.vtr", Componi());
        ProgettoPrecedente();
        EsitoArchivio esito;
        LeggiArchivio(percorso, esito);
        ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
        EXPECT_EQ(Mod.FlagCedimentiSup, 1);
        EXPECT_EQ(Mod.NumCmbCedimenti, calcolate);
        EXPECT_EQ(Ris.PuntiCedimento[2].CaricoNetto(calcolate, 1), pressione);
    }
}

// Stratigraphies whose ids are not 1..n come back renumbered in file order;
// the elements and the archive piles follow them.
TEST_F(ArchivioTesto, StratigraphyReferencesFollowTheRenumbering) {
    test::ProgettoCompleto();
    ASSERT_GE(Mod.NumStratigrafie, 2);
    const Long prima = Mod.Stratigrafie[0].Id, seconda = Mod.Stratigrafie[1].Id;
    const std::string nomeSeconda = Mod.Stratigrafie[1].Nome.rifilato();
    // The second stratigraphy moved to id 7, as an old archive or a deletion leaves it.
    Mod.MaxIdStratigrafie = std::max<Long>(Mod.MaxIdStratigrafie, 7);
    Mod.Strati.ridimensionaConservando(Mod.MaxIdStratigrafie, Mod.Strati.colonne());
    Mod.TerreniArchivio.ridimensionaConservando(Mod.MaxIdStratigrafie, Mod.TerreniArchivio.colonne());
    Mod.OrigineTerreniArchivio.ridimensionaConservando(Mod.MaxIdStratigrafie, Mod.OrigineTerreniArchivio.colonne());
    for (Long k = 0; k <= Mod.Strati.colonne(); ++k) Mod.Strati(7, k) = Mod.Strati(seconda, k);
    for (Long k = 0; k <= Mod.TerreniArchivio.colonne(); ++k) {
        Mod.TerreniArchivio(7, k) = Mod.TerreniArchivio(seconda, k);
        Mod.OrigineTerreniArchivio(7, k) = Mod.OrigineTerreniArchivio(seconda, k);
    }
    Mod.Stratigrafie[1].Id = 7;
    std::vector<Long> attesi;
    for (Long e = 1; e <= Mod.NumElementi; ++e) {
        Elemento& el = Mod.Elementi[e];
        if (el.Strat.Id == seconda) el.Strat.Id = 7;
        attesi.push_back(el.Strat.Id == 7 ? 2 : el.Strat.Id == prima ? 1 : el.Strat.Id);
    }
    ArchivioPali[0].IdStratigrafia = 7;
    const std::string percorso = Scrivi("id.vtr", Componi());
    ProgettoPrecedente();
    EsitoArchivio esito;
    LeggiArchivio(percorso, esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    ASSERT_EQ(Mod.Stratigrafie[1].Id, 2);
    EXPECT_EQ(Mod.Stratigrafie[1].Nome.rifilato(), nomeSeconda);
    for (Long e = 1; e <= Mod.NumElementi; ++e) EXPECT_EQ(Mod.Elementi[e].Strat.Id, attesi[e - 1]) << e;
    EXPECT_EQ(ArchivioPali[0].IdStratigrafia, 2);
}

// An archive written elsewhere with stratigraphy ids 3 and 7: the block comes
// back as 1 and 2 and every element and archive pile follows its own
// stratigraphy; an element whose id (2) named none of them stands on the
// first, with the message that names it, and the stored results are not
// taken as done. Saved and loaded again, the links stay, without a message.
TEST_F(ArchivioTesto, ForeignStratigraphyIdsAreCarriedThroughTheRenumbering) {
    ProgettoPrecedente();
    EsitoArchivio esito;
    registro_.messaggi.clear();
    LeggiArchivio(test::PercorsoDatiArchivio("v20_id_stratigrafie_3_7.vtr"), esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    ASSERT_EQ(registro_.messaggi.size(), 1u);
    EXPECT_EQ(registro_.messaggi[0].testo,
              "I seguenti elementi indicano una stratigrafia inesistente; \xc3\xa8 stata loro assegnata la prima "
              "stratigrafia (\"Sondaggio S1, via Roma\"):\rPalo \xc3\xa0\xc3\xa8\xc3\xac\xc3\xb2\xc3\xb9 (stratigrafia 2)");
    EXPECT_EQ(registro_.messaggi[0].icona, Icona::Avviso);
    EXPECT_EQ(Mod.Elementi[5].Strat, Mod.Stratigrafie[0]);
    for (Long f : {Mod.FlagWinklerSup, Mod.FlagPortanzaSup, Mod.FlagCedimentiSup, Mod.FlagWinklerPali,
                   Mod.FlagPortanzaPali, Mod.FlagCedimentiPali})
        EXPECT_EQ(f, 0);
    ASSERT_EQ(Mod.NumStratigrafie, 2);
    EXPECT_EQ(Mod.Stratigrafie[0].Id, 1);
    EXPECT_EQ(Mod.Stratigrafie[0].Nome.rifilato(), "Sondaggio S1, via Roma");
    EXPECT_EQ(Mod.Stratigrafie[1].Id, 2);
    EXPECT_EQ(Mod.Stratigrafie[1].Nome.rifilato(), "S2");
    const std::vector<Long> attesi = {1, 2, 1, 2, 1};  // stored 3, 7, 3, 7 and 2
    auto collegamenti = [] {
        std::vector<Long> id;
        for (Long e = 1; e <= Mod.NumElementi; ++e) id.push_back(Mod.Elementi[e].Strat.Id);
        return id;
    };
    EXPECT_EQ(collegamenti(), attesi);
    ASSERT_EQ(NumPaliArchivio, 2);
    EXPECT_EQ(ArchivioPali[0].IdStratigrafia, 2);  // stored 7
    EXPECT_EQ(ArchivioPali[1].IdStratigrafia, 1);  // stored 3

    const std::string a = Componi();
    ProgettoPrecedente();
    LeggiArchivio(Scrivi("ripreso.vtr", a), esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    EXPECT_EQ(registro_.messaggi.size(), 1u);  // only the first load's
    EXPECT_EQ(collegamenti(), attesi);
    EXPECT_EQ(ArchivioPali[0].IdStratigrafia, 2);
    EXPECT_EQ(ArchivioPali[1].IdStratigrafia, 1);
    EXPECT_EQ(Componi(), a);
}

// A mat element naming node 9 of a mat with 4 nodes: the macro-mats could
// not be built from it, so the archive is refused as corrupt, named with the
// element's node line, and the project in memory stays as it was.
TEST_F(ArchivioTesto, MatElementBeyondTheMatNodesIsRefusedAsCorrupt) {
    ProgettoPrecedente();
    const Istantanea prima = Istantanea::Prendi();
    const std::string percorso = test::PercorsoDatiArchivio("v20_nodo_platea_oltre_i_nodi.vtr");
    EsitoArchivio esito;
    LeggiArchivio(percorso, esito);
    EXPECT_EQ(esito.esito, EsitoLetturaArchivio::Rifiutato);
    EXPECT_EQ(esito.riga, 619);
    EXPECT_EQ(esito.messaggio.rfind(TestoDatiCorrotti(), 0), 0u) << esito.messaggio;
    EXPECT_NE(esito.messaggio.find(percorso + ", riga 619"), std::string::npos) << esito.messaggio;
    EXPECT_NE(esito.messaggio.find("nodo 9"), std::string::npos) << esito.messaggio;
    ConfrontaIstantanee(Istantanea::Prendi(), prima);
}

// The archive's fast path for reals gives FormattaNumero's text for every
// single-precision value: random bit patterns, halves, negative zeros,
// values beyond the fast path.
// Cuts of a saved project at every line start, every line end and a byte in
// 29 (each read is a whole load): a cut that leaves the model
// (up to the close of the mat nodes) incomplete refuses the archive and
// leaves the project in memory as it was; a later cut keeps exactly the
// saved model and drops the results, saying the archive is damaged; only a
// cut in the closing marks, or one that takes away the sections after the
// pile sections (which a reader of version 20 never reads), loads complete,
// and then with the saved model, results and pile sections.
TEST_F(ArchivioTesto, EveryCutOfTheArchiveIsRefusedOrReadWhole) {
    test::ProgettoCompleto();
    CartellaDisegniVuota();
    SezioniPali[1].DiametroStaffe = 1.2f;
    const std::string testo = Componi();
    const std::string percorso = Scrivi("intero.vtr", testo);
    EsitoArchivio esito;
    LeggiArchivio(percorso, esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    const Istantanea intero = Istantanea::Prendi();

    const std::size_t fineNodi = testo.find("Nodi platee fine\r\n");
    const std::size_t fineSezioni = testo.find("FINE CARATTERISTICHE PALI\r\n");
    const std::size_t staffe = testo.find("STAFFE SEZIONI PALI Inizio\r\n");
    ASSERT_NE(fineNodi, std::string::npos);
    ASSERT_NE(staffe, std::string::npos);
    long rifiutati = 0, scartati = 0, completi = 0;
    int errori = 0;
    auto errore = [&](std::size_t taglio, const std::string& cosa) {
        if (++errori <= 10) ADD_FAILURE() << "cut at byte " << taglio << ": " << cosa;
    };
    std::vector<std::size_t> tagli;
    for (std::size_t i = 0; i < testo.size(); ++i)
        if (i % 29 == 0 || testo[i] == '\r' || (i > 0 && testo[i - 1] == '\n')) tagli.push_back(i);
    for (const std::size_t taglio : tagli) {
        const std::string p = Scrivi("taglio.vtr", testo.substr(0, taglio));
        ProgettoPrecedente();
        registro_.messaggi.clear();
        LeggiArchivio(p, esito);
        if (esito.messaggio.find(p) == std::string::npos && esito.esito != EsitoLetturaArchivio::Completo)
            errore(taglio, "the message does not name the file: " + esito.messaggio);
        switch (esito.esito) {
            case EsitoLetturaArchivio::Rifiutato:
                ++rifiutati;
                if (taglio > fineNodi) errore(taglio, "refused after the model: " + esito.messaggio);
                if (Mod.NumElementi != 1 || Mod.Elementi[1].Nome.rifilato() != "vecchio" || Imp.CoeffCa != 0.375f ||
                    NumPaliArchivio != 1 || SezioniPali[1].Nome.rifilato() != "vecchio")
                    errore(taglio, "refused, but the project in memory changed");
                break;
            case EsitoLetturaArchivio::RisultatiScartati: {
                ++scartati;
                if (taglio <= fineNodi) errore(taglio, "model cut, but taken");
                if (!esito.Danneggiato() || esito.messaggio.rfind("Archivio danneggiato: ", 0) != 0)
                    errore(taglio, "not told as a damage: " + esito.messaggio);
                const Istantanea s = Istantanea::Prendi();
                if (!(s.elementi == intero.elementi) || !(s.comb == intero.comb) || !(s.nodi == intero.nodi) ||
                    s.impostazioni != intero.impostazioni || s.slotP != intero.slotP || s.slotC != intero.slotC)
                    errore(taglio, "the model taken is not the saved one");
                if (s.flag != std::array<Long, 6>{} || !(s.ris == Risultati{}))
                    errore(taglio, "results kept");
                break;
            }
            case EsitoLetturaArchivio::Completo: {
                ++completi;
                if (taglio <= fineSezioni) errore(taglio, "cut inside what a reader of version 20 reads, but complete");
                Istantanea s = Istantanea::Prendi();
                // Without the stirrups block the sections keep the stirrups
                // they were built with (the default).
                if (taglio <= staffe)
                    for (Long r = 1; r <= s.sezioni.limite(); ++r) {
                        if (s.sezioni[r].DiametroStaffe != SezionePaloDefault().DiametroStaffe)
                            errore(taglio, "stirrups of row " + std::to_string(r) + " not the default");
                        if (r <= intero.sezioni.limite()) s.sezioni[r].DiametroStaffe = intero.sezioni[r].DiametroStaffe;
                    }
                if (!(s.elementi == intero.elementi) || !(s.nodi == intero.nodi) || s.flag != intero.flag ||
                    !(s.ris.RisultatiPali == intero.ris.RisultatiPali) || !(s.sezioni == intero.sezioni) ||
                    s.armature != intero.armature)
                    errore(taglio, "complete, but not the saved project");
                break;
            }
        }
    }
    EXPECT_EQ(errori, 0);
    EXPECT_GT(rifiutati, 0);
    EXPECT_GT(scartati, 0);
    EXPECT_GT(completi, 0);
}

// The stirrup diameter of each pile section is saved after the pile
// sections, in a block that a reader of version 20 never reaches: the
// section rows keep their layout, and the diameters come back; an archive
// without the block (a version-20 writer) leaves the stirrups the sections
// were built with, from the drawings or the default.
TEST_F(ArchivioTesto, StirrupDiameterComesBackFromItsBlockAfterThePileSections) {
    test::ProgettoCompleto();
    CartellaDisegniVuota();
    SezioniPali[1].DiametroStaffe = 1.2f;  // typed in the pile-characteristics window
    SezioniPali[2].DiametroStaffe = 2.0f;  // Ø20
    const std::string testo = Componi();
    const auto righe = Righe(testo);
    const std::size_t inizio = Trova(righe, "INIZIO CARATTERISTICHE PALI");
    const std::size_t fine = Trova(righe, "FINE CARATTERISTICHE PALI");
    EXPECT_EQ(fine - inizio, 2u + 7u * 3u) << "the section rows keep their seven lines";
    const std::size_t blocco = Trova(righe, "STAFFE SEZIONI PALI Inizio");
    ASSERT_GT(blocco, fine);
    EXPECT_EQ(std::vector<std::string>(righe.begin() + static_cast<std::ptrdiff_t>(blocco), righe.end()),
              (std::vector<std::string>{"STAFFE SEZIONI PALI Inizio", " 2 ", "1.200000", "2.000000",
                                        "STAFFE SEZIONI PALI Fine"}));
    for (std::size_t i = inizio; i <= fine; ++i)
        EXPECT_EQ(righe[i].find("1.20"), std::string::npos) << "line " << i + 1 << ": " << righe[i];

    ProgettoPrecedente();
    EsitoArchivio esito;
    LeggiArchivio(Scrivi("staffe.vtr", testo), esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    EXPECT_EQ(SezioniPali[1].DiametroStaffe, 1.2f);
    EXPECT_EQ(SezioniPali[2].DiametroStaffe, 2.0f);
    EXPECT_EQ(Componi(), testo) << "saved again byte for byte";

    // What a version-20 writer left: everything up to the Winkler profiles.
    std::vector<std::string> senza(righe.begin(), righe.begin() + static_cast<std::ptrdiff_t>(blocco));
    ProgettoPrecedente();
    LeggiArchivio(Scrivi("senza.vtr", Unisci(senza)), esito);
    ASSERT_EQ(esito.esito, EsitoLetturaArchivio::Completo) << esito.messaggio;
    EXPECT_EQ(SezioniPali[1].DiametroStaffe, SezionePaloDefault().DiametroStaffe);
    EXPECT_EQ(SezioniPali[2].DiametroStaffe, SezionePaloDefault().DiametroStaffe);
    EXPECT_EQ(SezioniPali[1].Copriferro, test::Q(14)) << "the rest of the row as saved";
}

TEST(RealeArchivio, SameTextAsFormattaNumero) {
    std::uint32_t stato = 12345;
    auto prossimo = [&] {
        stato = stato * 1664525u + 1013904223u;
        return stato;
    };
    std::vector<double> valori = {0.0, -0.0, 0.5, -0.5, 0.0000005, -0.0000005, 0.125, 2.5, -2.5, 0.005, 1e-7,
                                  -1e-7, 16777216.0, 1e10, 3e12, -1.0, 12.345, -12.345, 0.0000025, 123456.789};
    for (int k = 0; k < 200000; ++k) {
        const std::uint32_t bit = prossimo();
        float f = 0;
        std::memcpy(&f, &bit, sizeof f);
        if (std::isfinite(f)) valori.push_back(f);
        valori.push_back(static_cast<float>(static_cast<int>(prossimo() % 2000001) - 1000000) / 64.0f);  // exact halves
        valori.push_back(static_cast<float>(static_cast<int>(prossimo() % 200001) - 100000) / 1000.0f);
    }
    valori.push_back(0.1);  // not a single-precision value: general path
    for (const double v : valori)
        for (const int d : {2, 5, 6}) ASSERT_EQ(FormattaRealeArchivio(v, d), FormattaNumero(v, d)) << v << " " << d;
}

// The value a Single comes back with from its 6-decimal item, as the writer
// predicts it for the quantities a load rebuilds, is the one the reader gets
// from the text: random bit patterns, exact halves, tiny and large values.
TEST(RealeArchivio, PredictedReadBackIsTheValueRead) {
    std::uint32_t stato = 777;
    auto prossimo = [&] {
        stato = stato * 1664525u + 1013904223u;
        return stato;
    };
    std::vector<float> valori = {0.0f, -0.0f, 0.5f, -0.5f, 0.0000005f, -0.0000005f, 0.0000004f, 1e-7f, 7.9854946f,
                                 16777216.0f, 3.4e38f, -3.4e38f, 1e-30f, 123456.789f, -0.000001f};
    for (int k = 0; k < 100000; ++k) {
        const std::uint32_t bit = prossimo();
        float f = 0;
        std::memcpy(&f, &bit, sizeof f);
        if (std::isfinite(f)) valori.push_back(f);
        valori.push_back(static_cast<float>(static_cast<int>(prossimo() % 2000001) - 1000000) / 16777216.0f);
        valori.push_back(static_cast<float>(static_cast<int>(prossimo() % 200001) - 100000) / 1000.0f);
    }
    std::string testo;
    for (const float v : valori) testo += FormattaRealeArchivio(v, 6) + "\r\n";
    LettoreItem r(testo, "reali.txt");
    for (const float v : valori) {
        const Single letto = r.LeggiSingle();
        const Single previsto = SingleRiletto(v, 6);
        ASSERT_EQ(std::memcmp(&letto, &previsto, sizeof letto), 0) << v << " read " << letto << " predicted " << previsto;
    }
}

TEST_F(ArchivioTesto, HeadGivesTheVersion) {
    struct Caso {
        const char* testa;
        Integer versione;
    };
    const Caso casi[] = {{"VERSIONE 20", 20}, {"VERSIONE 9", 9}, {"VERSIONE 21", 21}, {"VERSIONE", 0},
                         {"VERSIONE abc", 0}, {"VERSIONE 19.6", 20}, {"VERS", -1}, {"", -1}};
    for (const Caso& c : casi) EXPECT_EQ(VersioneDaTesta(c.testa), c.versione) << c.testa;
}

}  // namespace
}  // namespace vantora

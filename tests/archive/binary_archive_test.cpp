#include "archive/binary_archive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/text_archive.h"
#include "core/combinations.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/platform/item_reader.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "exchange/soils_merge.h"
#include "piles/capacity/pile_archive.h"
#include "piles/sections/pile_sections.h"
#include "piles/winkler/curves.h"
#include "tests/archive/binary_archive_builder.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

using test::CartellaTemporanea;
using test::CostruisciArchivioBin;

struct Fixture {
    int versione;
    int sottoversione;
    std::string Nome() const {
        return "v" + std::to_string(versione) + "_s" + std::to_string(sottoversione) + ".vtr";
    }
};
const Fixture kFixture[] = {{3, 2}, {3, 3}, {4, 2}, {4, 3}, {5, 2}, {5, 3}};

std::filesystem::path CartellaDati() {
    const char* d = std::getenv("VANTORA_TEST_DATA");
    return std::filesystem::path(d != nullptr ? d : "tests/data") / "archive" / "binary";
}

// A dialog that records its calls and answers with a fixed choice.
class DialogoRegistrato : public DialogoVecchiaVersione {
public:
    SceltaNormativa Chiedi() override {
        ++chiamate;
        return scelta;
    }
    int chiamate = 0;
    SceltaNormativa scelta;
};

// The parts of the project that a load may replace.
struct Istantanea {
    Vettore<Elemento> elementi;
    Long numElementi;
    Matrice<CombElemento> comb;
    Vettore<Stratigrafia> stratigrafie;
    Long numStrat;
    Matrice<Strato> strati;
    Vettore<NodoPlatea> nodi;
    std::array<Long, 9> flag;
    Risultati ris;
    Vettore<PaloArchivio> archivio;
    Integer numArchivio;
    Vettore<Integer> puntiCurve;
    Vettore<SezionePalo> sezioni;
    Vettore<Terreno> database;
    std::string nomeDatabase;
    Integer normativa;
    std::array<Integer, 16> slot;
    Long unita, decimali, ultimoId;
    Single perc, gammaRD;
    Integer approccio;
    std::string nomeArchivio;

    static Istantanea Prendi() {
        return {Mod.Elementi,
                Mod.NumElementi,
                Mod.CombElementi,
                Mod.Stratigrafie,
                Mod.NumStratigrafie,
                Mod.Strati,
                Mod.NodiPlatee,
                {Mod.FlagWinklerSup, Mod.FlagPortanzaSup, Mod.FlagCedimentiSup, Mod.FlagWinklerPali,
                 Mod.FlagPortanzaPali, Mod.FlagCedimentiPali, Mod.ArmatureDefinite, Mod.SupNonVerificati,
                 Mod.PaliNonVerificati},
                Ris,
                ArchivioPali,
                NumPaliArchivio,
                NumPuntiCurveA,
                SezioniPali,
                Mod.TerreniDatabase,
                Mod.NomeDatabaseTerreni,
                Mod.Normativa,
                Mod.FlagCombPortanza,
                Imp.IndiceUnitaLunghezza,
                Imp.DecimaliLunghezza,
                Mod.UltimoIdStratigrafia,
                Imp.PercStatoTensionaleWinkler,
                Imp.GammaRD,
                Imp.ApproccioProgetto,
                Mod.NomeArchivioStratigrafie};
    }
    bool operator==(const Istantanea&) const = default;
};

class ArchivioBinario : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaMessaggi(&registro);
        ImpostaDialogoVecchiaVersione(&dialogo);
        ProgettoPrecedente();
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        ImpostaDialogoVecchiaVersione(nullptr);
    }

    // A project in memory with results, a pile archive and pile sections.
    static void ProgettoPrecedente() {
        Mod = Modello();
        Imp = Impostazioni();
        Ris = Risultati();
        Imp.IndiceUnitaLunghezza = 1;
        Imp.DecimaliLunghezza = 2;
        Imp.PercStatoTensionaleWinkler = 0.2f;
        Imp.OpzioneRiservata = 10;
        Imp.GammaRD = 1.3f;
        Imp.ApproccioProgetto = 2;
        Mod.Normativa = 6;
        CombinazioniDefault(6);
        Mod.NumElementi = 1;
        Mod.Elementi.ridimensiona(1);
        Mod.Elementi[1].Tipo = "PAL";
        Mod.Elementi[1].Numero = 77;
        Mod.CombElementi.ridimensiona(1, 1);
        Mod.CombElementi(1, 1).N = -500;
        Mod.NumStratigrafie = 1;
        Mod.Stratigrafie.ridimensiona(1);
        Mod.Stratigrafie[0].Id = 9;
        Mod.MaxIdStratigrafie = 9;
        Mod.UltimoIdStratigrafia = 9;
        Mod.Strati.ridimensiona(9, 1);
        Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
        Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;
        Mod.ArmatureDefinite = 1;
        Mod.SupNonVerificati = 1;
        Mod.PaliNonVerificati = 1;
        Ris.RisultatiWinkler.ridimensiona(3);
        Ris.RisultatiPali.ridimensiona(1);
        SvuotaArchivioPali();
        NumPaliArchivio = 2;
        ArchivioPali[1].DiametroPalo = 60;
        CreaCurveTrasferimento(2);
        NumPuntiCurveA[1] = 5;
        SezioniPali.ridimensiona(1);
        SezioniPali[1].Diametro = 60;
        Mod.TerreniDatabase.ridimensiona(1);
        Mod.TerreniDatabase[1].Nome = "Vecchio";
        Mod.NumTerreniDatabase = 1;
        Mod.NomeDatabaseTerreni = "db.trn";
    }

    std::string Scrivi(const std::string& nome, const std::string& dati) { return cartella.scrivi(nome, dati).string(); }

    EsitoArchivio Carica(const std::string& dati, const std::string& nome = "prova.vtr") {
        EsitoArchivio esito;
        LeggiArchivioBin(Scrivi(nome, dati), esito);
        return esito;
    }

    CartellaTemporanea cartella;
    RegistroMessaggi registro;
    DialogoRegistrato dialogo;
};

// --- Fixtures --------------------------------------------------------------------

// The committed fixtures are what the builder writes (set
// VANTORA_RIGENERA_ARCHIVI_BIN to a folder to write them there).
TEST(CostruttoreArchivioBinario, FixturesAreTheBuilderOutput) {
    const char* rigenera = std::getenv("VANTORA_RIGENERA_ARCHIVI_BIN");
    for (const Fixture& f : kFixture) {
        const std::string costruito = CostruisciArchivioBin(f.versione, f.sottoversione);
        if (rigenera != nullptr) {
            std::ofstream(std::filesystem::path(rigenera) / f.Nome(), std::ios::binary) << costruito;
            continue;
        }
        const auto salvato = LeggiFileBinario((CartellaDati() / f.Nome()).string());
        ASSERT_TRUE(salvato && !salvato->empty()) << f.Nome();
        EXPECT_TRUE(*salvato == costruito) << f.Nome() << ": the builder no longer writes the committed fixture";
    }
}

// --- A whole archive ---------------------------------------------------------------

TEST_F(ArchivioBinario, Version5WithResultsLoadsModelConversionAndResults) {
    const EsitoArchivio e = Carica(CostruisciArchivioBin(5, 3));
    ASSERT_EQ(e.esito, EsitoLetturaArchivio::Completo) << e.messaggio;
    EXPECT_EQ(e.stato, "");
    EXPECT_EQ(e.versione, 5);

    // Units: code 203 is millimetres with 3 decimals.
    EXPECT_EQ(Imp.IndiceUnitaLunghezza, 2);
    EXPECT_EQ(Imp.DecimaliLunghezza, 3);
    EXPECT_EQ(Imp.IndiceUnitaForza, 2);
    EXPECT_FLOAT_EQ(Imp.PercStatoTensionaleWinkler, 0.15f);
    EXPECT_EQ(Mod.NomeArchivioStratigrafie, "Archivio prova");

    // Stratigraphies with their stored ids; the highest id; soils database
    // built from the stratigraphies alone.
    ASSERT_EQ(Mod.NumStratigrafie, 2);
    EXPECT_EQ(Mod.Stratigrafie.limite(), 2);
    EXPECT_EQ(Mod.Stratigrafie[0].Id, 1);
    EXPECT_EQ(Mod.Stratigrafie[1].Id, 4);
    EXPECT_EQ(Mod.Stratigrafie[1].Nome.rifilato(), "Sabbie");
    EXPECT_FLOAT_EQ(Mod.Strati(1, 2).Spessore, 600.0f);
    EXPECT_EQ(Mod.Strati.righe(), 4);
    EXPECT_EQ(Mod.TerreniArchivio(4, 2).Nome.rifilato(), "Ghiaia");
    EXPECT_EQ(Mod.OrigineTerreniArchivio(4, 2).rifilato(), "Database B");
    EXPECT_EQ(Mod.UltimoIdStratigrafia, 4);
    ASSERT_EQ(Mod.NumTerreniDatabase, 3);
    EXPECT_EQ(Mod.TerreniDatabase[3].Nome.rifilato(), "Ghiaia");
    EXPECT_EQ(Mod.NomeDatabaseTerreni, "");

    // Elements of the three groups, none selected, the last one current.
    ASSERT_EQ(Mod.NumElementi, 6);
    EXPECT_EQ(Mod.Elementi.limite(), 7);
    const char* tipi[] = {"", "TRV", "PLP 6", "PLP 6", "PAL", "PLT", "PLP 6"};
    for (Long j = 1; j <= 6; ++j) {
        EXPECT_EQ(Mod.Elementi[j].Tipo.rifilato(), tipi[j]) << j;
        EXPECT_EQ(Mod.Elementi[j].Selezionato, 0) << j;
    }
    EXPECT_EQ(Mod.ElementoCorrente, 6);
    const Elemento& trave = Mod.Elementi[1];
    EXPECT_EQ(trave.Numero, 101);
    EXPECT_EQ(trave.Strat.Id, 1);
    EXPECT_EQ(trave.DatoPalo2, 11);  // first pile option code
    EXPECT_EQ(trave.DatoPalo1, 22);  // second one
    EXPECT_EQ(trave.Gruppo, 5);
    EXPECT_FLOAT_EQ(trave.OffsetX, 1.0f);
    EXPECT_FLOAT_EQ(trave.OffsetY, 2.0f);
    EXPECT_EQ(trave.BLungoX, 1);
    EXPECT_FLOAT_EQ(trave.RapportoPaloV, 0.75f);
    EXPECT_EQ(trave.CmbPaloV, -1);
    EXPECT_EQ(trave.IndiceArchivioPali, 7);
    // Stations: the first index varies fastest in the file.
    ASSERT_EQ(trave.NumStazioni, 3);
    ASSERT_EQ(trave.Stazioni.size(), 4u);
    EXPECT_FLOAT_EQ(trave.Stazioni[3], 75.0f);
    EXPECT_EQ(trave.PressioniCE.righe(), 3);
    EXPECT_EQ(trave.PressioniCE.colonne(), 2);
    EXPECT_FLOAT_EQ(trave.PressioniSX(3, 1), 1031.0f);
    EXPECT_FLOAT_EQ(trave.PressioniCE(2, 2), 2022.0f);
    EXPECT_FLOAT_EQ(trave.PressioniDX(1, 0), 3010.0f);

    // Conversion of the old rows.
    ASSERT_EQ(Mod.CombElementi.righe(), 6);
    ASSERT_EQ(Mod.CombElementi.colonne(), 3);
    EXPECT_EQ(Mod.MaxCombElemento, 3);
    struct Riga {
        Long elemento, colonna;
        Long numero;
        Integer tipo, sisma;
    };
    const Riga righe[] = {
        {1, 1, 1, 0, 0},   // "S.L.U.C" of a beam of the first group: any other text
        {1, 2, 2, 2, 10},  // "SLE R", "Si"
        {2, 1, 3, 0, 0},   // "PLP 6" of the first group: "S.L.U.C" stays; lower-case "si" is not seismic
        {3, 1, 1, 1, 0},   // "PLP 6" of the second group: "S.L.U.C" -> "SLU"
        {3, 2, 2, 9, 10},  // "SLU A2"
        {3, 3, 3, 1, 0},   // "S.L.U.B" -> "SLU"
        {4, 1, 4, 1, 0},   // "PAL" of the second group
        {5, 1, 5, 6, 0},   // "SLD"
        {6, 1, 6, 0, 0},   // "PLP 6" of the third group: no replacement
        {2, 2, 0, 0, 0},   // rows above the element's own count stay zero
        {6, 3, 0, 0, 0},
    };
    for (const Riga& r : righe) {
        const CombElemento& c = Mod.CombElementi(r.elemento, r.colonna);
        EXPECT_EQ(c.Numero, r.numero) << r.elemento << "," << r.colonna;
        EXPECT_EQ(c.Tipo, r.tipo) << r.elemento << "," << r.colonna;
        EXPECT_EQ(c.Sisma, r.sisma) << r.elemento << "," << r.colonna;
    }
    const CombElemento& c32 = Mod.CombElementi(3, 2);
    EXPECT_FLOAT_EQ(c32.EccB, 310.0f);
    EXPECT_FLOAT_EQ(c32.N, 314.0f);
    EXPECT_FLOAT_EQ(c32.TTmax, 316.0f);
    EXPECT_EQ(Imp.ApproccioProgetto, 1);  // a row carried "SLU A2"

    // Mat nodes.
    ASSERT_EQ(Mod.NumNodiPlatee, 4);
    EXPECT_FLOAT_EQ(Mod.NodiPlatee[3].X, 200.0f);
    EXPECT_FLOAT_EQ(Mod.NodiPlatee[4].Y, 200.0f);
    EXPECT_EQ(Mod.NodiPlatee[2].Numero, 20);
    ASSERT_EQ(Mod.NodiPlatee[2].Carichi.limite(), 2);
    EXPECT_FLOAT_EQ(Mod.NodiPlatee[2].Carichi[1].ValoreZ, -201.0f);
    EXPECT_EQ(Mod.NodiPlatee[2].Carichi[1].Tipo, 1);

    // Results: five flags from the file, the sixth 0.
    EXPECT_EQ(Mod.FlagWinklerSup, 1);
    EXPECT_EQ(Mod.FlagPortanzaPali, 1);
    EXPECT_EQ(Mod.FlagCedimentiPali, 0);
    ASSERT_EQ(Ris.RisultatiWinkler.limite(), 2);
    EXPECT_FLOAT_EQ(Ris.RisultatiWinkler[2].Profondita, 5.0f);
    ASSERT_EQ(Ris.RisultatiPortanza.righe(), 2);
    EXPECT_EQ(Ris.RisultatiPortanza(1, 2).Nota, " 1 di 2");
    EXPECT_EQ(Ris.RisultatiPortanza(2, 1).CodiceErrore, 1);
    EXPECT_FLOAT_EQ(Ris.RisultatiPortanza(2, 1).QlimC, 210.0f);
    EXPECT_FLOAT_EQ(Ris.RisultatiPortanza(2, 1).Coefficienti[22], 210.0f + 0.5f * 32);
    ASSERT_EQ(Mod.MacroPlatee.limite(), 1);
    EXPECT_EQ(Mod.MacroPlatee[1].NumPlatea, 7);
    EXPECT_FLOAT_EQ(Mod.CombMacroPlatee(1, 2).TTmax, 26.0f);
    ASSERT_EQ(Ris.PuntiCedimento.limite(), 1);
    const PuntoCedimento& p = Ris.PuntiCedimento[1];
    EXPECT_EQ(p.Etichetta.rifilato(), "P1");
    EXPECT_EQ(p.CodiciErrore[1], 25);
    EXPECT_FLOAT_EQ(p.Quote[1], 3.5f);
    EXPECT_FLOAT_EQ(p.CaricoNetto(1, 0), 10.0f);
    EXPECT_FLOAT_EQ(p.CaricoNetto(0, 1), 1.0f);
    EXPECT_FLOAT_EQ(p.CedimentoLibero[1], 5.0f);
    EXPECT_EQ(Ris.NodiMappaCedimenti[1].Punti[3], 4);
    EXPECT_EQ(Ris.TestateCmbCedimenti[1].Valore3, 2);
    ASSERT_EQ(Ris.WinklerPali.limite(), 1);
    const WinklerPalo& w = Ris.WinklerPali[1];
    EXPECT_FLOAT_EQ(w.KVerticaleFusto[2], 202.0f);
    ASSERT_EQ(w.ProfiliK.limite(), 1);
    EXPECT_FLOAT_EQ(w.ProfiliK[1].Quote[1], 501.0f);
    EXPECT_FLOAT_EQ(w.ProfiliK[1].RapportoSigmaLim, 20.0f);
    ASSERT_EQ(Ris.RisultatiPali.limite(), 1);
    const RisultatoPali& rp = Ris.RisultatiPali[1];
    ASSERT_EQ(rp.Pali.limite(), 2);
    EXPECT_EQ(rp.Pali[2].StatoOrizzontale[1], 4);
    EXPECT_EQ(rp.Pali[2].TipoCombinazione[1], "1");
    EXPECT_FLOAT_EQ(rp.Pali[2].Cedimento[1], 8.5f);
    EXPECT_EQ(rp.Pali[2].MeccanismoRottura[1], 2);
    EXPECT_FLOAT_EQ(rp.Riservato, 11.0f);
    EXPECT_FLOAT_EQ(rp.ResistenzaCompressione[1], -5000.0f);

    // The previous project's pile archive, curves, sections and flags are gone.
    EXPECT_EQ(NumPaliArchivio, 0);
    EXPECT_TRUE(NumPuntiCurveA.vuoto());
    // The sections belong to the new pile elements (the three "PLP 6" and
    // the "PAL").
    ASSERT_EQ(Mod.NumeroElementiPali, 4);
    ASSERT_EQ(SezioniPali.limite(), 4);
    EXPECT_EQ(SezioniPali[3].NumeroElemento, 202);
    EXPECT_EQ(Mod.ArmatureDefinite, 0);
    EXPECT_EQ(Mod.SupNonVerificati, 0);
    EXPECT_EQ(Mod.PaliNonVerificati, 0);

    // Version 5: no dialog; the file carries no code of practice and no
    // slot, so they are those of a fresh start, whatever the previous
    // project (code 6 with its slots) held: code 0, no slot, and no notice
    // about the design approach of DM 2018.
    EXPECT_EQ(dialogo.chiamate, 0);
    EXPECT_EQ(Mod.Normativa, 0);
    EXPECT_EQ(Mod.FlagCombPortanza, (std::array<Integer, 16>{}));
    EXPECT_EQ(Mod.FlagCombCedimenti, (std::array<Integer, 16>{}));
    EXPECT_EQ(Imp.ApproccioProgetto, 1) << "from the SLU A2 row";
    EXPECT_TRUE(registro.messaggi.empty());
}

TEST_F(ArchivioBinario, SubVersion2DropsTheResults) {
    for (int v : {3, 4, 5}) {
        ProgettoPrecedente();
        const EsitoArchivio e = Carica(CostruisciArchivioBin(v, 2));
        ASSERT_EQ(e.esito, EsitoLetturaArchivio::RisultatiScartati) << v << e.messaggio;
        EXPECT_EQ(e.stato, kStatoNonCompatibile) << v;
        EXPECT_EQ(e.messaggio, "") << v;
        EXPECT_EQ(Mod.NumElementi, 6) << v;
        EXPECT_EQ(Mod.CombElementi(3, 1).Tipo, 1) << v;
        for (Long f : {Mod.FlagWinklerSup, Mod.FlagPortanzaSup, Mod.FlagCedimentiSup, Mod.FlagWinklerPali,
                       Mod.FlagPortanzaPali, Mod.FlagCedimentiPali})
            EXPECT_EQ(f, 0) << v;
        EXPECT_TRUE(Ris == Risultati()) << v;
        EXPECT_EQ(NumPaliArchivio, 0) << v;
        EXPECT_EQ(Mod.UltimoIdStratigrafia, 4) << v;
    }
}

// A beam that names a stratigraphy the archive does not hold (id 9; the
// archive holds 1 and 4) stands on the first one, with the message that
// names it, and the results stored with the archive are not shown as done;
// the other elements keep theirs.
TEST_F(ArchivioBinario, ElementOnAMissingStratigraphyTakesTheFirstAndDropsTheStoredResults) {
    std::string dati = CostruisciArchivioBin(5, 3);
    const std::size_t trave = dati.find("TRV       ");
    ASSERT_NE(trave, std::string::npos);
    const std::size_t id = trave + 10 + 4 + 40 + 5 * 4;  // type, number, name, five sizes
    ASSERT_EQ(dati.substr(id, 4), std::string("\x01\0\0\0", 4)) << "the beam stands on stratigraphy 1";
    dati[id] = 9;

    const EsitoArchivio e = Carica(dati);
    ASSERT_EQ(e.esito, EsitoLetturaArchivio::Completo) << e.messaggio;
    EXPECT_EQ(Mod.Elementi[1].Strat.Id, 1);
    EXPECT_EQ(Mod.Elementi[1].Strat.Nome.rifilato(), Mod.Stratigrafie[0].Nome.rifilato());
    for (Long j = 2; j <= Mod.NumElementi; ++j) EXPECT_GE(PosizioneStratigrafia(Mod.Elementi[j].Strat.Id), 0) << j;
    for (Long f : {Mod.FlagWinklerSup, Mod.FlagPortanzaSup, Mod.FlagCedimentiSup, Mod.FlagWinklerPali,
                   Mod.FlagPortanzaPali, Mod.FlagCedimentiPali})
        EXPECT_EQ(f, 0);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_NE(registro.messaggi[0].testo.find("I seguenti elementi indicano una stratigrafia inesistente"),
              std::string::npos)
        << registro.messaggi[0].testo;
    EXPECT_NE(registro.messaggi[0].testo.find("(stratigrafia 9)"), std::string::npos) << registro.messaggi[0].testo;

    // The archive as built names no missing stratigraphy and says nothing.
    ProgettoPrecedente();
    registro.messaggi.clear();
    ASSERT_EQ(Carica(CostruisciArchivioBin(5, 3)).esito, EsitoLetturaArchivio::Completo);
    EXPECT_TRUE(registro.messaggi.empty());
    EXPECT_EQ(Mod.FlagPortanzaSup, 1);
}

TEST_F(ArchivioBinario, Version4ReadsTheParameterBlockAndAskesNothing) {
    const EsitoArchivio e = Carica(CostruisciArchivioBin(4, 3));
    ASSERT_EQ(e.esito, EsitoLetturaArchivio::Completo) << e.messaggio;
    EXPECT_EQ(dialogo.chiamate, 0);
    EXPECT_EQ(Mod.Normativa, 4);
    EXPECT_EQ(Imp.ClasseDuttilita, 2);
    EXPECT_FLOAT_EQ(Imp.GammaRD, 1.2f);
    // The slots take the defaults of code 4.
    const auto portanza = Mod.FlagCombPortanza;
    const auto cedimenti = Mod.FlagCombCedimenti;
    CombinazioniDefault(4);
    EXPECT_EQ(portanza, Mod.FlagCombPortanza);
    EXPECT_EQ(cedimenti, Mod.FlagCombCedimenti);
    // The 256-character name, trimmed; the rows still decide the approach.
    EXPECT_EQ(Mod.NomeArchivioStratigrafie, "Archivio prova");
    EXPECT_EQ(Imp.ApproccioProgetto, 1);
    EXPECT_TRUE(registro.messaggi.empty());  // code 4: no design-approach warning
    EXPECT_EQ(Mod.NumElementi, 6);
}

// A version-4 archive whose parameter block names code 6 (DM 2018) with
// rows of design approach 1: the notice, once, after the conversion.
TEST_F(ArchivioBinario, Code2018WithDesignApproach1WarnsOnce) {
    std::string dati = CostruisciArchivioBin(4, 3);
    // Value 72 of the parameter block (code of practice): after the head,
    // the five unit values, a marker, the settings block and a Single.
    const std::size_t normativa = 15 + 5 * 4 + 40 + 336 + 4 + 71 * 4;
    ASSERT_EQ(dati[normativa], 4);
    dati[normativa] = 6;
    const EsitoArchivio e = Carica(dati);
    ASSERT_EQ(e.esito, EsitoLetturaArchivio::Completo) << e.messaggio;
    EXPECT_EQ(Mod.Normativa, 6);
    EXPECT_EQ(Imp.ApproccioProgetto, 1);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo,
              "Le verifiche geotecniche ai sensi del DM 2018 richiedono l'utilizzo dell'approccio progettuale di TIPO 2.");
    EXPECT_EQ(registro.messaggi[0].titolo, "Attenzione!");
    EXPECT_EQ(registro.messaggi[0].icona, Icona::Critico);
}

TEST_F(ArchivioBinario, Version3AsksTheCodeOfPracticeAndAppliesTheChoice) {
    struct Caso {
        const char* nome;
        SceltaNormativa scelta;
        bool slotDelCodice;
    };
    const Caso casi[] = {
        {"closed without Ok", SceltaNormativa{}, false},
        {"Ok with D.M. 16/01/96", SceltaNormativa{0, 2, 1.0f, true}, true},
        {"Ok with NTC", SceltaNormativa{4, 0, 1.3f, true}, true},
    };
    for (const Caso& c : casi) {
        ProgettoPrecedente();
        dialogo.chiamate = 0;
        dialogo.scelta = c.scelta;
        const auto slotPrima = Mod.FlagCombPortanza;
        const EsitoArchivio e = Carica(CostruisciArchivioBin(3, 3));
        ASSERT_EQ(e.esito, EsitoLetturaArchivio::Completo) << c.nome << e.messaggio;
        EXPECT_EQ(dialogo.chiamate, 1) << c.nome;
        EXPECT_EQ(Mod.Normativa, c.scelta.Normativa) << c.nome;
        EXPECT_EQ(Imp.ClasseDuttilita, c.scelta.ClasseDuttilita) << c.nome;
        EXPECT_FLOAT_EQ(Imp.GammaRD, c.scelta.GammaRD) << c.nome;
        const auto slotDopo = Mod.FlagCombPortanza;
        if (c.slotDelCodice) {
            CombinazioniDefault(c.scelta.Normativa);
            EXPECT_EQ(slotDopo, Mod.FlagCombPortanza) << c.nome;
        } else {
            // No slot of its own: those of a fresh start, none.
            EXPECT_EQ(slotDopo, (std::array<Integer, 16>{})) << c.nome;
            EXPECT_NE(slotPrima, slotDopo) << c.nome << ": the previous project's slots are not kept";
        }
    }
}

// Without a window the code-of-practice question closes without "&Ok": low
// ductility, GammaRD 1.1, code 4, no slot set (none, as at a fresh start).
TEST_F(ArchivioBinario, WithoutAWindowTheQuestionKeepsItsInitialSelections) {
    ImpostaDialogoVecchiaVersione(nullptr);
    const auto slotPrima = Mod.FlagCombPortanza;
    testing::internal::CaptureStderr();
    const EsitoArchivio e = Carica(CostruisciArchivioBin(3, 2));
    const std::string errori = testing::internal::GetCapturedStderr();
    ASSERT_EQ(e.esito, EsitoLetturaArchivio::RisultatiScartati) << e.messaggio;
    EXPECT_EQ(Mod.Normativa, 4);
    EXPECT_EQ(Imp.ClasseDuttilita, 1);
    EXPECT_FLOAT_EQ(Imp.GammaRD, 1.1f);
    EXPECT_EQ(Mod.FlagCombPortanza, (std::array<Integer, 16>{}));
    EXPECT_NE(Mod.FlagCombPortanza, slotPrima);
    EXPECT_NE(errori.find("Dati normativa"), std::string::npos) << errori;
}

TEST(DecodificaUnita, SplitsTheStoredCode) {
    struct Caso {
        Long codice;
        Long indice, decimali;
    };
    const Caso casi[] = {{0, 0, 0},     {2, 0, 2},     {105, 1, 5},   {203, 2, 3},
                         {399, 3, 99},  {400, 4, 0},   {499, 4, 99},  {500, 500, 7},
                         {-1, -1, 7}};
    for (const Caso& c : casi) {
        Imp.IndiceUnitaLunghezza = c.codice;
        Imp.DecimaliLunghezza = 7;
        DecodificaUnitaLunghezza();
        EXPECT_EQ(Imp.IndiceUnitaLunghezza, c.indice) << c.codice;
        EXPECT_EQ(Imp.DecimaliLunghezza, c.decimali) << c.codice;
    }
}

// --- Damaged archives ----------------------------------------------------------------

// Offsets in the sample archive of a version.
struct Mappa {
    std::size_t numStrat, gruppo1, elemento1, righeElemento1, testaRisultati, dimensione;
};
Mappa MappaArchivio(int versione) {
    Mappa m{};
    m.numStrat = 15 + 20 + 40 + 336 + 4 + (versione == 4 ? 616 : 28) + 80 + 156 + 80 + 4 + 500 + 80;
    m.gruppo1 = m.numStrat + 8 + (versione == 4 ? 256 : 40) + (56 + 2 * 252 + 244) + (56 + 252 + 2 * 244) + 80;
    m.elemento1 = m.gruppo1 + 4;
    m.righeElemento1 = m.elemento1 + 326 + (2 + 8 + 16) + 3 * (2 + 16 + 4 * 4 * 3) + 136;
    m.dimensione = CostruisciArchivioBin(versione, 3).size();
    m.testaRisultati = CostruisciArchivioBin(versione, 2).size() - 15;
    return m;
}

bool NominaFileEByte(const EsitoArchivio& e, const std::string& percorso) {
    return e.messaggio.find(percorso) != std::string::npos && e.messaggio.find("byte ") != std::string::npos;
}

// Every fixture cut at every record boundary and at a sample of offsets: a
// cut inside the model refuses the archive and leaves the project in memory
// as it was; a cut inside the results keeps the model and drops the results,
// saying the archive is damaged.
TEST_F(ArchivioBinario, CutArchivesAreRefusedOrLoseOnlyTheirResults) {
    int tagli = 0;
    for (const Fixture& f : kFixture) {
        std::vector<std::size_t> confini;
        const std::string intero = CostruisciArchivioBin(f.versione, f.sottoversione, &confini);
        const Mappa m = MappaArchivio(f.versione);
        std::vector<std::size_t> posizioni = confini;
        for (std::size_t p = 0; p < intero.size(); p += 53) posizioni.push_back(p);
        for (std::size_t p : {std::size_t{1}, std::size_t{14}, m.testaRisultati + 7}) posizioni.push_back(p);
        for (std::size_t lunghezza : posizioni) {
            if (lunghezza >= intero.size()) continue;
            ++tagli;
            ProgettoPrecedente();
            const Istantanea prima = Istantanea::Prendi();
            registro.messaggi.clear();
            const std::string percorso = Scrivi("taglio.vtr", intero.substr(0, lunghezza));
            EsitoArchivio e;
            LeggiArchivioBin(percorso, e);
            const std::string caso = f.Nome() + " cut at " + std::to_string(lunghezza);
            EXPECT_TRUE(NominaFileEByte(e, percorso)) << caso << ": " << e.messaggio;
            if (lunghezza < m.testaRisultati) {
                ASSERT_EQ(e.esito, EsitoLetturaArchivio::Rifiutato) << caso;
                EXPECT_NE(e.messaggio.find("Non è possibile caricare i dati del modello perchè risultano essere corrotti!"),
                          std::string::npos)
                    << caso;
                EXPECT_TRUE(Istantanea::Prendi() == prima) << caso;
                EXPECT_TRUE(registro.messaggi.empty()) << caso;
                EXPECT_EQ(dialogo.chiamate, 0) << caso;
            } else {
                ASSERT_EQ(e.esito, EsitoLetturaArchivio::RisultatiScartati) << caso;
                // A damage, not an older archive.
                EXPECT_EQ(e.stato, kStatoDatiSuperati) << caso;
                EXPECT_EQ(e.messaggio.rfind("Archivio danneggiato: ", 0), 0u) << caso << ": " << e.messaggio;
                EXPECT_EQ(Mod.NumElementi, 6) << caso;
                EXPECT_EQ(Mod.CombElementi(3, 2).Tipo, 9) << caso;  // rows converted
                EXPECT_EQ(Mod.UltimoIdStratigrafia, 4) << caso;      // soils and ids rebuilt
                EXPECT_EQ(Mod.NumTerreniDatabase, 3) << caso;
                EXPECT_EQ(Mod.FlagWinklerSup + Mod.FlagPortanzaSup + Mod.FlagCedimentiSup + Mod.FlagWinklerPali +
                              Mod.FlagPortanzaPali + Mod.FlagCedimentiPali,
                          0)
                    << caso;
                EXPECT_TRUE(Ris == Risultati()) << caso;
                EXPECT_EQ(Mod.MacroPlatee.limite(), 0) << caso;
                EXPECT_EQ(NumPaliArchivio, 0) << caso;
            }
            dialogo.chiamate = 0;
        }
    }
    RecordProperty("tagli", tagli);
    EXPECT_GT(tagli, 600);
}

// A number or a count that the data cannot hold: refused (inside the model)
// or results dropped (inside the results), naming the offset of the item.
TEST_F(ArchivioBinario, CorruptNumbersAndCountsAreRefusedAtTheirOffset) {
    const Mappa m = MappaArchivio(5);
    const std::size_t risultati = m.testaRisultati + 15 + 40;  // the five flags
    const std::size_t winkler = risultati + 20 + 80;             // count of the Winkler results
    // The first node number of the mat element (its record's offset 206).
    const std::size_t nodoPlatea = CostruisciArchivioBin(5, 3).find("PLT") + 206;
    // The pile diameters of the single pile and of the first cap (offset 226).
    const std::size_t diametroPalo = CostruisciArchivioBin(5, 3).find("PAL       ") + 226;
    const std::size_t diametroPlinto = CostruisciArchivioBin(5, 3).find("PLP 6     ") + 226;
    struct Caso {
        const char* nome;
        std::size_t posizione;
        std::vector<unsigned char> byte;
        bool modelloPreso;
        std::size_t byteAtteso;
    };
    const Caso casi[] = {
        {"stratigraphies above 32767", m.numStrat, {0x00, 0x00, 0x01, 0x00}, false, m.numStrat},
        {"negative stratigraphy count", m.numStrat, {0xFF, 0xFF, 0xFF, 0xFF}, false, m.numStrat},
        {"id limit beyond its bound", m.numStrat + 4, {0x00, 0x00, 0x00, 0x40}, false, m.numStrat + 4},
        {"stratigraphy id above the id limit", m.numStrat + 8 + 40, {0x09}, false, m.numStrat + 8 + 40},
        {"more stratigraphies than the data", m.numStrat, {0x00, 0x70, 0x00, 0x00}, false, m.numStrat},
        {"more elements than the data", m.gruppo1, {0xE8, 0x03, 0x00, 0x00}, false, m.gruppo1},
        {"element combination count negative", m.elemento1 + 130, {0xFF, 0xFF, 0xFF, 0xFF}, false, m.elemento1 + 130},
        {"station descriptor with 3 dimensions", m.elemento1 + 326, {0x03, 0x00}, false, m.elemento1 + 326},
        {"station lower bound negative", m.elemento1 + 326 + 6, {0xFF, 0xFF, 0xFF, 0xFF}, false, m.elemento1 + 326},
        {"station lower bound above 1", m.elemento1 + 326 + 6, {0x02, 0x00, 0x00, 0x00}, false, m.elemento1 + 326},
        {"station count beyond the data", m.elemento1 + 326 + 2, {0x00, 0x00, 0x10, 0x00}, false, m.elemento1 + 326},
        {"fewer stations than declared", m.elemento1 + 322, {0x09, 0x00, 0x00, 0x00}, false, m.elemento1 + 326},
        {"row text longer than the file", m.righeElemento1 + 8, {0xFF, 0x7F}, false, m.righeElemento1 + 8},
        {"mat element naming a node beyond the mat nodes", nodoPlatea, {0x05}, false, nodoPlatea},
        {"pile diameter of 0.5 cm", diametroPalo, {0x00, 0x00, 0x00, 0x3F}, false, diametroPalo},
        {"cap pile diameter of -60 cm", diametroPlinto, {0x00, 0x00, 0x70, 0xC2}, false, diametroPlinto},
        {"Winkler results beyond the data", winkler, {0xFF, 0xFF, 0xFF, 0x00}, true, winkler},
        {"Winkler results count negative", winkler, {0x00, 0x00, 0x00, 0x80}, true, winkler},
    };
    const std::string intero = CostruisciArchivioBin(5, 3);
    for (const Caso& c : casi) {
        ProgettoPrecedente();
        const Istantanea prima = Istantanea::Prendi();
        std::string dati = intero;
        for (std::size_t i = 0; i < c.byte.size(); ++i) dati[c.posizione + i] = static_cast<char>(c.byte[i]);
        const std::string percorso = Scrivi("guasto.vtr", dati);
        EsitoArchivio e;
        LeggiArchivioBin(percorso, e);
        EXPECT_NE(e.messaggio.find(percorso + ", byte " + std::to_string(c.byteAtteso)), std::string::npos)
            << c.nome << ": " << e.messaggio;
        if (c.modelloPreso) {
            EXPECT_EQ(e.esito, EsitoLetturaArchivio::RisultatiScartati) << c.nome;
            EXPECT_EQ(Mod.NumElementi, 6) << c.nome;
            EXPECT_EQ(Mod.FlagWinklerSup, 0) << c.nome;
        } else {
            EXPECT_EQ(e.esito, EsitoLetturaArchivio::Rifiutato) << c.nome;
            EXPECT_TRUE(Istantanea::Prendi() == prima) << c.nome;
        }
    }
}

TEST_F(ArchivioBinario, EmptyForeignOrMissingFilesAreRefused) {
    struct Caso {
        const char* nome;
        std::string dati;
    };
    const Caso casi[] = {
        {"empty", ""},
        {"short head", "VERSIONE 5"},
        {"foreign", std::string("PK\x03\x04") + std::string(600, 'x')},
        {"text that is no archive", "Lorem ipsum dolor sit amet, consectetur adipiscing elit\r\n"},
        {"head without number, no data", "VERSIONE       "},
    };
    for (const Caso& c : casi) {
        ProgettoPrecedente();
        const Istantanea prima = Istantanea::Prendi();
        const std::string percorso = Scrivi("estraneo.vtr", c.dati);
        EsitoArchivio e;
        LeggiArchivioBin(percorso, e);
        EXPECT_EQ(e.esito, EsitoLetturaArchivio::Rifiutato) << c.nome;
        EXPECT_TRUE(NominaFileEByte(e, percorso)) << c.nome << ": " << e.messaggio;
        EXPECT_TRUE(Istantanea::Prendi() == prima) << c.nome;
    }
    ProgettoPrecedente();
    const Istantanea prima = Istantanea::Prendi();
    EsitoArchivio e;
    LeggiArchivioBin((cartella.percorso() / "manca.vtr").string(), e);
    EXPECT_EQ(e.esito, EsitoLetturaArchivio::Rifiutato);
    EXPECT_NE(e.messaggio.find("manca.vtr"), std::string::npos);
    EXPECT_TRUE(Istantanea::Prendi() == prima);
}

// The start-up's form: the status for the start-up, an error only when refused,
// and a warning naming file and offset when the results were lost.
TEST_F(ArchivioBinario, ServiceReportsStatusAndLostResults) {
    const std::string intero = CostruisciArchivioBin(5, 3);
    const Mappa m = MappaArchivio(5);

    std::string stato = "x";
    const std::string completo = Scrivi("completo.vtr", intero);
    EXPECT_TRUE(LeggiArchivioBin(completo, stato).ok);
    EXPECT_EQ(stato, "");

    registro.messaggi.clear();
    const std::string tagliato = Scrivi("tagliato.vtr", intero.substr(0, intero.size() - 3));
    const Esito e = LeggiArchivioBin(tagliato, stato);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(stato, kStatoDatiSuperati) << "damaged, not older";
    ASSERT_EQ(registro.messaggi.size(), 1u);  // the lost results
    EXPECT_NE(registro.messaggi[0].testo.find(tagliato + ", byte " + std::to_string(intero.size() - 40)),
              std::string::npos)
        << registro.messaggi[0].testo;

    ProgettoPrecedente();
    const Esito r = LeggiArchivioBin(Scrivi("rotto.vtr", intero.substr(0, m.gruppo1 + 10)), stato);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.messaggio.find("rotto.vtr"), std::string::npos);
    EXPECT_EQ(Mod.NumElementi, 1);
}

// --- Text archives go to the text reader ---------------------------------------------

TEST_F(ArchivioBinario, TextArchiveGoesToTheTextReaderThenSoilsAndIdsAreRebuilt) {
    // A project of the binary sample, saved as a text archive. The program
    // starts from the default factors (a stored 0 keeps them), never from 0.
    DefaultSuperficiali();
    DefaultProfonde();
    ASSERT_EQ(Carica(CostruisciArchivioBin(5, 2)).esito, EsitoLetturaArchivio::RisultatiScartati);
    std::string testo;
    ASSERT_TRUE(ComponiArchivio(testo).ok);
    ASSERT_EQ(testo.rfind("VERSIONE 20", 0), 0u);

    ProgettoPrecedente();
    Mod.UltimoIdStratigrafia = 0;
    const EsitoArchivio e = Carica(testo, "testo.vtr");
    ASSERT_EQ(e.esito, EsitoLetturaArchivio::Completo) << e.messaggio;
    EXPECT_EQ(e.versione, 20);
    EXPECT_EQ(Mod.NumElementi, 6);
    // The text block numbers the stratigraphies 1..n as it reads them.
    ASSERT_EQ(Mod.NumStratigrafie, 2);
    EXPECT_EQ(Mod.Stratigrafie[1].Id, 2);
    EXPECT_EQ(Mod.UltimoIdStratigrafia, 2);
    ASSERT_EQ(Mod.NumTerreniDatabase, 3);  // the soils of the stratigraphies only
    EXPECT_EQ(Mod.NomeDatabaseTerreni, "");

    // Version 21 is refused and nothing in memory changes.
    ProgettoPrecedente();
    const Istantanea prima = Istantanea::Prendi();
    std::string v21 = testo;
    v21.replace(0, 11, "VERSIONE 21");
    const EsitoArchivio r = Carica(v21, "v21.vtr");
    EXPECT_EQ(r.esito, EsitoLetturaArchivio::Rifiutato);
    EXPECT_TRUE(Istantanea::Prendi() == prima);
}

}  // namespace
}  // namespace vantora
